#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace sheets {

namespace detail {
// Whole pages from the system for arrays of at least kLargeArrayBytes, asked to be backed by
// huge pages where the system offers them on request. Throw std::bad_alloc like operator new.
inline constexpr std::size_t kLargeArrayBytes = std::size_t(4) << 20;
void* allocateLargeArray(std::size_t bytes);
void releaseLargeArray(void* data, std::size_t bytes);
}  // namespace detail

// The allocator of the cell store's big arrays. A sheet of millions of cells fills hundreds of
// megabytes at once; in small pages that costs one page fault per 4 KiB, which at this size is
// a large share of the reading time. Small arrays come from the usual heap.
template <typename T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() noexcept = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= detail::kLargeArrayBytes) {
            return static_cast<T*>(detail::allocateLargeArray(bytes));
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* data, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= detail::kLargeArrayBytes) {
            detail::releaseLargeArray(data, bytes);
        } else {
            std::allocator<T>().deallocate(data, n);
        }
    }
    template <typename U>
    bool operator==(const LargeAllocator<U>&) const noexcept { return true; }
};

}  // namespace sheets
