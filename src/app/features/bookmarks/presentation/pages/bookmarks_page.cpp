#include "features/bookmarks/presentation/pages/bookmarks_page.h"

#include <QTimer>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/bloc/app_state_holders.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "core/document_views/collection_page_body.h"
#include "l10n/app_localizations.h"

BookmarksPage::BookmarksPage(QWidget* parent) : RoutePage(parent) {
    setObjectName(QStringLiteral("bookmarksPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new CollectionPageBody({.source = QStringLiteral("bookmarks"),
                                     .listKeyPrefix = QStringLiteral("bm_list_"),
                                     .gridKeyPrefix = QStringLiteral("bm_grid_"),
                                     .emptyIcon = MaterialIcon::bookmarkBorder},
                                    this);
    layout->addWidget(m_body);

    BookmarksCubit& bookmarks = AppStateHolders::of<BookmarksCubit>();
    connect(m_body, &CollectionPageBody::clearAllRequested, this, &BookmarksPage::confirmRemoveAll);
    connect(m_body, &CollectionPageBody::retryRequested, this,
            [] { AppStateHolders::of<BookmarksCubit>().loadBookmarks(); });
    connect(m_body, &CollectionPageBody::refreshRequested, this,
            [] { AppStateHolders::of<BookmarksCubit>().loadBookmarks(); });
    connect(m_body, &CollectionPageBody::viewModeToggleRequested, this,
            [] { AppStateHolders::of<BookmarksCubit>().toggleViewMode(); });
    m_subscription = bookmarks.listen([this](const BookmarksState& state) { render(state); });
    render(bookmarks.state());
    // Selecting the tab reloads even when the page never left the screen (a quick switch back
    // while the pages still slide).
    Router::of().onLocationChanged(this, [this](const QString& location) {
        if (location == QLatin1String("/bookmarks")) {
            scheduleReload();
        }
    });
}

void BookmarksPage::showEvent(QShowEvent* event) {
    RoutePage::showEvent(event);
    scheduleReload();
}

void BookmarksPage::onRevealed() {
    scheduleReload();
}

void BookmarksPage::scheduleReload() {
    if (m_reloadPending) {
        return;
    }
    m_reloadPending = true;
    QTimer::singleShot(0, this, [this] {
        m_reloadPending = false;
        AppStateHolders::of<BookmarksCubit>().loadBookmarks();
    });
}

void BookmarksPage::render(const BookmarksState& state) {
    CollectionPageBody::Content content;
    content.isLoading = state.isLoading;
    if (state.error) {
        content.errorText = AppLocalizations::of().errorLoadBookmarks(*state.error);
    }
    content.documents.reserve(state.bookmarks.size());
    for (const BookmarkEntity& entry : state.bookmarks) {
        content.documents.append(entry.document);
    }
    content.viewMode = state.viewMode;
    m_body->setContent(content);
}

void BookmarksPage::confirmRemoveAll() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_body->confirm(l10n.removeAllBookmarksDialogTitle(), l10n.removeAllBookmarksDialogDesc(),
                    l10n.removeAll(), [] { AppStateHolders::of<BookmarksCubit>().removeAllBookmarks(); });
}

void BookmarksPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_body->setTexts({.title = l10n.bookmarksTitle(),
                      .clearAllToolTip = l10n.removeAllBookmarksTooltip(),
                      .emptyText = l10n.noBookmarksYet()});
    render(AppStateHolders::of<BookmarksCubit>().state());
}
