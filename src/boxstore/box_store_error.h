#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace boxstore {

// Every failure of the store: a closed box, an undecodable frame, a refused key or value,
// a failed write or compaction. The message is the one users and support see.
class BoxStoreError : public std::runtime_error {
public:
    explicit BoxStoreError(const std::string& message) : std::runtime_error(message) {}

    // Set when opening a box failed on a frame with a correct checksum that cannot be decoded:
    // the data file is damaged, not merely out of reach, and the caller may offer to set it
    // aside. The message stays the decoder's.
    bool isDamagedData() const { return m_damagedFrameOffset >= 0; }
    const std::string& damagedBox() const { return m_damagedBox; }
    const std::string& damagedFile() const { return m_damagedFile; }
    std::int64_t damagedFrameOffset() const { return m_damagedFrameOffset; }
    void setDamagedFrame(std::int64_t offset) { m_damagedFrameOffset = offset; }
    void setDamagedBox(std::string box, std::string dataFile) {
        m_damagedBox = std::move(box);
        m_damagedFile = std::move(dataFile);
    }

private:
    std::int64_t m_damagedFrameOffset = -1;
    std::string m_damagedBox;
    std::string m_damagedFile;
};

// Decoding ran past the end of a frame's bytes.
class RangeError : public BoxStoreError {
public:
    RangeError() : BoxStoreError("Not enough bytes available.") {}
};

}  // namespace boxstore
