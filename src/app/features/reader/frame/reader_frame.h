#pragma once

#include <QWidget>

#include "core/documents/document_entity.h"
#include "features/reader/frame/reader_app_bar_actions.h"
#include "features/reader/frame/reader_search.h"

class AppBar;
class QVBoxLayout;
class ReaderBodyState;
class ReaderDocumentActions;
class ReaderSearchBar;

// The screen frame every reader shares: the app bar (back, the title or the search field, the
// search controls and the document actions), the body with the shared loading, failure and
// unsupported states, room for the reader's bars under the body, and the leaving rules.
//
// A reader plugs in its content widget (body()->setContent), its search (setSearch; the frame
// calls it as the user acts and shows the ReaderSearchState it is handed back) and its own menu
// entries (actions()->addMenuEntry). The frame knows nothing of the document's format. UI thread.
class ReaderFrame : public QWidget {
    Q_OBJECT
public:
    // `isExternal`: the document was handed over from outside, so leaving ends that session
    // instead of closing the screen.
    ReaderFrame(const DocumentEntity& document, bool isExternal,
                ReaderAppBarActions::DocumentActionsStyle style, QWidget* parent = nullptr);
    ~ReaderFrame() override;

    // A frame filling `page` edge to edge, showing `document`'s name and calling `search`.
    static ReaderFrame* fill(QWidget* page, ReaderSearch* search, const DocumentEntity& document, bool isExternal,
                             ReaderAppBarActions::DocumentActionsStyle style);

    // Not owned; it must outlive the frame or be unset first.
    void setSearch(ReaderSearch* search) { m_search = search; }

    void setTitle(const QString& title);
    // The loaded document: its name as the title, the target of the actions; a web document
    // cannot be bookmarked.
    void showDocument(const DocumentEntity& document, bool isFromUrl);
    void setSearchState(const ReaderSearchState& state);
    const ReaderSearchState& searchState() const { return m_searchState; }
    // The actions row, hidden until the reader has a document to act on.
    void setActionsVisible(bool visible);
    // A failed or pending load: no search button and no document actions.
    void setActionsBlocked(bool blocked);
    bool isActionsBlocked() const { return m_blocked; }

    // Search mode on (when the document allows it) with the keyboard in the field.
    void openSearch();
    // Search mode on with `query` in the field, searched as if typed (a search handed to the
    // reader when it opened). The reader's content keeps the keyboard.
    void runSearch(const QString& query);
    // Empties the field, then turns search mode off.
    void closeSearch();
    // Back: closes the search when it is open, otherwise leaves. Always used.
    bool handleBack();
    // Leaves without closing the search: a handed-over document ends its session; otherwise the
    // screen closes, or the home screen is shown when there is nothing to go back to.
    void leave();
    // The screen was closed by leave() (late results should be dropped).
    bool hasLeft() const { return m_left; }

    // Texts and icons again (language or theme change).
    void render();
    // The reader's content takes the keyboard (reading keys work without a click first),
    // unless the search field has it.
    void focusContent();

    AppBar* bar() const { return m_bar; }
    ReaderSearchBar* searchBar() const { return m_searchBar; }
    ReaderAppBarActions* actions() const { return m_actions; }
    ReaderDocumentActions* documentActions() const { return m_documentActions; }
    ReaderBodyState* body() const { return m_body; }
    // The frame's column: app bar, body, then whatever the reader adds below.
    QVBoxLayout* columnLayout() const { return m_layout; }

private:
    // The library's text index waits while the document is being opened and first drawn.
    void setForegroundBusy(bool busy);

    void buildAppBar(ReaderAppBarActions::DocumentActionsStyle style);
    void addShortcuts();
    void moveFocusToContent();

    bool m_isExternal = false;
    ReaderSearch* m_search = nullptr;
    ReaderSearchState m_searchState;
    bool m_blocked = false;
    bool m_left = false;
    bool m_foregroundBusy = false;
    QVBoxLayout* m_layout = nullptr;
    AppBar* m_bar = nullptr;
    ReaderSearchBar* m_searchBar = nullptr;
    ReaderDocumentActions* m_documentActions = nullptr;
    ReaderAppBarActions* m_actions = nullptr;
    ReaderBodyState* m_body = nullptr;
};
