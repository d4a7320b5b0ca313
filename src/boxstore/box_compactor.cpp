#include "box_compactor.h"

#include <cstring>

#include "box_store_error.h"

namespace boxstore {

std::uint64_t BoxCompactor::copyFrames(const FileHandle& source, FileHandle& target,
                                       const std::vector<const BoxEntry*>& frames) {
    std::vector<std::uint8_t> readBuffer(kBufferSize);
    std::uint64_t windowStart = 0;
    std::uint64_t windowEnd = 0;  // nothing read yet

    std::vector<std::uint8_t> pending;
    pending.reserve(kBufferSize * 2);
    std::uint64_t written = 0;

    for (const BoxEntry* entry : frames) {
        const auto offset = static_cast<std::uint64_t>(entry->offset);
        const std::size_t length = entry->frameLength;
        if (offset < windowStart || offset + length > windowEnd) {
            const std::size_t want = length > kBufferSize ? length : kBufferSize;
            if (readBuffer.size() < want) {
                readBuffer.resize(want);
            }
            const std::size_t got = source.readAt(offset, readBuffer.data(), want);
            windowStart = offset;
            windowEnd = offset + got;
            if (got < length) {
                throw BoxStoreError("Could not compact box: Unexpected EOF.");
            }
        }
        const std::uint8_t* frame = readBuffer.data() + (offset - windowStart);
        pending.insert(pending.end(), frame, frame + length);
        if (pending.size() >= kBufferSize) {
            target.writeAll(pending.data(), pending.size());
            written += pending.size();
            pending.clear();
        }
    }
    if (!pending.empty()) {
        target.writeAll(pending.data(), pending.size());
        written += pending.size();
    }
    return written;
}

}  // namespace boxstore
