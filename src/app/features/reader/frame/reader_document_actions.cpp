#include "features/reader/frame/reader_document_actions.h"

#include <QDateTime>

#include "core/bloc/app_state_holders.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/share_service.h"
#include "core/widgets/snackbar_service.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "l10n/app_localizations.h"

ReaderDocumentActions::ReaderDocumentActions(QObject* parent) : QObject(parent) {
    m_bookmarks = AppStateHolders::of<BookmarksCubit>().listen([this](const auto&) { Q_EMIT changed(); });
    m_pinned = AppStateHolders::of<PinnedDocumentsCubit>().listen([this](const auto&) { Q_EMIT changed(); });
}

bool ReaderDocumentActions::isPinned() const {
    return AppStateHolders::of<PinnedDocumentsCubit>().state().isPinned(m_document.id);
}

bool ReaderDocumentActions::isBookmarked() const {
    return AppStateHolders::of<BookmarksCubit>().state().isBookmarked(m_document.id);
}

void ReaderDocumentActions::togglePin(QWidget* context) {
    // The message follows the state before the toggle.
    const bool wasPinned = isPinned();
    PinnedEntity pinned;
    pinned.document = m_document;
    pinned.pinnedAt = QDateTime::currentDateTime();
    AppStateHolders::of<PinnedDocumentsCubit>().togglePin(pinned);
    const AppLocalizations& l10n = AppLocalizations::of();
    SnackbarService::showInfo(context, wasPinned ? l10n.documentUnpinned() : l10n.documentPinned());
}

void ReaderDocumentActions::toggleBookmark() {
    BookmarkEntity bookmark;
    bookmark.document = m_document;
    bookmark.bookmarkedAt = QDateTime::currentDateTime();
    AppStateHolders::of<BookmarksCubit>().toggleBookmark(bookmark);
}

void ReaderDocumentActions::share(const QRect& anchor, const std::optional<QString>& originalUrl) {
    if (!sl.isRegistered<ShareService>()) {
        return;
    }
    sl.get<ShareService>()->shareDocument(m_document, AppLocalizations::of(), originalUrl, anchor);
}
