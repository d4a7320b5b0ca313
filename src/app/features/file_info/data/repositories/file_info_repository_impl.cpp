#include "features/file_info/data/repositories/file_info_repository_impl.h"

#include <QFile>

#include <sys/stat.h>

#include "core/utils/file_path_codec.h"

namespace {

// A time at or before the start of the epoch (in whole milliseconds) means the file system
// has none to give.
std::optional<QDateTime> timeOf(const struct timespec& time) {
    const qint64 ms = static_cast<qint64>(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
    if (ms <= 0) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(ms);
}

}  // namespace

FileInfoEntity FileInfoRepositoryImpl::getFileInfo(const DocumentEntity& document) const {
    FileInfoEntity info = FileInfoEntity::fromDocument(document);
    if (document.path.startsWith(u"http://") || document.path.startsWith(u"https://")) {
        return info;
    }
    info.isWebDocument = false;
    struct stat status {};
    if (::stat(FilePathCodec::toNative(document.path).constData(), &status) != 0 ||
        !S_ISREG(status.st_mode)) {
        return info;
    }
    // The record's size wins when it has one: it is what the lists show.
    if (document.size < 1) {
        info.size = static_cast<qint64>(status.st_size);
    }
    info.modified = timeOf(status.st_mtim).value_or(document.modified);
    info.created = timeOf(status.st_ctim);
    info.accessed = timeOf(status.st_atim);
    return info;
}
