#include "box_replay.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "box_store_error.h"
#include "frame_codec.h"

namespace boxstore {

namespace {

std::uint32_t loadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// A window on the data: bytes [start, start + filled) are in memory.
class ChunkWindow {
public:
    ChunkWindow(const ReadAt& read, std::uint64_t size) : m_read(read), m_size(size) {}

    // Makes bytes [offset, offset + need) available, reading on from `offset`; false when the
    // data ends before. `offset` never moves backwards.
    bool ensure(std::uint64_t offset, std::size_t need) {
        if (offset + need <= m_start + m_filled) {
            return true;
        }
        const std::size_t keep =
            offset < m_start + m_filled ? std::size_t(m_start + m_filled - offset) : 0;
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::uint64_t>(std::max(kReplayChunkSize, need), m_size - offset));
        if (want > m_capacity) {
            auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(want);
            if (keep > 0) {
                std::memcpy(bigger.get(), at(offset), keep);
            }
            m_buffer = std::move(bigger);
            m_capacity = want;
        } else if (keep > 0) {
            std::memmove(m_buffer.get(), at(offset), keep);
        }
        m_start = offset;
        m_filled = keep;
        if (want > keep) {
            m_filled += m_read(offset + keep, m_buffer.get() + keep, want - keep);
        }
        return m_filled >= need;
    }

    const std::uint8_t* at(std::uint64_t offset) const {
        return m_buffer.get() + (offset - m_start);
    }

private:
    const ReadAt& m_read;
    std::uint64_t m_size;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_capacity = 0;
    std::uint64_t m_start = 0;
    std::size_t m_filled = 0;
};

// The whole data in memory already.
class SpanWindow {
public:
    explicit SpanWindow(std::span<const std::uint8_t> data) : m_data(data) {}
    bool ensure(std::uint64_t offset, std::size_t need) const {
        return need <= m_data.size() && offset <= m_data.size() - need;
    }
    const std::uint8_t* at(std::uint64_t offset) const { return m_data.data() + offset; }

private:
    std::span<const std::uint8_t> m_data;
};

// `referToData`: the window's bytes outlive the index, which then points into them.
template <typename Window>
ReplayResult replayWith(Window& window, std::uint64_t size, bool referToData) {
    ReplayResult result;
    result.dataLength = size;
    std::uint64_t offset = 0;
    while (offset < size) {
        const std::uint64_t remaining = size - offset;
        if (remaining < kFrameLengthSize || !window.ensure(offset, kFrameLengthSize)) {
            break;
        }
        const std::uint32_t length = loadU32(window.at(offset));
        if (length < kMinFrameLength || length > remaining || !window.ensure(offset, length)) {
            break;
        }
        const std::uint8_t* frame = window.at(offset);
        const std::size_t checked = length - kChecksumSize;
        if (frameChecksum(frame, checked) != loadU32(frame + checked)) {
            break;
        }

        CheckedFrame checkedFrame = [&] {
            try {
                return checkFrame(frame, length);
            } catch (BoxStoreError& e) {
                e.setDamagedFrame(static_cast<std::int64_t>(offset));
                throw;
            }
        }();
        if (checkedFrame.isDeletion) {
            if (result.index.erase(checkedFrame.key) > 0) {
                ++result.deletedEntries;
            }
        } else {
            auto [it, inserted] = result.index.try_emplace(std::move(checkedFrame.key));
            if (!inserted) {
                ++result.deletedEntries;
            }
            if (referToData) {
                it->second.refer(checkedFrame.encodedValue);
            } else {
                it->second.copy(checkedFrame.encodedValue);
            }
            it->second.frameLength = length;
            it->second.offset = static_cast<std::int64_t>(offset);
        }
        offset += length;
    }
    result.validLength = offset;
    return result;
}

}  // namespace

ReplayResult replayFrames(const ReadAt& read, std::uint64_t size) {
    ChunkWindow window(read, size);
    return replayWith(window, size, false);
}

ReplayResult replayFrames(std::shared_ptr<const FileImage> image) {
    SpanWindow window(image->bytes());
    ReplayResult result = replayWith(window, image->bytes().size(), true);
    result.image = std::move(image);
    return result;
}

ReplayResult replayFrames(std::span<const std::uint8_t> data) {
    const ReadAt read = [data](std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
        if (offset >= data.size()) {
            return std::size_t{0};
        }
        const std::size_t n = std::min<std::uint64_t>(count, data.size() - offset);
        std::memcpy(buffer, data.data() + offset, n);
        return n;
    };
    return replayFrames(read, data.size());
}

}  // namespace boxstore
