/*
 * Maps text of one byte per character to Unicode by table, and tells whether a text could already
 * be UTF-8. toUtf8() sends each byte through toUnicode(), except for plain ASCII outside the
 * Symbol set, which it copies whole. looksLikeUtf8() uses no table and looks only at the pattern
 * of the bytes.
 */
#include "codec/charsets.h"

#include <algorithm>
#include <bit>

namespace glancer {

namespace {

// Both sets agree with ASCII below 0x80, and Windows-1252 with Latin-1 from 0xA0.
constexpr char16_t ansiFrom80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The order is the mapping, as the index is the byte less 0x80: 0x81 gives U+00FC.
constexpr char16_t oemFrom80[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// One UTF-16 unit for each byte from 0x20 to 0x7F, so a character added or dropped would shift all
// that follow. Byte 0x61 finds α at index 65.
constexpr char16_t symbolFrom20[] = u" !∀#∃%&∋()∗+,−./0123456789:;<=>?"
                                    u"≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_"
                                    u"‾αβχδεφγηιϕκλμνοπθρστυϖωξψζ{|}∼ ";

// Its first character stands for 0xA0, as the set has no entries here for 0x80 to 0x9F.
constexpr char16_t symbolFromA0[] = u"€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…⏐⎯↵"
                                    u"ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓"
                                    u"◊⟨®©™∑⎛⎜⎝⎡⎢⎣⎧⎨⎩⎪ ⟩∫⌠⎮⌡⎞⎟⎠⎤⎥⎦⎫⎬⎭ ";

} // namespace

char16_t toUnicode(uint8_t byte, Charset charset)
{
    // The remainder leaves out 0x00 to 0x1F and 0x80 to 0x9F, which would index before the start
    // of either table. Those bytes go on to the rules below, even in the Symbol set.
    if (charset == Charset::Symbol && byte % 0x80 >= 0x20)
        return byte < 0x80 ? symbolFrom20[byte - 0x20] : symbolFromA0[byte - 0xA0];
    if (byte < 0x80)
        return byte;
    if (charset == Charset::Oem)
        return oemFrom80[byte - 0x80];
    return byte < 0xA0 ? ansiFrom80[byte - 0x80] : byte;
}

std::string toUtf8(std::string_view text, Charset charset)
{
    // Most texts are ASCII, which the Windows and DOS sets leave as it is, and which is UTF-8 already.
    if (charset != Charset::Symbol && std::ranges::all_of(text, [](char byte) { return uint8_t(byte) < 0x80; }))
        return std::string(text);
    // Six bits under the prefix 10. With it, U+20AC becomes E2 82 AC; three bytes are enough for
    // any entry of the tables.
    const auto continuation = [](unsigned bits) { return char(0x80 | (bits & 0x3F)); };
    std::string result;
    result.reserve(text.size());
    for (const char byte : text) {
        const char16_t code = toUnicode(uint8_t(byte), charset);
        if (code < 0x80)
            result += byte;
        else if (code < 0x800)
            result += {char(0xC0 | code >> 6), continuation(code)};
        else
            result += {char(0xE0 | code >> 12), continuation(code >> 6), continuation(code)};
    }
    return result;
}

// Plain ASCII and empty text pass too, so true does not rule out another character set.
bool looksLikeUtf8(std::string_view text)
{
    int awaited = 0;
    for (const char byte : text) {
        const int leadingOnes = std::countl_one(uint8_t(byte));
        // The count of leading one bits gives a byte's role: 0 is ASCII, 1 continues a character,
        // 2 to 4 begin one of that many bytes. A continuation must come exactly when one is
        // awaited, so E9 followed by a space fails.
        if ((leadingOnes == 1) != (awaited > 0) || leadingOnes > 4)
            return false;
        // Inside a character this counts down, and otherwise it starts from the lead byte: C3 A9
        // goes from 1 to 0. The floor of 1 keeps ASCII at 0.
        awaited = std::max(awaited > 0 ? awaited : leadingOnes, 1) - 1;
    }
    // A text that ends in the middle of a character fails.
    return awaited == 0;
}

} // namespace glancer
