#include "box_replay.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "box_store_error.h"
#include "frame_codec.h"
#include "text_sort.h"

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

// Builds the index frame by frame, each value copied out of the window before it moves on.
class CopyingIndexer {
public:
    void add(const CheckedFrame& frame, std::uint64_t offset, std::uint32_t length) {
        if (frame.isDeletion) {
            if (m_result.index.erase(frame.key.toKey()) > 0) {
                ++m_result.deletedEntries;
            }
            return;
        }
        auto [it, inserted] = m_result.index.try_emplace(frame.key.toKey());
        if (!inserted) {
            ++m_result.deletedEntries;
        }
        it->second.copy(frame.encodedValue);
        it->second.frameLength = length;
        it->second.offset = static_cast<std::int64_t>(offset);
    }
    ReplayResult finish() { return std::move(m_result); }

private:
    ReplayResult m_result;
};

// Gathers every frame with its key and value still in the data, then sorts the keys once and
// builds the index in key order: no search of the tree per frame, no key copied for a frame
// that a later one replaces, and the tree's nodes lie in memory in the order reads visit them.
class SortingIndexer {
public:
    // Frames are numbered in 32 bits.
    static constexpr std::uint64_t kMaxFrames = std::uint64_t{1} << 32;

    explicit SortingIndexer(std::uint64_t size) {
        m_frames.reserve(static_cast<std::size_t>(size / kExpectedFrameBytes));
    }

    void add(const CheckedFrame& frame, std::uint64_t offset, std::uint32_t length) {
        if (frame.key.isText) {
            noteSharedPrefix(frame.key.text);
        }
        m_frames.push_back(
            Gathered{frame.key, frame.encodedValue, offset, length, frame.isDeletion});
    }

    ReplayResult finish() {
        // Integer keys come first; the frame's position breaks ties, so each key's frames
        // stay in file order.
        std::vector<std::uint64_t> integers;
        std::vector<TextSortItem> texts;
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            const FrameKey& key = m_frames[i].key;
            if (key.isText) {
                texts.push_back(TextSortItem{key.text, static_cast<std::uint32_t>(i)});
            } else {
                // Integer frame keys are 32-bit.
                integers.push_back((static_cast<std::uint64_t>(key.integer) << 32) | i);
            }
        }
        std::sort(integers.begin(), integers.end());
        sortTexts(texts, m_sharedPrefix);

        ReplayResult result;
        std::size_t group = 0;  // frames of one key: [group, i)
        std::vector<std::uint32_t> order;
        order.reserve(m_frames.size());
        for (std::uint64_t packed : integers) {
            order.push_back(static_cast<std::uint32_t>(packed & 0xFFFFFFFFu));
        }
        for (const TextSortItem& item : texts) {
            order.push_back(item.tag);
        }
        for (std::size_t i = 1; i <= order.size(); ++i) {
            // Key order jumps around the file: ask early for the frames a few steps ahead, and
            // for their keys' bytes once those frames are in.
            if (i + 2 * kPrefetchAhead < order.size()) {
                __builtin_prefetch(&m_frames[order[i + 2 * kPrefetchAhead]]);
            }
            if (i + kPrefetchAhead < order.size()) {
                __builtin_prefetch(m_frames[order[i + kPrefetchAhead]].key.text.data());
            }
            if (i < order.size() && sameKey(m_frames[order[i]].key, m_frames[order[group]].key)) {
                continue;
            }
            addKey(result, order.data() + group, i - group);
            group = i;
        }
        return result;
    }

private:
    // A guess that sizes the list for typical records without a second pass over the data.
    static constexpr std::uint64_t kExpectedFrameBytes = 128;
    static constexpr std::size_t kPrefetchAhead = 8;

    struct Gathered {
        FrameKey key;
        std::string_view encodedValue;
        std::uint64_t offset;
        std::uint32_t length;
        bool isDeletion;
    };

    // Neighbours in key order share long prefixes: their last bytes tell them apart soonest.
    static bool sameKey(const FrameKey& a, const FrameKey& b) {
        if (a.isText != b.isText || a.integer != b.integer || a.text.size() != b.text.size()) {
            return false;
        }
        const std::size_t size = a.text.size();
        if (size >= 8) {
            std::uint64_t tailA;
            std::uint64_t tailB;
            std::memcpy(&tailA, a.text.data() + size - 8, 8);
            std::memcpy(&tailB, b.text.data() + size - 8, 8);
            if (tailA != tailB) {
                return false;
            }
        }
        // Integer keys have no text, whose data may then be null.
        return size == 0 || std::memcmp(a.text.data(), b.text.data(), size) == 0;
    }

    void noteSharedPrefix(std::string_view text) {
        if (!m_anyText) {
            m_anyText = true;
            m_firstText = text;
            m_sharedPrefix = text.size();
            return;
        }
        std::size_t i = 0;
        const std::size_t limit = std::min(m_sharedPrefix, text.size());
        while (i < limit && text[i] == m_firstText[i]) {
            ++i;
        }
        m_sharedPrefix = i;
    }

    // Replays one key's frames in file order: a store over a live entry and a deletion of one
    // each leave a dead frame behind.
    void addKey(ReplayResult& result, const std::uint32_t* frames, std::size_t count) const {
        bool live = false;
        for (std::size_t i = 0; i < count; ++i) {
            if (live) {
                ++result.deletedEntries;
            }
            live = !m_frames[frames[i]].isDeletion;
        }
        if (!live) {
            return;
        }
        const Gathered& last = m_frames[frames[count - 1]];
        auto it = result.index.emplace_hint(result.index.end(), last.key.toKey(), BoxEntry());
        it->second.refer(last.encodedValue);
        it->second.frameLength = last.length;
        it->second.offset = static_cast<std::int64_t>(last.offset);
    }

    std::vector<Gathered> m_frames;
    bool m_anyText = false;
    std::string_view m_firstText;
    std::size_t m_sharedPrefix = 0;
};

template <typename Window, typename Indexer>
ReplayResult replayWith(Window& window, std::uint64_t size, Indexer& indexer) {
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
        try {
            indexer.add(checkFrame(frame, length), offset, length);
        } catch (BoxStoreError& e) {
            e.setDamagedFrame(static_cast<std::int64_t>(offset));
            throw;
        }
        offset += length;
    }
    ReplayResult result = indexer.finish();
    result.dataLength = size;
    result.validLength = offset;
    return result;
}

}  // namespace

ReplayResult replayFrames(const ReadAt& read, std::uint64_t size) {
    ChunkWindow window(read, size);
    CopyingIndexer indexer;
    return replayWith(window, size, indexer);
}

ReplayResult replayFrames(std::shared_ptr<const FileImage> image) {
    const std::uint64_t size = image->bytes().size();
    SpanWindow window(image->bytes());
    ReplayResult result;
    if (size / kMinFrameLength <= SortingIndexer::kMaxFrames) {
        SortingIndexer indexer(size);
        result = replayWith(window, size, indexer);
        result.image = std::move(image);
    } else {
        CopyingIndexer indexer;
        result = replayWith(window, size, indexer);
    }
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
