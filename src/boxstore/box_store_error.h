#pragma once

#include <stdexcept>
#include <string>

namespace boxstore {

// Every failure of the store: a closed box, an undecodable frame, a refused key or value,
// a failed write or compaction. The message is the one users and support see.
class BoxStoreError : public std::runtime_error {
public:
    explicit BoxStoreError(const std::string& message) : std::runtime_error(message) {}
};

// Decoding ran past the end of a frame's bytes.
class RangeError : public BoxStoreError {
public:
    RangeError() : BoxStoreError("Not enough bytes available.") {}
};

}  // namespace boxstore
