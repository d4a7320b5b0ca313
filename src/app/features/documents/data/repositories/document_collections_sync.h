#pragma once

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <optional>

#include "features/bookmarks/data/datasources/bookmark_local_data_source.h"
#include "core/documents/document_entity.h"
#include "features/pinned/data/datasources/pinned_local_data_source.h"
#include "features/recent/data/datasources/recent_local_data_source.h"

// Keeps the recent, bookmark and pinned records in step with a renamed or deleted file. Each
// collection is handled on its own: a failure in one ends that collection's step silently and
// the others still run. UI thread.
class DocumentCollectionsSync {
public:
    // A document's old record keys: its id, its path and the file its path resolved to.
    struct OldKeys {
        QString id;
        QString path;
        QString resolvedPath;

        bool matches(const DocumentEntity& document) const;
        // Each distinct key once, in that order.
        QStringList distinct() const;
    };

    // The bookmark and pinned times found before the file was renamed. Their reads drop the
    // records of missing files, so they must run while the old file still exists.
    struct RenameCarry {
        bool bookmarkStepRuns = false;
        std::optional<QDateTime> bookmarkedAt;
        bool pinnedStepRuns = false;
        std::optional<QDateTime> pinnedAt;
    };

    DocumentCollectionsSync(std::shared_ptr<RecentLocalDataSource> recents,
                            std::shared_ptr<BookmarkLocalDataSource> bookmarks,
                            std::shared_ptr<PinnedLocalDataSource> pinned);

    RenameCarry beforeRename(const OldKeys& old) noexcept;
    // Moves every collection's record from the old keys to the renamed document.
    void afterRename(const OldKeys& old, const RenameCarry& carry,
                     const DocumentEntity& renamed) noexcept;
    // Removes the records under each of `keys` from the three collections.
    void forget(const QStringList& keys) noexcept;

private:
    void moveRecent(const OldKeys& old, const DocumentEntity& renamed);
    template <typename Records>
    static std::optional<QDateTime> firstMatchingTime(const Records& records, const OldKeys& old);

    std::shared_ptr<RecentLocalDataSource> m_recents;
    std::shared_ptr<BookmarkLocalDataSource> m_bookmarks;
    std::shared_ptr<PinnedLocalDataSource> m_pinned;
};
