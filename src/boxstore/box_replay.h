#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "box_entry.h"
#include "file_image.h"

namespace boxstore {

struct ReplayResult {
    std::shared_ptr<const FileImage> image;  // what the index points into, if anything
    BoxIndex index;
    std::size_t deletedEntries = 0;  // frames that no longer carry a live entry
    std::uint64_t dataLength = 0;
    std::uint64_t validLength = 0;  // offset of the first bad frame, or the data's length
    bool corrupted() const { return validLength < dataLength; }
};

// Reads up to `count` bytes of the data at `offset`; fewer only where the data ends.
using ReadAt =
    std::function<std::size_t(std::uint64_t offset, std::uint8_t* buffer, std::size_t count)>;

// Data is read in chunks of this size (more for a larger frame), so that replaying a big box
// touches one small buffer instead of a copy of the whole file.
inline constexpr std::size_t kReplayChunkSize = std::size_t{1} << 20;

// Rebuilds a box's index from its data file. Stops at the first frame that is torn, has a length
// out of range or a wrong checksum (everything from there on is discarded). A frame with a
// correct checksum whose content cannot be decoded throws BoxStoreError.
ReplayResult replayFrames(const ReadAt& read, std::uint64_t size);
// Through the chunked reader; the index copies the values.
ReplayResult replayFrames(std::span<const std::uint8_t> data);
// The index points into the image, which the result keeps.
ReplayResult replayFrames(std::shared_ptr<const FileImage> image);

}  // namespace boxstore
