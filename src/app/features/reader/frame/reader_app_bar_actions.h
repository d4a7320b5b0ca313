#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "core/theme/material_icon.h"
#include "features/reader/frame/reader_search.h"

class QLabel;
class QToolButton;
class ReaderDocumentActions;

// The right end of a reader's app bar. While searching: the match counter ("N of M", or "No
// matches found" once a query has none), previous and next match (enabled only with matches)
// and close search. Otherwise, unless blocked by a failed or pending load: the search button
// and the document actions, either as buttons (pin, bookmark, share) or as a bookmark button
// and a menu that holds the reader's own entries, then pin and share.
class ReaderAppBarActions : public QWidget {
    Q_OBJECT
public:
    enum class DocumentActionsStyle { buttons, menu };

    ReaderAppBarActions(ReaderDocumentActions* document, DocumentActionsStyle style, QWidget* parent = nullptr);

    // A reader's own menu entry, before pin and share; `text` is asked again for each menu.
    void addMenuEntry(MaterialIcon icon, std::function<QString()> text, std::function<void()> chosen);

    void setSearchState(const ReaderSearchState& state);
    // A failed or pending load: only the search controls stay.
    void setBlocked(bool blocked);
    // Documents that are web addresses get no bookmark.
    void setBookmarkAllowed(bool allowed);
    void setOriginalUrl(const std::optional<QString>& url) { m_originalUrl = url; }
    // Texts and icons again (language or theme change).
    void render();

    QToolButton* button(const QString& objectName) const;
    // The counter as shown ("" while hidden).
    QString matchCounterText() const;
    // The menu's pin and share choices, as the menu runs them.
    void choosePin();
    void chooseShare();

Q_SIGNALS:
    void searchRequested();
    void previousMatchRequested();
    void nextMatchRequested();
    void closeSearchRequested();

private:
    struct MenuEntry {
        MaterialIcon icon;
        std::function<QString()> text;
        std::function<void()> chosen;
    };

    QToolButton* addButton(const char* objectName);
    void showMenu();
    QToolButton* shareAnchor() const;

    ReaderDocumentActions* m_document;
    DocumentActionsStyle m_style;
    QList<MenuEntry> m_menuEntries;
    ReaderSearchState m_searchState;
    bool m_blocked = false;
    bool m_bookmarkAllowed = true;
    std::optional<QString> m_originalUrl;
    QLabel* m_counter = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_close = nullptr;
    QToolButton* m_search = nullptr;
    QToolButton* m_pin = nullptr;
    QToolButton* m_bookmark = nullptr;
    QToolButton* m_share = nullptr;
    QToolButton* m_menu = nullptr;
};
