#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "box_entry.h"
#include "file_handle.h"

namespace boxstore {

// Streams live frames, unchanged and in the given order, from a data file into a compaction
// file: reads go through a 64000-byte buffer (grown for a larger frame), and the collected
// bytes are written whenever 64000 or more are waiting, and once more at the end.
class BoxCompactor {
public:
    static constexpr std::size_t kBufferSize = 64000;

    // Returns the number of bytes written. Throws BoxStoreError("Could not compact box:
    // Unexpected EOF.") when the data file ends before a frame's bytes.
    static std::uint64_t copyFrames(const FileHandle& source, FileHandle& target,
                                    const std::vector<const BoxEntry*>& frames);
};

}  // namespace boxstore
