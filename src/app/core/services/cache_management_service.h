#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// What one cache clean-up removed.
struct CacheCleanResult {
    qint64 filesDeleted = 0;
    qint64 bytesFreed = 0;

    QString toString() const;
    friend bool operator==(const CacheCleanResult&, const CacheCleanResult&) = default;
};

// The working copies of handed-over and online documents, in the folders "external_documents"
// and "online_documents" directly inside the temporary folder. Only regular files lying directly
// in those folders count: sub-folders and symbolic links are neither measured nor deleted, and a
// cache folder that is itself a link is left alone, so nothing outside the cache is touched.
// Never fails: unreadable entries are skipped, a missing temporary folder is an empty cache.
// Holds no state of its own, so the start-up clean-up may run on a worker thread.
class CacheManagementService {
public:
    // The temporary folder, or an empty text when it cannot be found.
    using TemporaryFolderLookup = std::function<QString()>;
    using Clock = std::function<QDateTime()>;

    static constexpr std::chrono::seconds kDefaultMaxAge{604800};  // 7 days

    CacheManagementService(TemporaryFolderLookup temporaryFolder, Clock now);

    static const QStringList& cacheFolderNames();

    qint64 getCacheSize() const;
    // Deletes every file at least `maxAge` old (now minus its modification time).
    CacheCleanResult cleanExpiredCache(std::chrono::seconds maxAge = kDefaultMaxAge) const;
    // Every file whose modification time is not in the future.
    CacheCleanResult clearAllCache() const;

private:
    QStringList existingCacheFolders() const;

    TemporaryFolderLookup m_temporaryFolder;
    Clock m_now;
};
