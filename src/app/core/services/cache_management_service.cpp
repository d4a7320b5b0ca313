#include "core/services/cache_management_service.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path toPath(const QString& path) {
    return fs::path(path.toStdU16String());
}

QString fromPath(const fs::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// Calls `visit` with each regular file directly in `folder` (links are not followed). Returns
// false when the folder could not be listed to its end.
template <typename Visit>
bool forEachRegularFile(const QString& folder, Visit visit) {
    std::error_code error;
    fs::directory_iterator it(toPath(folder), error);
    if (error) {
        return false;
    }
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            return false;
        }
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (statusError || !fs::is_regular_file(status)) {
            continue;
        }
        visit(fromPath(it->path()));
    }
    return !error;
}

}  // namespace

QString CacheCleanResult::toString() const {
    return QStringLiteral("CacheCleanResult(filesDeleted: %1, bytesFreed: %2)")
        .arg(filesDeleted)
        .arg(bytesFreed);
}

CacheManagementService::CacheManagementService(TemporaryFolderLookup temporaryFolder, Clock now)
    : m_temporaryFolder(std::move(temporaryFolder)), m_now(std::move(now)) {}

const QStringList& CacheManagementService::cacheFolderNames() {
    static const QStringList names = {QStringLiteral("external_documents"),
                                      QStringLiteral("online_documents")};
    return names;
}

QStringList CacheManagementService::existingCacheFolders() const {
    QString temporary;
    try {
        temporary = m_temporaryFolder ? m_temporaryFolder() : QString();
    } catch (const std::exception& error) {
        qWarning() << "Temporary folder unavailable:" << error.what();
    }
    QStringList folders;
    if (temporary.isEmpty()) {
        return folders;
    }
    for (const QString& name : cacheFolderNames()) {
        const QString folder = temporary + QLatin1Char('/') + name;
        std::error_code error;
        // A cache folder replaced by a link may lead anywhere: it is not ours to empty.
        if (fs::is_directory(fs::symlink_status(toPath(folder), error)) && !error) {
            folders.append(folder);
        }
    }
    return folders;
}

qint64 CacheManagementService::getCacheSize() const {
    qint64 total = 0;
    for (const QString& folder : existingCacheFolders()) {
        const bool listed = forEachRegularFile(folder, [&total](const QString& file) {
            std::error_code error;
            const auto size = fs::file_size(toPath(file), error);
            if (!error) {
                total += static_cast<qint64>(size);
            }
        });
        if (!listed) {
            break;
        }
    }
    return total;
}

CacheCleanResult CacheManagementService::cleanExpiredCache(std::chrono::seconds maxAge) const {
    const QDateTime now = m_now ? m_now() : QDateTime::currentDateTimeUtc();
    const qint64 maxAgeMs = std::chrono::duration_cast<std::chrono::milliseconds>(maxAge).count();
    CacheCleanResult result;
    for (const QString& folder : existingCacheFolders()) {
        const bool listed = forEachRegularFile(folder, [&](const QString& file) {
            const QFileInfo info(file);
            const QDateTime modified = info.lastModified();
            if (!modified.isValid()) {
                qDebug().noquote() << "Error cleaning cache file " + file;
                return;
            }
            if (modified.msecsTo(now) < maxAgeMs) {
                return;
            }
            const qint64 size = info.size();
            if (!QFile::remove(file)) {
                qDebug().noquote() << "Error cleaning cache file " + file;
                return;
            }
            ++result.filesDeleted;
            result.bytesFreed += size;
        });
        if (!listed) {
            break;
        }
    }
    return result;
}

CacheCleanResult CacheManagementService::clearAllCache() const {
    return cleanExpiredCache(std::chrono::seconds(0));
}
