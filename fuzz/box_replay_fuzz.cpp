// libFuzzer target over the replay of a box's data file.
//
// Each input is taken as a data file and checked these ways:
//  1. in memory, as it is and once more with every frame's checksum recomputed (random
//     mutations nearly always break a checksum, which would keep the decoders out of reach):
//     replay must either succeed or throw BoxStoreError; every entry it yields must encode
//     again, and encode -> decode -> encode must give the same bytes;
//  2. on disk (one input in eight): the bytes are written as a box's data file and the box is
//     opened through BoxStore (which indexes the file in one block, not in chunks), read whole
//     and closed; it must hold the same entries and dead-frame count as the chunked replay, and
//     a recovered box must be cut to exactly the good frames.
// Anything else (a crash, an out-of-bounds read, another exception) is a finding.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boxstore/box_replay.h"
#include "boxstore/box_store.h"
#include "boxstore/box_store_error.h"
#include "boxstore/byte_writer.h"
#include "boxstore/frame_codec.h"

namespace {

const std::string& folder() {
    static const std::string path = [] {
        // Memory-backed when available: the file half of each run is then cheap.
        std::string pattern = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/box-replay-fuzz-XXXXXX"
                                                              : "/tmp/box-replay-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        boxstore::BoxStore::setLogSink([](const std::string&) {});
        return pattern;
    }();
    return path;
}

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "box_replay_fuzz: %s\n", what);
        std::abort();
    }
}

void checkReencoding(const boxstore::BoxIndex& index) {
    using namespace boxstore;
    for (const auto& [key, entry] : index) {
        const Value value = entry.value();
        ByteWriter first;
        appendFrame(first, key, &value);  // must not throw: it was just decoded
        DecodedFrame decoded = decodeFrame(first.data(), std::uint32_t(first.size()));
        check(decoded.key == key, "key changed in a round trip");
        check(decoded.value.has_value(), "value lost in a round trip");
        ByteWriter second;
        appendFrame(second, decoded.key, &*decoded.value);
        check(first.size() == second.size() &&
                  std::equal(first.data(), first.data() + first.size(), second.data()),
              "encode -> decode -> encode changed the bytes");
    }
}

// Each entry as the frame it would be written as: bytes compare where values may not (NaN).
std::vector<std::vector<std::uint8_t>> framesOf(
    const std::vector<std::pair<boxstore::Key, boxstore::Value>>& entries) {
    std::vector<std::vector<std::uint8_t>> frames;
    for (const auto& [key, value] : entries) {
        boxstore::ByteWriter out;
        boxstore::appendFrame(out, key, &value);
        frames.emplace_back(out.data(), out.data() + out.size());
    }
    return frames;
}

// The input with the checksum of each frame that its length fields delimit made correct.
std::vector<std::uint8_t> withRepairedChecksums(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    std::size_t offset = 0;
    while (size - offset >= 4) {
        std::uint8_t* frame = bytes.data() + offset;
        const std::uint32_t length = std::uint32_t{frame[0]} | (std::uint32_t{frame[1]} << 8) |
                                     (std::uint32_t{frame[2]} << 16) |
                                     (std::uint32_t{frame[3]} << 24);
        if (length < 8 || length > size - offset) {
            break;
        }
        const std::uint32_t crc = boxstore::frameChecksum(frame, length - 4);
        for (int i = 0; i < 4; ++i) {
            frame[length - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        offset += length;
    }
    return bytes;
}

void replayInMemory(const std::uint8_t* data, std::size_t size) {
    using namespace boxstore;
    bool decoded = false;
    try {
        ReplayResult result = replayFrames({data, size});
        check(result.validLength <= size, "valid length past the data");
        decoded = true;
        checkReencoding(result.index);
    } catch (const BoxStoreError&) {
        check(!decoded, "re-encoding a decoded entry was refused");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace boxstore;
    const std::vector<std::uint8_t> repaired = withRepairedChecksums(data, size);
    replayInMemory(repaired.data(), repaired.size());

    bool decodable = false;
    std::uint64_t validLength = 0;
    std::size_t deleted = 0;
    std::vector<std::vector<std::uint8_t>> entries;
    try {
        ReplayResult result = replayFrames({data, size});
        check(result.validLength <= size, "valid length past the data");
        decodable = true;
        validLength = result.validLength;
        deleted = result.deletedEntries;
        std::vector<std::pair<Key, Value>> values;
        for (const auto& [key, entry] : result.index) {
            values.emplace_back(key, entry.value());
        }
        entries = framesOf(values);
        checkReencoding(result.index);
    } catch (const BoxStoreError&) {
        check(!decodable, "re-encoding a decoded entry was refused");
    }

    // The file half costs far more than the replay; it runs for one input in eight, picked by
    // the input's checksum so that a finding reproduces.
    if (frameChecksum(data, size) % 8 != 0) {
        return 0;
    }
    const std::string path = folder() + "/fuzz.box";
    FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "cannot write the data file");
    if (size > 0) {
        std::fwrite(data, 1, size, file);
    }
    std::fclose(file);
    try {
        BoxStore store(folder());
        auto box = store.openBox("fuzz");
        check(decodable, "BoxStore opened what replay refused");
        check(framesOf(box->toMap()) == entries, "BoxStore and replay disagree on the entries");
        check(box->deletedEntries() == deleted, "BoxStore and replay disagree on dead frames");
        FILE* after = std::fopen(path.c_str(), "rb");
        std::fseek(after, 0, SEEK_END);
        check(std::uint64_t(std::ftell(after)) == validLength, "file not cut to the good frames");
        std::fclose(after);
    } catch (const BoxStoreError&) {
        check(!decodable, "BoxStore refused what replay opened");
    }
    return 0;
}
