#include "engine/codec_error.h"

namespace engine {

CodecError::CodecError(const std::string& message) : std::runtime_error(message) {}

CodecError CodecError::corrupted(const std::string& detail) {
    return CodecError("Message corrupted: " + detail);
}

}  // namespace engine
