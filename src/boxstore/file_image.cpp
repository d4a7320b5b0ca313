#include "file_image.h"

#include <sys/mman.h>

#include <cstdlib>
#include <limits>

namespace boxstore {

namespace {

// Large images are aligned to, and asked to live in, huge pages: faulting in a fresh page per
// 4 KiB of a large box cost more than reading and checking its bytes.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

std::shared_ptr<const FileImage> FileImage::read(const FileHandle& file, std::uint64_t size) {
    if (size == 0 || size > std::numeric_limits<std::size_t>::max() - kHugePage) {
        return nullptr;
    }
    const auto length = static_cast<std::size_t>(size);
    const bool huge = length >= kHugePage;
    const std::size_t capacity = huge ? (length + kHugePage - 1) / kHugePage * kHugePage : length;
    void* block = huge ? std::aligned_alloc(kHugePage, capacity) : std::malloc(capacity);
    if (block == nullptr) {
        return nullptr;
    }
#ifdef MADV_HUGEPAGE
    if (huge) {
        ::madvise(block, capacity, MADV_HUGEPAGE);  // only a hint; 4 KiB pages work as well
    }
#endif
    std::unique_ptr<void, decltype(&std::free)> owned(block, &std::free);
    const std::size_t got = file.readAt(0, static_cast<std::uint8_t*>(block), length);
    std::shared_ptr<const FileImage> image(new FileImage(static_cast<std::uint8_t*>(block), got));
    owned.release();
    return image;
}

FileImage::~FileImage() {
    std::free(m_data);
}

}  // namespace boxstore
