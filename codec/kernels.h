#pragma once

// The loops that every byte of a large file goes through. Each comes in two versions that give the same result for
// every input: a plain one, a byte or a sample at a time, and a fast one, which takes wider steps (SSE2 where the
// compiler offers it, eight bytes in a machine word elsewhere) and leaves the rest to the plain loop. They are all
// here, and always inlined, so that a reader's loop over its lines holds them as it would its own.

#include "codec/bytes.h"
#include "codec/errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

// GLANCER_NO_SSE2 builds what a machine without SSE2 runs.
#if defined(__SSE2__) && defined(__x86_64__) && !defined(GLANCER_NO_SSE2)
#define GLANCER_SSE2_STEPS
#include <emmintrin.h>
#endif

namespace glancer {

enum class Kernel { Plain, Fast };

/// The offsets of ErrorsFromAbove repeat after this many samples: whole vectors of 16-bit lanes, and whole pixels of
/// one sample or of three.
constexpr size_t offsetPeriod = 24;

/// What a dithering adds to the samples of a row from the errors that the row above passed on.
struct ErrorsFromAbove {
    /// Of the errors passed on above the sample a step back, the sample itself and the sample a step on.
    std::array<uint16_t, 3> weights{};
    /// Added to each sample in turn.
    std::array<uint16_t, offsetPeriod> offsets{};
};

/// The fast versions' wide steps: each goes as far as it can, and tells how far that was. Inlined, as the kernels are.
namespace wide {

constexpr uint64_t everyByte = 0x0101010101010101, highBits = 0x8080808080808080;
constexpr bool littleEndian = std::endian::native == std::endian::little;

#ifdef GLANCER_SSE2_STEPS
[[gnu::always_inline]] inline __m128i load(const void* place)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(place));
}
#endif

/// Where the first CR, LF or NUL may stand, in steps of eight characters before the first LF.
[[gnu::always_inline]] inline size_t lineStop(std::string_view text)
{
    const size_t end = std::min(text.find('\n'), text.size());
    size_t at = 0;
    // Eight characters at a time, as long as none of them lies below 14 and so can be a CR or a NUL.
    for (uint64_t word; end - at >= 8; at += 8) {
        std::memcpy(&word, text.data() + at, 8);
        if ((word - everyByte * 14) & ~word & highBits)
            break;
    }
    return at;
}

/// The high bit of each byte that is 0x80 or above, below the blank or above the grave accent, and perhaps of some
/// later bytes too.
constexpr uint64_t outsideEncoding(uint64_t word)
{
    return (word | ((word - everyByte * ' ') & ~word) | (word + everyByte * (127 - '`'))) & highBits;
}

#ifdef GLANCER_SSE2_STEPS
/// Every bit of each of the sixteen characters at `place` that lies below the blank or above the grave accent. As
/// signed bytes, those of 0x80 and above lie below the blank too.
[[gnu::always_inline]] inline __m128i outsideEncoding(const char* place)
{
    const __m128i chunk = load(place);
    return _mm_or_si128(_mm_cmplt_epi8(chunk, _mm_set1_epi8(' ')), _mm_cmpgt_epi8(chunk, _mm_set1_epi8('`')));
}
#endif

/// Where the first character stands that no uuencoder writes, if wide steps find it; npos if they do not. `at` is
/// where they stopped.
[[gnu::always_inline]] inline size_t encodingEnd(std::string_view text, size_t& at)
{
#ifdef GLANCER_SSE2_STEPS
    for (; at + 16 <= text.size(); at += 16) {
        if (const int found = _mm_movemask_epi8(outsideEncoding(text.data() + at)))
            return at + size_t(std::countr_zero(unsigned(found)));
    }
#endif
    for (uint64_t word; at + 8 <= text.size(); at += 8) {
        std::memcpy(&word, text.data() + at, 8);
        // A borrow or a carry only runs to later bytes, so the first byte marked is one.
        if (const uint64_t found = outsideEncoding(word))
            return littleEndian ? at + size_t(std::countr_zero(found)) / 8 : text.npos;
    }
    return text.npos;
}

/// How far the text holds only encoding characters, or some way before the first other one.
[[gnu::always_inline]] inline size_t encodingOnly(std::string_view text)
{
#ifdef GLANCER_SSE2_STEPS
    // Sixteen characters at a time, the last sixteen over some of those before, and whether any of them was outside
    // only once at the end.
    constexpr size_t lanes = sizeof(__m128i);
    if (text.size() >= lanes) {
        __m128i outside = outsideEncoding(text.data() + text.size() - lanes);
        for (size_t at = 0; at + lanes < text.size(); at += lanes)
            outside = _mm_or_si128(outside, outsideEncoding(text.data() + at));
        return _mm_movemask_epi8(outside) ? 0 : text.size();
    }
#endif
    // Eight characters at a time, and whether any of them was outside only once at the end.
    uint64_t outside = 0;
    size_t at = 0;
    for (uint64_t word; at + 8 <= text.size(); at += 8) {
        std::memcpy(&word, text.data() + at, 8);
        outside |= outsideEncoding(word);
    }
    return outside ? 0 : at;
}

/// The twenty-four bits of two groups, which stand in the low bits of the word's halves, as six bytes that fill the
/// first six of eight at out.
[[gnu::always_inline]] inline void putTwoGroups(uint64_t groups, uint8_t* out)
{
    uint64_t bytes = ((groups & 0xFFFFFF) << 24 | groups >> 32) << 16;
    if constexpr (littleEndian)
        bytes = __builtin_bswap64(bytes);
    std::memcpy(out, &bytes, 8);
}

/// Two groups give six bytes, which fill the first six of eight at out.
[[gnu::always_inline]] inline void decodeTwoGroups(const char* in, uint8_t* out)
{
    uint64_t word;
    std::memcpy(&word, in, 8);
    if constexpr (!littleEndian)
        word = __builtin_bswap64(word);
    // Each byte its six bits, then each pair of bytes its twelve, then each group of four its twenty-four. Less the
    // blank is more the blank, in six bits; added to the low six bits, it carries nothing into the next byte.
    const uint64_t six = ((word & everyByte * 63) + everyByte * ' ') & everyByte * 63;
    constexpr uint64_t lowOfPairs = 0x003F003F003F003F, lowOfHalves = 0x0000FFFF0000FFFF;
    const uint64_t twelve = (six & lowOfPairs) << 6 | (six >> 8 & lowOfPairs);
    putTwoGroups((twelve & lowOfHalves) << 12 | (twelve >> 16 & lowOfHalves), out);
}

#ifdef GLANCER_SSE2_STEPS
/// Four groups give twelve bytes, which fill the first twelve of fourteen at out; as two groups do, in wider steps.
[[gnu::always_inline]] inline void decodeFourGroups(const char* in, uint8_t* out)
{
    const __m128i six = _mm_and_si128(_mm_sub_epi8(load(in), _mm_set1_epi8(' ')), _mm_set1_epi8(63));
    const __m128i twelve =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(six, _mm_set1_epi16(63)), 6), _mm_srli_epi16(six, 8));
    const __m128i groups =
        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(twelve, _mm_set1_epi32(0xFFFF)), 12), _mm_srli_epi32(twelve, 16));
    putTwoGroups(uint64_t(_mm_cvtsi128_si64(groups)), out);
    putTwoGroups(uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(groups, groups))), out + 6);
}
#endif

/// A group gives three bytes, which fill the first three of four at out; as two groups do, in half the width.
[[gnu::always_inline]] inline void decodeGroup(const char* in, uint8_t* out)
{
    uint32_t word;
    std::memcpy(&word, in, 4);
    if constexpr (!littleEndian)
        word = __builtin_bswap32(word);
    const uint32_t six = ((word & uint32_t(everyByte) * 63) + uint32_t(everyByte) * ' ') & uint32_t(everyByte) * 63;
    const uint32_t twelve = (six & 0x003F003F) << 6 | (six >> 8 & 0x003F003F);
    uint32_t bytes = ((twelve & 0xFFFF) << 12 | twelve >> 16) << 8;
    if constexpr (littleEndian)
        bytes = __builtin_bswap32(bytes);
    std::memcpy(out, &bytes, 4);
}

/// Decodes whole groups, four or two at a time and then the last one.
[[gnu::always_inline]] inline size_t decode(std::string_view text, uint8_t* out)
{
    const size_t whole = text.size() / 4 * 4;
    size_t at = 0;
#ifdef GLANCER_SSE2_STEPS
    for (; at + 16 <= whole; at += 16, out += 12)
        decodeFourGroups(text.data() + at, out);
#endif
    for (; at + 8 <= whole; at += 8, out += 6)
        decodeTwoGroups(text.data() + at, out);
    if (at < whole)
        decodeGroup(text.data() + at, out);
    return whole;
}

/// Copies whole pixels.
[[gnu::always_inline]] inline size_t swapRedAndBlue(ByteView from, std::span<uint8_t> to)
{
    const size_t end = from.size() / 3 * 3;
    size_t at = 0;
#ifdef GLANCER_SSE2_STEPS
    // Sixteen bytes at a time, each from two bytes on, from its own place or from two bytes back, as its place in its
    // pixel says; the places repeat after three times sixteen bytes. The first pixel and the last two bytes are left to
    // the loops below, since the bytes around them lie outside.
    constexpr size_t lanes = sizeof(__m128i), round = 3 * lanes, around = 2;
    if (end >= 3 + round + around) {
        static const auto masks = [] {
            std::array<std::array<std::array<uint8_t, lanes>, 3>, 3> table{}; // of a vector in the round, by component
            for (size_t vector = 0; vector < 3; ++vector)
                for (size_t lane = 0; lane < lanes; ++lane)
                    table[vector][(vector + lane) % 3][lane] = 0xFF;
            return table;
        }();
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        for (at = 3; at + round + around <= from.size(); at += round) {
#pragma GCC unroll 3
            for (size_t vector = 0; vector < 3; ++vector) {
                const uint8_t* const source = from.data() + at + vector * lanes;
                const auto& [red, green, blue] = masks[vector];
                const __m128i swapped =
                    _mm_or_si128(_mm_or_si128(_mm_and_si128(load(source + around), load(red.data())),
                                              _mm_and_si128(load(source), load(green.data()))),
                                 _mm_and_si128(load(source - around), load(blue.data())));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to.data() + at + vector * lanes), swapped);
            }
        }
    }
#endif
    if constexpr (littleEndian) {
        // A pixel and the next byte at a time, which the next pixel overwrites: blue, green, red and x, as a number
        // with its bytes reversed and shifted down, become red, green, blue and 0.
        for (; at + 4 <= end; at += 3) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, from.data() + at, 4);
            pixel = __builtin_bswap32(pixel) >> 8;
            std::memcpy(to.data() + at, &pixel, 4);
        }
    }
    return at;
}

#ifdef GLANCER_SSE2_STEPS
/// In whole periods of the offsets.
[[gnu::always_inline]] inline size_t addErrorsFromAbove(const uint8_t* __restrict samples,
                                                        const uint16_t* __restrict errors, int step,
                                                        const ErrorsFromAbove& spread, uint16_t* __restrict sums,
                                                        size_t count)
{
    // The compiler does not vectorize at our level of optimization.
    constexpr size_t lanes = sizeof(__m128i) / sizeof(uint16_t);
    static_assert(offsetPeriod % lanes == 0);
    const __m128i before = _mm_set1_epi16(int16_t(spread.weights[0]));
    const __m128i at = _mm_set1_epi16(int16_t(spread.weights[1]));
    const __m128i after = _mm_set1_epi16(int16_t(spread.weights[2]));
    size_t i = 0;
    for (; i + offsetPeriod <= count; i += offsetPeriod) {
#pragma GCC unroll 3
        for (size_t lane = 0; lane < offsetPeriod; lane += lanes) {
            const uint16_t* const near = errors + i + lane;
            const __m128i sample = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + i + lane)), _mm_setzero_si128());
            const __m128i weighed = _mm_add_epi16(
                _mm_add_epi16(_mm_mullo_epi16(load(near - step), before), _mm_mullo_epi16(load(near), at)),
                _mm_mullo_epi16(load(near + step), after));
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(sums + i + lane),
                _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(sample, 4), load(&spread.offsets[lane])), weighed));
        }
    }
    return i;
}
#else
/// A word holds too few sums to be worth it.
[[gnu::always_inline]] inline size_t addErrorsFromAbove(const uint8_t*, const uint16_t*, int, const ErrorsFromAbove&,
                                                        uint16_t*, size_t)
{
    return 0;
}
#endif

} // namespace wide

/// The first CR, LF or NUL of the text; npos when there is none.
template <Kernel kind = Kernel::Fast>
[[gnu::always_inline]] inline size_t lineStop(std::string_view text)
{
    for (size_t at = kind == Kernel::Fast ? wide::lineStop(text) : 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n' || text[at] == '\0')
            return at;
    }
    return text.npos;
}

/// Whether a uuencoder writes the character.
constexpr bool isUuCharacter(char c)
{
    return uint8_t(c) >= ' ' && uint8_t(c) <= '`';
}

/// Where the first character stands that no uuencoder writes, one below the blank or above the grave accent; npos
/// when there is none.
template <Kernel kind = Kernel::Fast>
[[gnu::always_inline]] inline size_t uuEncodingEnd(std::string_view text)
{
    size_t at = 0;
    if constexpr (kind == Kernel::Fast) {
        if (const size_t found = wide::encodingEnd(text, at); found != text.npos)
            return found;
    }
    for (; at < text.size(); ++at) {
        if (!isUuCharacter(text[at]))
            return at;
    }
    return text.npos;
}

/// Whether every character lies between the blank and the grave accent.
template <Kernel kind = Kernel::Fast>
[[gnu::always_inline]] inline bool isUuEncoding(std::string_view text)
{
    for (size_t at = kind == Kernel::Fast ? wide::encodingOnly(text) : 0; at < text.size(); ++at) {
        if (!isUuCharacter(text[at]))
            return false;
    }
    return true;
}

/// Each whole group of four characters gives three bytes; each character stands for its six bits above the blank's,
/// so that the blank and the grave accent both stand for 0. May write two bytes beyond the groups' bytes. Tells how
/// many characters the groups hold.
template <Kernel kind = Kernel::Fast>
[[gnu::always_inline]] inline size_t decodeUuGroups(std::string_view text, uint8_t* out)
{
    const size_t whole = text.size() / 4 * 4;
    size_t at = kind == Kernel::Fast ? wide::decode(text, out) : 0;
    for (out += at / 4 * 3; at < whole; at += 4, out += 3) {
        const auto bits = [&](size_t i) { return uint32_t(uint8_t(text[at + i] - ' ') & 63); };
        const uint32_t value = bits(0) << 18 | bits(1) << 12 | bits(2) << 6 | bits(3);
        out[0] = uint8_t(value >> 16);
        out[1] = uint8_t(value >> 8);
        out[2] = uint8_t(value);
    }
    return whole;
}

/// Copies pixels of three bytes, turning the first and third of each round. `to` takes as many bytes as `from` has.
template <Kernel kind = Kernel::Fast>
[[gnu::always_inline]] inline void copySwappingRedAndBlue(ByteView from, std::span<uint8_t> to)
{
    const size_t end = from.size() / 3 * 3;
    for (size_t at = kind == Kernel::Fast ? wide::swapRedAndBlue(from, to) : 0; at < end; at += 3) {
        to[at] = from[at + 2];
        to[at + 1] = from[at + 1];
        to[at + 2] = from[at];
    }
    std::copy(from.begin() + ptrdiff_t(end), from.end(), to.begin() + ptrdiff_t(end));
}

/// Each sum is, in 16-bit numbers that wrap, 16 times its sample, plus its offset, plus the errors around it times
/// their weights. `errors` holds a step's more at either end, so that the samples at the ends have their neighbours.
template <Kernel kind = Kernel::Fast>
[[gnu::always_inline]] inline void addErrorsFromAbove(ByteView samples, std::span<const uint16_t> errors, int step,
                                                      const ErrorsFromAbove& spread, std::span<uint16_t> sums)
{
    const size_t count = samples.size(), margin = size_t(std::abs(step));
    require(errors.size() == count + 2 * margin && sums.size() == count, "the rows of a dithering differ in size");
    const uint16_t* __restrict const near = errors.data() + margin;
    const uint8_t* __restrict const given = samples.data();
    uint16_t* __restrict const out = sums.data();
    size_t i = kind == Kernel::Fast ? wide::addErrorsFromAbove(given, near, step, spread, out, count) : 0;
    for (const auto& [before, at, after] = spread.weights; i < count; ++i) {
        const uint16_t* const around = near + i;
        out[i] = uint16_t(given[i] * 16u + spread.offsets[i % offsetPeriod] + before * uint32_t(around[-step])
                          + at * uint32_t(around[0]) + after * uint32_t(around[step]));
    }
}

} // namespace glancer

#undef GLANCER_SSE2_STEPS
