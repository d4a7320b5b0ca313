#include "file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "box_store_error.h"

namespace boxstore {

namespace {

[[noreturn]] void failPath(const std::string& what, const std::string& path, int error) {
    throw BoxStoreError(what + " " + path + ": " + std::strerror(error));
}

FileHandle openWith(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        failPath("Cannot open", path, errno);
    }
    return FileHandle(fd, path);
}

}  // namespace

FileHandle::FileHandle(FileHandle&& other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)) {
    other.m_fd = -1;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

FileHandle FileHandle::openForAppend(const std::string& path, bool truncate) {
    return openWith(path, O_RDWR | O_APPEND | O_CREAT | (truncate ? O_TRUNC : 0));
}

FileHandle FileHandle::openTruncated(const std::string& path) {
    return openWith(path, O_WRONLY | O_CREAT | O_TRUNC);
}

void FileHandle::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void FileHandle::fail(const std::string& what) const {
    failPath(what, m_path, errno);
}

std::uint64_t FileHandle::size() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        fail("Cannot read the size of");
    }
    return static_cast<std::uint64_t>(st.st_size);
}

std::size_t FileHandle::readAt(std::uint64_t offset, std::uint8_t* buffer,
                               std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pread(m_fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("Cannot read");
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void FileHandle::writeAll(const std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("Cannot write to");
        }
        done += static_cast<std::size_t>(n);
    }
}

void FileHandle::truncate(std::uint64_t size) {
    int rc;
    do {
        rc = ::ftruncate(m_fd, static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        fail("Cannot truncate");
    }
}

void FileHandle::sync() {
    if (::fsync(m_fd) != 0) {
        fail("Cannot flush");
    }
}

}  // namespace boxstore
