#include "sheets/large_allocator.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace sheets::detail {

#if defined(__linux__)

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t roundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

}  // namespace

void* allocateLargeArray(std::size_t bytes) {
    const std::size_t length = roundUp(bytes, kPage);
    // Mapped with a huge page of slack so the array can start on a huge-page boundary.
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    char* const raw = static_cast<char*>(mapped);
    char* const aligned = reinterpret_cast<char*>(roundUp(reinterpret_cast<std::uintptr_t>(raw), kHugePage));
    if (aligned > raw) {
        munmap(raw, std::size_t(aligned - raw));
    }
    const std::size_t tail = std::size_t((raw + length + kHugePage) - (aligned + length));
    if (tail > 0) {
        munmap(aligned + length, tail);
    }
    // Only a request; without it the array is simply in small pages.
    madvise(aligned, length, MADV_HUGEPAGE);
    return aligned;
}

void releaseLargeArray(void* data, std::size_t bytes) { munmap(data, roundUp(bytes, kPage)); }

#else

void* allocateLargeArray(std::size_t bytes) {
    void* data = std::malloc(bytes);
    if (data == nullptr) {
        throw std::bad_alloc();
    }
    return data;
}

void releaseLargeArray(void* data, std::size_t) { std::free(data); }

#endif

}  // namespace sheets::detail
