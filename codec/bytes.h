/*
 * Shares the byte types, the views that read text as bytes and back without copying, so that the
 * viewed storage must outlive them, and the rounding of lengths and pixel rows.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace glancer {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

enum class ByteOrder { Little, Big };

inline ByteView asBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

constexpr int64_t roundUp(int64_t value, int64_t multiple)
{
    // For values from zero up: 5 to a multiple of 2 gives 6 / 2 * 2 = 6.
    return (value + multiple - 1) / multiple * multiple;
}

/// The bytes that a row of pixels fills.
constexpr int64_t packedRowBytes(int64_t width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 7) / 8;
}

} // namespace glancer
