#include "readers/amipro/markup.h"

#include "platform/text.h"

#include <algorithm>

namespace glancer::amipro {

int peekByte(ByteReader& in, int ahead)
{
    const ByteView next = in.peek(ahead + 1);
    return std::ssize(next) > ahead ? next[ahead] : endOfInput;
}

bool skipToClose(ByteReader& in)
{
    int64_t depth = 1;
    while (depth > 0 && !in.atEnd()) {
        const uint8_t c = in.u8();
        if (c == '>') {
            --depth;
        } else if (c == '<' && !in.skipIf("<")) {
            ++depth;
            // The second byte of an escape may itself be a bracket.
            if (escapedByte(asText(in.peek(2))))
                in.skip(2);
        }
    }
    return depth == 0;
}

std::optional<uint8_t> escapedByte(std::string_view text)
{
    if (text.size() < 2)
        return {};
    switch (text[0]) {
    case '*':
        return uint8_t(text[1] - 32);
    case '/':
        return uint8_t(text[1] + 64);
    case '\\':
        return uint8_t(text[1] + 128);
    default:
        return {};
    }
}

std::optional<uint8_t> takeEscape(std::string_view& text)
{
    const auto byte = text.starts_with('<') ? escapedByte(text.substr(1)) : std::nullopt;
    if (byte)
        text.remove_prefix(std::min(text.find('>', 3), text.size() - 1) + 1);
    return byte;
}

std::string unescaped(std::string_view text)
{
    std::string result;
    while (!text.empty()) {
        if (const auto byte = takeEscape(text)) {
            result += char(*byte);
        } else {
            result += text.front();
            text.remove_prefix(text.starts_with("<<") ? 2 : 1);
        }
    }
    return result;
}

std::optional<int32_t> takeNumber(std::string_view& text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t,"), text.size()));
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative);
    if (text.empty() || !isDigit(text.front()))
        return {};
    // Flags and colours use all 32 bits, so this wraps.
    uint32_t value = 0;
    for (; !text.empty() && isDigit(text.front()); text.remove_prefix(1))
        value = value * 10 + uint32_t(text.front() - '0');
    return int32_t(negative ? -value : value);
}

int16_t toWord(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

} // namespace glancer::amipro
