/*
 * Recognizes a picture's format from the bytes at its start. FormatSniffer() reads them once into
 * a padded view and walks a table in order, where a row needs its signature to match and, if it
 * has one, its test to pass. The tests serve formats that a fixed pattern does not settle: they
 * follow lengths found in the data, which may lead past the bytes read, and rely on the view to
 * accept such offsets.
 */
#include "filterkit/sniffer.h"

#include "codec/macpaint.h"
#include "codec/marks.h"
#include "codec/padded_view.h"
#include "codec/streams.h"

#include <algorithm>
#include <array>

namespace glancer {

namespace {

// Five MacPaint rows of plain literals fit even behind a 128-byte prefix and a 512-byte header:
// 640 + 5 * 73 = 1005.
constexpr size_t sniffedBytes = 1024;

/// Width and height.
bool hasTargaSize(const PaddedView& b)
{
    return b.u16(12) != 0 && b.u16(14) != 0;
}

bool isBinaryCgm(const PaddedView& b)
{
    struct Element {
        int classAndId;
        int length;
        int parameters;
    };
    constexpr int beginMetafile = 1, metafileVersion = 1 << 7 | 1;
    const auto elementAt = [&](int at) {
        // The low five bits of an element's first word are its length, and the rest its class and
        // id. A length of 31 says that the real one is in the next word, so the parameters start
        // two bytes later.
        const int length = b.be16(at) & 0x1F;
        return length == 0x1F ? Element{b.be16(at) >> 5, b.be16(at + 2) & 0x7FFF, at + 4}
                              : Element{b.be16(at) >> 5, length, at + 2};
    };

    const Element first = elementAt(0);
    if (first.classAndId != beginMetafile || first.length == 0)
        return false;
    const bool longName = b[first.parameters] == 255;
    const int nameLength = longName ? b.be16(first.parameters + 1) & 0x7FFF : b[first.parameters];
    const int nameEnd = first.parameters + (longName ? 3 : 1) + nameLength;
    // The name fills the element exactly, or with one zero byte after it. A long name has three
    // bytes before it and so fits neither sum; the next element decides.
    if (nameLength + 1 == first.length || (nameLength + 2 == first.length && b[nameEnd] == 0))
        return true;
    // For 0024 FF0001 41 1022 0001 the first element has four bytes from offset 2, so the second
    // is at 6. There 0x1022 >> 5 is 129, the metafile version, with length 2.
    const Element second = elementAt(first.parameters + first.length);
    return second.classAndId == metafileVersion && second.length != 0;
}

/// Five PackBits rows of exactly 72 bytes, which zero-filled data would also give.
bool isMacPaint(const PaddedView& b)
{
    using macpaint::rowBytes;
    constexpr int rowsTested = 5;

    std::array<uint8_t, macpaint::headerBytes> header{};
    std::ranges::copy(b.text(0, header.size()), header.begin());
    int at = macpaint::pixelPosition(header);
    bool onlyZeros = true;
    for (int row = 0; row < rowsTested; ++row) {
        int filled = 0;
        while (filled < rowBytes && at < b.size()) {
            const int control = b[at];
            // Zeros read as 72 literals of one byte each and would fill every row exactly, so only
            // this flag rejects them.
            onlyZeros = onlyZeros && b.be16(at) == 0;
            // B9 stands for a run of 257 - 185 = 72 bytes, a whole row. 80 counts as 129 and so
            // always overshoots.
            filled += control >= 0x80 ? 257 - control : control + 1;
            at += control >= 0x80 ? 2 : control + 2;
        }
        // A run may not cross into the next row, and data that stops early leaves the row short.
        if (filled != rowBytes)
            return false;
    }
    return !onlyZeros;
}

/// The first row whose signature matches, and whose test passes where it has one, names the format.
struct Recognition {
    std::string_view format;
    Signature signature;
    bool (*test)(const PaddedView&) = nullptr;
};

// Order decides where several rows could match. An empty signature leaves the decision to the
// test, and those rows come last.
constexpr Recognition recognitions[] = {
    {"bmp", "'BM'"},
    {"wmf", marks::wmfPlaceable},
    {"wmf", marks::after<"01|02", marks::wmfHeaderAfterType>},
    {"wg2", marks::then<marks::wordPerfect, "@9 16 02">},
    {"wpg", marks::then<marks::wordPerfect, "@9 16 01">},
    {"wpg", "0F 06 01 00|01"},
    {"siif", marks::siif},
    {"tiff", "'II'"},
    {"tiff", "'MM'"},
    {"dcx", marks::dcx},
    {"gif", "'GIF'"},
    {"sdw", marks::amiProDraw},
    {"jpeg", "FF D8 FF E0"},
    {"note", marks::notesBitmap},
    {"g31", marks::odaGroup3},
    {"g32", marks::odaGroup3TwoDimensional},
    {"g4", marks::odaGroup4},
    {"rbm", marks::odaRaw},
    {"pcx", "0A 00-05 01 01|04|08 @65 01|04"},
    {"targa", "@1 00|01 01-03|09-0B @16 08|0F|10|18|20", hasTargaSize},
    {"eps", marks::epsPreview},
    {"eps", "'%!PS-Adobe'"},
    {"sgif", marks::sgif},
    {"cgm", {}, isBinaryCgm},
    {"macpaint", {}, isMacPaint},
};

} // namespace

std::string_view FormatSniffer(IoObject& source)
{
    std::array<uint8_t, sniffedBytes> bytes{};
    size_t length = 0;
    if (const OpenedStream opened(source); opened)
        length = readFrom(source, bytes);

    const PaddedView head(ByteView(bytes).first(length));
    for (const Recognition& row : recognitions) {
        if (head.matches(row.signature) && (!row.test || row.test(head)))
            return row.format;
    }
    return "?";
}

} // namespace glancer
