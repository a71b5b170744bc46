#pragma once

// Recognising a file by its first bytes: a view of them that reads as zero past their end, and a small language of
// signatures to match against it.

#include "codec/bytes.h"

#include <optional>

namespace glancer {

/// The bytes that may stand at one place: pairs of hexadecimal digits as in `00-05|FF`, or characters as in `[0-9QW]`.
using ByteSet = std::string_view;

/// What a stretch of a file must look like, in terms that are separated by blanks:
///
///     'GIF'    this text              ~'TABLE'    this text in any case
///     0A|0D    a byte of a ByteSet    [0-7]*3     three such bytes
///     @16      go on at offset 16     @-8         go on eight bytes before the end
///     >=512    there are at least 512 bytes
using Signature = std::string_view;

bool isIn(uint8_t byte, ByteSet set);

constexpr uint8_t leadingHexByte(std::string_view digits)
{
    const auto valueOf = [](char digit) { return digit <= '9' ? digit - '0' : digit - 'A' + 10; };
    return uint8_t(valueOf(digits[0]) * 16 + valueOf(digits[1]));
}

/// The byte that a signature begins with, where it leaves no choice.
constexpr std::optional<uint8_t> onlyFirstByte(Signature signature)
{
    // A loop and not find(): under the sanitizers, g++ cannot compare the pointer that find() returns with null at
    // compile time when the signature lies in an array that was joined from a mark.
    size_t blank = 0;
    while (blank < signature.size() && signature[blank] != ' ')
        ++blank;
    const std::string_view term = signature.substr(0, blank);
    if (term.starts_with('\''))
        return signature[1];
    if (term.size() == 2 && term[0] != '@')
        return leadingHexByte(term);
    return std::nullopt;
}

/// A view of a stretch of a file. Whatever lies outside it reads as zero, so a signature may look anywhere.
class PaddedView {
public:
    explicit PaddedView(ByteView bytes, ByteOrder order = ByteOrder::Little)
        : m_bytes(bytes)
        , m_order(order)
    {
    }
    explicit PaddedView(Bytes&&, ByteOrder = ByteOrder::Little) = delete;

    int size() const { return int(m_bytes.size()); }
    uint8_t operator[](int at) const { return at >= 0 && at < size() ? m_bytes[at] : 0; }
    int u16(int at) const { return int(number(at, 2, m_order)); }
    uint32_t u32(int at) const { return number(at, 4, m_order); }
    int be16(int at) const { return int(number(at, 2, ByteOrder::Big)); }

    /// Cut where the view ends.
    std::string_view text(int at = 0, size_t count = std::string_view::npos) const
    {
        return at >= 0 && at < size() ? asText(m_bytes).substr(at, count) : std::string_view();
    }
    /// The first comparison is for speed: the rules for text ask this of every byte.
    bool has(int at, std::string_view expected) const
    {
        return char((*this)[at]) == expected.front() && text(at).starts_with(expected);
    }
    /// The signature's offsets and lengths count from `base`.
    bool matches(Signature signature, int base = 0) const;
    /// The first place from `at` on whose byte is in the set, or is not; the size when there is none.
    int find(ByteSet set, int at) const;
    int skip(ByteSet set, int at) const;

private:
    uint32_t number(int at, int width, ByteOrder order) const;

    ByteView m_bytes;
    ByteOrder m_order;
};

} // namespace glancer
