#pragma once

// Cell text bytes on their way into the pool. Internal to the readers.

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "sheets/cell_store.h"

namespace sheets {

inline bool isAscii(const char* data, std::size_t size) {
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        seen |= word;
    }
    for (; i < size; ++i) seen |= static_cast<unsigned char>(data[i]);
    return (seen & 0x8080808080808080ull) == 0;
}

// UTF-8 to UTF-16 with malformed sequences as replacement characters; unlike
// QString::fromUtf8 a leading U+FEFF is kept, as it is a character of the cell.
inline QString decodeUtf8(std::string_view utf8) {
    // Stateless: a sequence cut by the end is replaced, not kept back for more input.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

// Adds UTF-8 text to the pool as it is when it is well formed, else with its malformed
// sequences replaced.
inline std::uint32_t addUtf8(TextPool& pool, std::string_view utf8) {
    const QByteArrayView bytes(utf8.data(), qsizetype(utf8.size()));
    if (isAscii(utf8.data(), utf8.size()) || bytes.isValidUtf8()) {
        return pool.add(bytes);
    }
    return pool.add(QByteArrayView(decodeUtf8(utf8).toUtf8()));
}

}  // namespace sheets
