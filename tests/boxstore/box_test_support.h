#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boxstore/box_store.h"

namespace boxstore::test {

using ByteVector = std::vector<std::uint8_t>;

// A fresh folder under the system temp dir, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "boxstore-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline ByteVector readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const ByteVector& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

inline void appendU32(ByteVector& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// A frame around `body` (key and value bytes) with a correct length and CRC-32, computed here
// with zlib directly so the tests do not depend on the store's own framing code.
inline ByteVector frameAround(const ByteVector& body) {
    ByteVector frame;
    appendU32(frame, static_cast<std::uint32_t>(body.size() + 8));
    frame.insert(frame.end(), body.begin(), body.end());
    appendU32(frame,
              static_cast<std::uint32_t>(crc32(0L, frame.data(), static_cast<uInt>(frame.size()))));
    return frame;
}

inline ByteVector concat(std::initializer_list<ByteVector> parts) {
    ByteVector all;
    for (const ByteVector& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Collects the store's console lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        BoxStore::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { BoxStore::setLogSink(nullptr); }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

}  // namespace boxstore::test
