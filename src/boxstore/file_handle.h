#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace boxstore {

// An owned POSIX file descriptor with the few operations the store needs. Errors throw
// BoxStoreError naming the path and the system's reason.
class FileHandle {
public:
    FileHandle() = default;
    FileHandle(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    ~FileHandle() { close(); }
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Read and append ("a+"), created if missing; emptied first when `truncate` is set.
    static FileHandle openForAppend(const std::string& path, bool truncate = false);
    // Write only, created and truncated.
    static FileHandle openTruncated(const std::string& path);

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    void close();
    // Gives up ownership of the descriptor, e.g. to keep it under another name after a rename.
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

    std::uint64_t size() const;
    // Reads up to `count` bytes at `offset`; fewer only at the end of the file.
    std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const;
    // Writes all bytes (retrying short writes); throws on the first failure, which may leave
    // part of the bytes written.
    void writeAll(const std::uint8_t* bytes, std::size_t count);
    void truncate(std::uint64_t size);
    void sync();

    // "<what> <path>: <reason>" from errno.
    [[noreturn]] void fail(const std::string& what) const;

private:
    int m_fd = -1;
    std::string m_path;
};

}  // namespace boxstore
