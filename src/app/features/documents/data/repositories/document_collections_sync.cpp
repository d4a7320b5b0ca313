#include "features/documents/data/repositories/document_collections_sync.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace {

QDateTime timeOf(const BookmarkModel& model) {
    return model.bookmarkedAt;
}
QDateTime timeOf(const PinnedModel& model) {
    return model.pinnedAt;
}

// One collection's step: whatever fails ends that step, silently for the user.
template <typename Step>
void guarded(const char* collection, Step step) noexcept {
    try {
        step();
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Left %1 as they were: %2")
                                  .arg(QLatin1String(collection), QString::fromUtf8(error.what()));
    } catch (...) {
        qDebug().noquote()
            << QStringLiteral("Left %1 as they were.").arg(QLatin1String(collection));
    }
}

}  // namespace

bool DocumentCollectionsSync::OldKeys::matches(const DocumentEntity& document) const {
    return document.id == id || document.path == path || document.path == resolvedPath;
}

QStringList DocumentCollectionsSync::OldKeys::distinct() const {
    QStringList keys;
    for (const QString& key : {id, path, resolvedPath}) {
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    return keys;
}

DocumentCollectionsSync::DocumentCollectionsSync(std::shared_ptr<RecentLocalDataSource> recents,
                                                 std::shared_ptr<BookmarkLocalDataSource> bookmarks,
                                                 std::shared_ptr<PinnedLocalDataSource> pinned)
    : m_recents(std::move(recents)),
      m_bookmarks(std::move(bookmarks)),
      m_pinned(std::move(pinned)) {}

template <typename Records>
std::optional<QDateTime> DocumentCollectionsSync::firstMatchingTime(const Records& records,
                                                                    const OldKeys& old) {
    for (const auto& record : records) {
        if (old.matches(record.document)) {
            return timeOf(record);
        }
    }
    return std::nullopt;
}

DocumentCollectionsSync::RenameCarry DocumentCollectionsSync::beforeRename(
    const OldKeys& old) noexcept {
    RenameCarry carry;
    const QStringList keys = old.distinct();
    guarded("bookmarks", [&] {
        if (std::any_of(keys.begin(), keys.end(),
                        [&](const QString& key) { return m_bookmarks->isBookmarked(key); })) {
            carry.bookmarkedAt = firstMatchingTime(m_bookmarks->storedBookmarks(), old);
            carry.bookmarkStepRuns = true;
        }
    });
    guarded("pinned documents", [&] {
        if (std::any_of(keys.begin(), keys.end(),
                        [&](const QString& key) { return m_pinned->isPinned(key); })) {
            carry.pinnedAt = firstMatchingTime(m_pinned->storedPinnedDocuments(), old);
            carry.pinnedStepRuns = true;
        }
    });
    return carry;
}

void DocumentCollectionsSync::afterRename(const OldKeys& old, const RenameCarry& carry,
                                          const DocumentEntity& renamed) noexcept {
    const QStringList keys = old.distinct();
    guarded("recent documents", [&] { moveRecent(old, renamed); });
    if (carry.bookmarkStepRuns) {
        guarded("bookmarks", [&] {
            const QDateTime at = carry.bookmarkedAt.value_or(QDateTime::currentDateTime());
            for (const QString& key : keys) {
                m_bookmarks->removeBookmark(key);
            }
            m_bookmarks->addBookmark(BookmarkModel(renamed, at));
        });
    }
    if (carry.pinnedStepRuns) {
        guarded("pinned documents", [&] {
            const QDateTime at = carry.pinnedAt.value_or(QDateTime::currentDateTime());
            for (const QString& key : keys) {
                m_pinned->removePinnedDocument(key);
            }
            m_pinned->addPinnedDocument(PinnedModel(renamed, at));
        });
    }
}

void DocumentCollectionsSync::moveRecent(const OldKeys& old, const DocumentEntity& renamed) {
    for (const RecentDocumentModel& record : m_recents->getRecentDocuments()) {
        if (!old.matches(record.document)) {
            continue;
        }
        if (record.lastOpenedAt.toMSecsSinceEpoch() <= 0) {
            return;
        }
        for (const QString& key : old.distinct()) {
            m_recents->removeRecentDocument(key);
        }
        m_recents->addRecentDocument(RecentDocumentModel(renamed, record.lastOpenedAt));
        return;
    }
}

void DocumentCollectionsSync::forget(const QStringList& keys) noexcept {
    guarded("recent documents", [&] {
        for (const QString& key : keys) {
            m_recents->removeRecentDocument(key);
        }
    });
    guarded("bookmarks", [&] {
        for (const QString& key : keys) {
            m_bookmarks->removeBookmark(key);
        }
    });
    guarded("pinned documents", [&] {
        for (const QString& key : keys) {
            m_pinned->removePinnedDocument(key);
        }
    });
}
