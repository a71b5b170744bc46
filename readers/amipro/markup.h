#pragma once

// The lexical side of an Ami Pro file: numbers, escapes and codes in angle brackets.

#include "codec/lines.h"

#include <array>
#include <optional>

namespace glancer::amipro {

constexpr int endOfInput = -1;

/// The byte that many places ahead, or endOfInput.
int peekByte(ByteReader& in, int ahead = 0);

/// Moves past the ">" that closes the code or text that the reader stands in. False when the input ends first.
bool skipToClose(ByteReader& in);

/// Resolves a pair such as "*A". Nothing when the text does not begin with one.
std::optional<uint8_t> escapedByte(std::string_view text);
/// Takes such a pair in its brackets, "<*A>", off the front of the text.
std::optional<uint8_t> takeEscape(std::string_view& text);
std::string unescaped(std::string_view text);

/// Takes a number, and the blanks, tabs and commas before it, off the front of the text.
std::optional<int32_t> takeNumber(std::string_view& text);
/// Missing numbers are 0.
template <size_t Count>
std::array<int32_t, Count> numbersOf(std::string_view text)
{
    std::array<int32_t, Count> numbers{};
    for (int32_t& number : numbers)
        number = takeNumber(text).value_or(0);
    return numbers;
}

/// The nearest value that a word of the stream holds: one wild measure should not cost a person the document.
int16_t toWord(int64_t value);

} // namespace glancer::amipro
