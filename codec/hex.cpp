/*
 * Turns hexadecimal text into bytes through one table of digit values. One reader fills a given
 * number of bytes and skips other characters but NUL; the other takes all the input left and
 * accepts only white space besides digits.
 */
#include "codec/hex.h"

#include "platform/text.h"

#include <array>

namespace glancer {

namespace {

constexpr uint8_t noDigit = 0xFF;
constexpr auto values = [] {
    std::array<uint8_t, 256> table{};
    table.fill(noDigit);
    for (uint8_t value = 0; value < 16; ++value)
        table[uint8_t("0123456789abcdef"[value])] = table[uint8_t("0123456789ABCDEF"[value])] = value;
    return table;
}();

} // namespace

bool isHexDigit(uint8_t character)
{
    return values[character] != noDigit;
}

void readHexBytes(ByteReader& in, std::span<uint8_t> into)
{
    const auto nextDigit = [&] {
        for (;;) {
            const uint8_t character = in.u8();
            if (isHexDigit(character))
                return values[character];
            require(character != 0, "the image's data is not text");
        }
    };
    for (uint8_t& byte : into) {
        // Read in a statement of its own, because the operands of | have no set order and the two
        // digits could change places.
        const int high = nextDigit();
        byte = uint8_t(high << 4 | nextDigit());
    }
}

Bytes readHexText(ByteReader& in)
{
    Bytes bytes;
    // Holds noDigit while no first digit is waiting: "4a 6" gives the byte 0x4A, and the 6 stays
    // here unused.
    int high = noDigit;
    while (!in.atEnd()) {
        const uint8_t character = in.u8();
        if (!isHexDigit(character))
            require(isSpace(char(character)), "the picture is not hexadecimal text");
        else if (high == noDigit)
            high = values[character];
        else
            bytes.push_back(uint8_t(std::exchange(high, noDigit) << 4 | values[character]));
    }
    return bytes;
}

} // namespace glancer
