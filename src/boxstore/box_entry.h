#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <string>

#include "frame_codec.h"
#include "value.h"

namespace boxstore {

// A live entry: its value as stored (type byte and payload, checked when it was replayed or
// written), and where its frame lies in the data file. Keeping the bytes rather than the built
// value halves a box's memory and makes a put copy one buffer; reads build the value. Entries
// replayed from the file point into the box's FileImage; values written since own their bytes.
struct BoxEntry {
    static constexpr std::int64_t kNoOffset = -1;

    BoxEntry() = default;
    BoxEntry(BoxEntry&&) noexcept = default;
    BoxEntry& operator=(BoxEntry&&) noexcept = default;

    // Points at `bytes`, which outlive the entry (the box's file image).
    void refer(std::string_view bytes) {
        m_owned.reset();
        m_data = bytes.data();
        m_size = static_cast<std::uint32_t>(bytes.size());
    }
    void copy(std::string_view bytes) {
        m_owned = std::make_unique_for_overwrite<char[]>(bytes.size());
        std::memcpy(m_owned.get(), bytes.data(), bytes.size());
        m_data = m_owned.get();
        m_size = static_cast<std::uint32_t>(bytes.size());
    }
    bool ownsBytes() const { return m_owned != nullptr; }
    std::string_view encoded() const { return {m_data, m_size}; }
    Value value() const { return decodeValue(encoded()); }

    std::uint32_t frameLength = 0;
    std::int64_t offset = kNoOffset;  // none while the frame has not reached the file

private:
    const char* m_data = nullptr;
    std::uint32_t m_size = 0;  // a frame is at most 4 GiB, its value less
    std::unique_ptr<char[]> m_owned;
};

// The in-memory index of a box, in key order.
using BoxIndex = std::map<Key, BoxEntry>;

}  // namespace boxstore
