#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "file_handle.h"

namespace boxstore {

// A data file's bytes as they were when a box opened, read with one call into one block. The
// index of the box points into it instead of copying every value into an allocation of its
// own. It is a copy, not a mapping: whatever later happens to the file (a compaction, another
// program cutting it) cannot take bytes away from under the index.
class FileImage {
public:
    // Reads the first `size` bytes of `file`; nullptr when there is nothing to read or the
    // memory cannot be had in one block (the caller then reads the file in chunks). Throws
    // BoxStoreError when reading fails.
    static std::shared_ptr<const FileImage> read(const FileHandle& file, std::uint64_t size);

    ~FileImage();
    FileImage(const FileImage&) = delete;
    FileImage& operator=(const FileImage&) = delete;

    // The bytes read, fewer than asked for when the file was shorter.
    std::span<const std::uint8_t> bytes() const { return {m_data, m_size}; }

private:
    FileImage(std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t* m_data;
    std::size_t m_size;
};

}  // namespace boxstore
