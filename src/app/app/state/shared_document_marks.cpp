#include "app/state/shared_document_marks.h"

#include <QDateTime>

#include <memory>

#include "core/bloc/app_state_holders.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"

namespace {

PinnedDocumentsCubit& pins() {
    return AppStateHolders::of<PinnedDocumentsCubit>();
}

BookmarksCubit& bookmarks() {
    return AppStateHolders::of<BookmarksCubit>();
}

}  // namespace

bool SharedDocumentMarks::isPinned(const QString& idOrPath) const {
    return pins().state().isPinned(idOrPath);
}

bool SharedDocumentMarks::isBookmarked(const QString& documentId) const {
    return bookmarks().state().isBookmarked(documentId);
}

QSet<QString> SharedDocumentMarks::pinnedKeys() const {
    return pins().state().pinnedKeys();
}

QSet<QString> SharedDocumentMarks::bookmarkedIds() const {
    return bookmarks().state().bookmarkedIds();
}

void SharedDocumentMarks::togglePin(const DocumentEntity& document) {
    // The task finishes on its own; its result arrives as a new state.
    [[maybe_unused]] auto toggle =
        pins().togglePin(PinnedEntity{document, QDateTime::currentDateTime()});
}

void SharedDocumentMarks::toggleBookmark(const DocumentEntity& document) {
    [[maybe_unused]] auto toggle =
        bookmarks().toggleBookmark(BookmarkEntity{document, QDateTime::currentDateTime()});
}

Subscription SharedDocumentMarks::listen(std::function<void()> onChange) {
    auto shared = std::make_shared<std::function<void()>>(std::move(onChange));
    auto pinned = std::make_shared<Subscription>(pins().listen([shared](const auto&) { (*shared)(); }));
    auto marked =
        std::make_shared<Subscription>(bookmarks().listen([shared](const auto&) { (*shared)(); }));
    return Subscription([pinned, marked] {
        pinned->cancel();
        marked->cancel();
    });
}

void SharedDocumentMarks::documentRenamed(const DocumentEntity& old, const DocumentEntity& renamed) {
    AppStateHolders::of<RecentDocumentsCubit>().onDocumentRenamed(old, renamed);
    bookmarks().onDocumentRenamed(old, renamed);
    pins().onDocumentRenamed(old, renamed);
}

void SharedDocumentMarks::documentDeleted(const QString& documentId) {
    AppStateHolders::of<RecentDocumentsCubit>().onDocumentDeleted(documentId);
    bookmarks().onDocumentDeleted(documentId);
    pins().onDocumentDeleted(documentId);
}
