#pragma once

#include <QList>
#include <QSet>

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/navigation/route_page.h"
#include "core/bloc/subscription.h"
#include "core/documents/library_content_search.h"
#include "features/documents/presentation/cubit/all_documents_state.h"

class BusyIndicator;
class ContentSearchController;
class ContentSearchPanel;
class DocumentCollectionView;
class DocumentSearchBar;
class FilterChipsBar;
class FloatingActionButton;
class IconView;
class PrimaryButton;
class PullToRefresh;
class QLabel;
class QLineEdit;
class QStackedLayout;

// The first tab: every document found on disk as a list or a grid, with the type chips, the
// search field, the sort sheet, pull-to-refresh and the pin and bookmark marks. The app-wide
// AllDocumentsCubit does the sorting, filtering and searching; this page only shows its state and
// rebuilds each part only when what that part shows changed, so typing a search over thousands
// of documents stays smooth.
//
// With a content search service registered, a switch beside the search field turns it from
// the documents' names to their text: the body then shows the documents whose text holds the
// query, and opening one runs the search in its reader.
//
// Keys: Ctrl+F searches names, Ctrl+Shift+F the documents' text, Escape leaves the search, F5 or
// Ctrl+R refreshes; the list's own keys (Enter, Delete, F2, Menu) act on the selected document;
// in a text search Up, Down and Enter move through and open the results.
class AllDocumentsPage : public RoutePage {
    Q_OBJECT
public:
    // What the content area shows, decided in this order.
    enum class Content { loading, error, empty, documents };

    explicit AllDocumentsPage(QWidget* parent = nullptr);
    ~AllDocumentsPage() override;

    // Leaves search mode.
    bool handleBack() override;
    // Rescans the disk while the documents stay on screen, with the small indicator spinning.
    // A refresh asked for while one runs joins nothing and returns at once.
    QCoro::Task<void> refresh();
    bool isRefreshing() const { return m_refreshing; }

    Content content() const { return m_content; }
    DocumentCollectionView* collectionView() const { return m_collection; }
    // The search field while search mode is on, else nullptr.
    QLineEdit* searchField() const;
    // The search field searches the documents' text.
    bool isContentMode() const { return m_contentMode; }
    ContentSearchPanel* contentPanel() const { return m_contentPanel; }
    // What the reader searches for a result (the index ignores case and accents and completes the
    // last word; the readers' search ignores only case): the typed words when the first marked
    // run of its snippets starts with them, else the marked run as the document writes it;
    // without marks, the query with quotes dropped.
    static QString readerQuery(const QString& query, const ContentSearchHit& hit);

protected:
    void retranslate() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLoadingView();
    QWidget* buildErrorView();
    QWidget* buildEmptyView();
    QWidget* buildDocumentsView();
    void connectCollection();
    void addShortcuts();

    void render(const AllDocumentsState& state);
    void renderBar(bool searching, const QString& query);
    void renderContent(const AllDocumentsState& state);
    void renderViewButton(ViewMode mode);
    void applyTexts();
    void applyTheme();
    void applyPinned();
    void applyBookmarks();
    void updateRefreshIndicator();
    void layoutFloatingButtons();

    void openSearch();
    void openContentSearch();
    void setContentMode(bool contents);
    void applySearchMode();
    void onQueryChanged(const QString& query);
    void showContentResults();
    void openHit(const ContentSearchHit& hit);
    void startRefresh();
    void openSortSheet();
    void openUrlDialog();
    void openPinned();
    // A sheet or dialog covers the window: page shortcuts stay quiet.
    bool overlayOpen() const;

    DocumentSearchBar* m_bar = nullptr;
    FilterChipsBar* m_chips = nullptr;
    QWidget* m_body = nullptr;
    QStackedLayout* m_stack = nullptr;
    IconView* m_errorIcon = nullptr;
    QLabel* m_errorText = nullptr;
    PrimaryButton* m_retryButton = nullptr;
    IconView* m_emptyIcon = nullptr;
    QLabel* m_emptyText = nullptr;
    DocumentCollectionView* m_collection = nullptr;
    PullToRefresh* m_pull = nullptr;
    FloatingActionButton* m_filtersButton = nullptr;
    FloatingActionButton* m_viewButton = nullptr;
    ContentSearchPanel* m_contentPanel = nullptr;
    ContentSearchController* m_contentSearch = nullptr;  // none without a service
    bool m_contentMode = false;

    // What is on screen, so a new state rebuilds only the parts that show something new.
    struct Rendered {
        bool searching = false;
        std::optional<DocumentType> filter;
        bool isLoading = false;
        std::optional<QString> error;
        OrderedDocuments displayed;  // shares the state's list: identity is its data
        ViewMode viewMode = ViewMode::list;
    };
    std::optional<Rendered> m_rendered;
    Content m_content = Content::loading;
    OrderedDocuments m_collectionDocuments;  // what the view was given last
    // The marks given to the view last; none before the first.
    std::optional<QSet<QString>> m_pinnedKeys;
    std::optional<QSet<QString>> m_bookmarkedIds;
    bool m_refreshing = false;

    Subscription m_subscription;
    Subscription m_marksSubscription;
};
