#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown by the codecs when bytes cannot be decoded ("Message corrupted: ...") or a value cannot
// be encoded. MethodChannel catches it and turns it into an error result; nothing above the
// channel sees it.
class CodecError : public std::runtime_error {
public:
    explicit CodecError(const std::string& message);

    // A decoding failure: the text is prefixed with "Message corrupted: ".
    static CodecError corrupted(const std::string& detail);
};

}  // namespace engine
