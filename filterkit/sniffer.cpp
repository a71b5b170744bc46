#include "filterkit/sniffer.h"

#include "codec/macpaint.h"
#include "codec/streams.h"

#include <algorithm>
#include <array>

namespace glancer {

namespace {

using namespace std::string_view_literals;

/// The start of the file. Whatever lies beyond it reads as zero.
class Head {
public:
    explicit Head(IoObject& source)
    {
        if (openStream(source))
            m_length = readFrom(source, m_bytes);
        closeStream(source);
    }

    ByteView padded() const { return m_bytes; }
    size_t length() const { return m_length; }
    uint8_t operator[](size_t at) const { return at < m_length ? m_bytes[at] : 0; }
    int bigWord(size_t at) const { return (*this)[at] << 8 | (*this)[at + 1]; }
    bool isOneOf(size_t at, std::initializer_list<int> values) const { return std::ranges::count(values, (*this)[at]); }
    bool startsWith(std::string_view magic) const { return asText(m_bytes).starts_with(magic); }

private:
    static constexpr size_t sniffedBytes = 1024;

    std::array<uint8_t, sniffedBytes> m_bytes{};
    size_t m_length = 0;
};

bool isPlainMetafile(const Head& b)
{
    return b.isOneOf(0, {1, 2}) && b[1] == 0 && b[2] == 9 && b[3] == 0 && b[4] == 0 && b.isOneOf(5, {1, 3});
}

template <int version>
bool isWpgVersion(const Head& b)
{
    return b[9] == 0x16 && b[10] == version;
}

bool isPcx(const Head& b)
{
    return b[1] <= 5 && b[2] == 1 && b.isOneOf(3, {1, 4, 8}) && b.isOneOf(65, {1, 4});
}

bool isTarga(const Head& b)
{
    return b.isOneOf(1, {0, 1}) && b.isOneOf(2, {1, 2, 3, 9, 10, 11}) && b.isOneOf(16, {8, 15, 16, 24, 32})
           && b.bigWord(12) != 0 && b.bigWord(14) != 0;
}

bool isBinaryCgm(const Head& b)
{
    struct Element {
        int classAndId;
        size_t length;
        size_t parameters;
    };
    constexpr int beginMetafile = 1, metafileVersion = 1 << 7 | 1;
    const auto elementAt = [&](size_t at) {
        const size_t length = b.bigWord(at) & 0x1F;
        return length == 0x1F ? Element{b.bigWord(at) >> 5, size_t(b.bigWord(at + 2) & 0x7FFF), at + 4}
                              : Element{b.bigWord(at) >> 5, length, at + 2};
    };

    const Element first = elementAt(0);
    if (first.classAndId != beginMetafile || first.length == 0)
        return false;
    const bool longName = b[first.parameters] == 255;
    const size_t nameLength = longName ? b.bigWord(first.parameters + 1) & 0x7FFF : b[first.parameters];
    const size_t nameEnd = first.parameters + (longName ? 3 : 1) + nameLength;
    if (nameLength + 1 == first.length || (nameLength + 2 == first.length && b[nameEnd] == 0))
        return true;
    const Element second = elementAt(first.parameters + first.length);
    return second.classAndId == metafileVersion && second.length != 0;
}

/// Five PackBits rows of exactly 72 bytes, which zero-filled data would also give.
bool isMacPaint(const Head& b)
{
    using macpaint::rowBytes;
    constexpr int rowsTested = 5;

    size_t at = macpaint::pixelPosition(b.padded());
    bool onlyZeros = true;
    for (int row = 0; row < rowsTested; ++row) {
        int filled = 0;
        while (filled < rowBytes && at < b.length()) {
            const int control = b[at];
            onlyZeros = onlyZeros && b.bigWord(at) == 0;
            filled += control >= 0x80 ? 257 - control : control + 1;
            at += control >= 0x80 ? 2 : control + 2;
        }
        if (filled != rowBytes)
            return false;
    }
    return !onlyZeros;
}

struct Signature {
    std::string_view format;
    std::string_view magic;
    bool (*test)(const Head&) = nullptr;
};

constexpr Signature signatures[] = {
    {"bmp", "BM"},
    {"wmf", "\xD7\xCD\xC6\x9A"},
    {"wmf", {}, isPlainMetafile},
    {"wg2", "\xFFWPC", isWpgVersion<2>},
    {"wpg", "\xFFWPC", isWpgVersion<1>},
    {"wpg", "\x0F\x06\x01\x00"sv},
    {"wpg", "\x0F\x06\x01\x01"},
    {"siif", "SIIF VERSION"},
    {"tiff", "II"},
    {"tiff", "MM"},
    {"dcx", "\xB1\x68\xDE\x3A"},
    {"gif", "GIF"},
    {"sdw", "SM\x02\x01"},
    {"jpeg", "\xFF\xD8\xFF\xE0"},
    {"note", "\xBC\xAF\xCF\xDD\xDD\xCF\xAF\xBC"},
    {"g31", "\xBC\xBA\xDA\xED\xED\xDA\xBA\xBC"},
    {"g32", "\xBC\xAB\xAD\xED\xED\xAD\xAB\xBC"},
    {"g4", "\xDC\xCF\xEF\xFD\xFD\xEF\xCF\xDC"},
    {"rbm", "\xCC\xBF\xDF\xED\xED\xDF\xBF\xCC"},
    {"pcx", "\x0A", isPcx},
    {"targa", {}, isTarga},
    {"eps", "\xC5\xD0\xD3\xC6"},
    {"eps", "%!PS-Adobe"},
    {"sgif", "SGIF VERSION"},
    {"cgm", {}, isBinaryCgm},
    {"macpaint", {}, isMacPaint},
};

} // namespace

std::string_view FormatSniffer(IoObject& source)
{
    const Head head(source);
    for (const Signature& signature : signatures) {
        if (head.startsWith(signature.magic) && (!signature.test || signature.test(head)))
            return signature.format;
    }
    return "?";
}

} // namespace glancer
