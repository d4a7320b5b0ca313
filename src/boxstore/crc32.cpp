#include "crc32.h"

#include <zlib.h>

#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BOXSTORE_CRC32_FOLDING 1
#endif

namespace boxstore {

namespace {

// zlib's crc32 over any length; `crc` is zlib's (inverted) value.
std::uint32_t zlibUpdate(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    uLong value = crc;
    while (size > 0) {
        const uInt chunk =
            size > std::numeric_limits<uInt>::max() ? std::numeric_limits<uInt>::max() : uInt(size);
        value = crc32(value, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(value);
}

#ifdef BOXSTORE_CRC32_FOLDING

#define BOXSTORE_FOLD_TARGET __attribute__((target("pclmul,sse4.1")))

BOXSTORE_FOLD_TARGET inline __m128i load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// acc * x^128 mod P, plus next (k3k4: the constants for 128 bits).
BOXSTORE_FOLD_TARGET inline __m128i foldInto(__m128i acc, __m128i next, __m128i k3k4) {
    const __m128i lo = _mm_clmulepi64_si128(acc, k3k4, 0x00);
    const __m128i hi = _mm_clmulepi64_si128(acc, k3k4, 0x11);
    return _mm_xor_si128(_mm_xor_si128(hi, next), lo);
}

// Folds 64 bytes at a time, then 16, then reduces to 32 bits (Gopal et al., "Fast CRC
// Computation for Generic Polynomials Using PCLMULQDQ Instruction", bit-reflected constants).
// `size` is at least 64 and a multiple of 16; `crc` is the un-inverted register.
BOXSTORE_FOLD_TARGET std::uint32_t fold(const std::uint8_t* buf, std::size_t size,
                                        std::uint32_t crc) {
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5k0 = _mm_set_epi64x(0x0000000000, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);

    __m128i x1 = _mm_xor_si128(load(buf), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(buf + 16);
    __m128i x3 = load(buf + 32);
    __m128i x4 = load(buf + 48);
    buf += 64;
    size -= 64;

    while (size >= 64) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, k1k2, 0x00);
        const __m128i x6 = _mm_clmulepi64_si128(x2, k1k2, 0x00);
        const __m128i x7 = _mm_clmulepi64_si128(x3, k1k2, 0x00);
        const __m128i x8 = _mm_clmulepi64_si128(x4, k1k2, 0x00);
        x1 = _mm_clmulepi64_si128(x1, k1k2, 0x11);
        x2 = _mm_clmulepi64_si128(x2, k1k2, 0x11);
        x3 = _mm_clmulepi64_si128(x3, k1k2, 0x11);
        x4 = _mm_clmulepi64_si128(x4, k1k2, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x5), load(buf));
        x2 = _mm_xor_si128(_mm_xor_si128(x2, x6), load(buf + 16));
        x3 = _mm_xor_si128(_mm_xor_si128(x3, x7), load(buf + 32));
        x4 = _mm_xor_si128(_mm_xor_si128(x4, x8), load(buf + 48));
        buf += 64;
        size -= 64;
    }

    x1 = foldInto(x1, x2, k3k4);
    x1 = foldInto(x1, x3, k3k4);
    x1 = foldInto(x1, x4, k3k4);
    while (size >= 16) {
        x1 = foldInto(x1, load(buf), k3k4);
        buf += 16;
        size -= 16;
    }

    // 128 bits to 64.
    const __m128i mask32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x2 = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, mask32);
    x1 = _mm_clmulepi64_si128(x1, k5k0, 0x00);
    x1 = _mm_xor_si128(x1, x2);

    // Barrett reduction to 32 bits.
    x2 = _mm_and_si128(x1, mask32);
    x2 = _mm_clmulepi64_si128(x2, poly, 0x10);
    x2 = _mm_and_si128(x2, mask32);
    x2 = _mm_clmulepi64_si128(x2, poly, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

bool detectFolding() {
    __builtin_cpu_init();  // may run before the runtime's own initialisation
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

#else

bool detectFolding() {
    return false;
}

#endif

}  // namespace

bool crc32IsFolded() {
    static const bool folded = detectFolding();
    return folded;
}

std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0;
#ifdef BOXSTORE_CRC32_FOLDING
    if (size >= 64 && crc32IsFolded()) {
        const std::size_t folded = size & ~std::size_t{15};
        crc = ~fold(data, folded, ~std::uint32_t{0});
        data += folded;
        size -= folded;
    }
#endif
    return zlibUpdate(crc, data, size);
}

}  // namespace boxstore
