#include "features/documents/data/services/document_file_system.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/utils/file_path_codec.h"
#include "features/documents/domain/errors/document_exception.h"

namespace {

using Kind = DocumentException::Kind;

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString& what, const QString& path, int error) {
    if (error == EEXIST) {
        throw DocumentException(Kind::FileSystem, DocumentException::kDuplicateName);
    }
    throw DocumentException(
        Kind::FileSystem, QStringLiteral("%1 '%2': %3").arg(what, path, systemError(error)), path);
}

bool writeAll(int fd, const char* data, ssize_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(length));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        length -= written;
    }
    return true;
}

}  // namespace

std::optional<DocumentFileSystem::Status> DocumentFileSystem::status(const QString& path) {
    struct stat st {};
    if (::stat(FilePathCodec::toNative(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    const qint64 ms =
        static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
    return Status{static_cast<qint64>(st.st_size), QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)};
}

void DocumentFileSystem::renameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = FilePathCodec::toNative(from);
    const QByteArray target = FilePathCodec::toNative(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        return;
    }
    // Some file systems cannot promise "no replace"; fall back to checking first.
    if (errno != EINVAL && errno != ENOSYS) {
        fail(QStringLiteral("Cannot rename file to"), to, errno);
    }
#endif
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) {
        fail(QStringLiteral("Cannot rename file to"), to, EEXIST);
    }
    if (::rename(source.constData(), target.constData()) != 0) {
        fail(QStringLiteral("Cannot rename file to"), to, errno);
    }
}

void DocumentFileSystem::removeFile(const QString& path) {
    if (::unlink(FilePathCodec::toNative(path).constData()) != 0) {
        throw DocumentException(
            Kind::FileSystem,
            DocumentException::kDeleteFailedPrefix +
                QStringLiteral("Cannot delete file '%1': %2").arg(path, systemError(errno)),
            path);
    }
}

void DocumentFileSystem::copyFile(const QString& from, const QString& to) {
    const QByteArray target = FilePathCodec::toNative(to);
    const int in = ::open(FilePathCodec::toNative(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        fail(QStringLiteral("Cannot open file"), from, errno);
    }
    struct stat st {};
    const mode_t mode = ::fstat(in, &st) == 0 ? (st.st_mode & 0777) : 0644;
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        fail(QStringLiteral("Cannot create file"), to, error);
    }
    std::vector<char> buffer(256 * 1024);
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || (got > 0 && !writeAll(out, buffer.data(), got))) {
            error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(target.constData());
        fail(QStringLiteral("Cannot copy file to"), to, error == EEXIST ? EIO : error);
    }
}
