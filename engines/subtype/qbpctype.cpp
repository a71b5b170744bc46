/*
 * Finds the sub-type of a file by running a table of checks over it until one says yes.
 * DETECTEDTYPE opens the file, and detect moves the rows that suit the expected type to the front
 * and rewinds the reader for each check. The table's order matters, because some later checks
 * accept what an earlier one describes more exactly.
 */
#include "codec/marks.h"
#include "codec/streams.h"
#include "engines/subtype/checks.h"

#include <algorithm>

using namespace glancer;
using namespace glancer::subtype;

namespace {

using enum DetectedPictureType;
using Check = Finding(ByteReader&);

// The mark and the type are template arguments, so each instance has the plain signature that the
// table stores.
template <const marks::Mark& mark, Type type>
Finding checkMark(ByteReader& in)
{
    return finding(in.skipIf(marks::bytesOf<mark>), type);
}

// One value makes a range of a single type. A second range left out of a row is Unknown alone,
// which goesFirst rules out beforehand.
struct TypeRange {
    Type first = Unknown, last = first;
};

/// In the order in which a file of no known type is probed.
constexpr struct Row {
    const char* name;
    Check* check;
    TypeRange expected[2]; ///< the types for which it goes first
} rows[] = {
    {"ODAG4", checkMark<marks::odaGroup4, OdaGroup4>, {{OdaGroup4}}},
    {"ODAG31D", checkMark<marks::odaGroup3, OdaGroup3>, {{OdaGroup3}}},
    {"ODAG32D", checkMark<marks::odaGroup3TwoDimensional, OdaGroup3TwoDimensional>, {{OdaGroup3TwoDimensional}}},
    {"ODARAW", checkMark<marks::odaRaw, OdaRaw>, {{OdaRaw}}},
    {"WPG", checkWpg, {{Wpg, WpgDrawing}}},
    {"WPG2", checkWpg2, {{Wpg2, Wpg2Image}}},
    {"EPSWMF_GRP", checkEpsWithWmfPreview, {{Eps, EpsDrawing}}},
    {"EPS_IMG", checkEpsImage, {{Eps, EpsDrawing}}},
    {"EPS_GRP", checkEpsDrawing, {{Eps, EpsDrawing}}},
    {"TIFF", checkTiff, {{Tiff}}},
    {"GIF", checkGif, {{Gif}}},
    {"PCX", checkPcx, {{Pcx}}},
    {"G31D", checkGroup3, {{Group3}}},
    {"BMP_W3", checkWindowsBmp, {{Bmp, Os2Bmp}}},
    {"BMP_OS2", checkOs2Bmp, {{Bmp, Os2Bmp}}},
    {"CGM", checkCgm, {{Cgm}}},
    {"PICT_IMG", checkPictImage, {{Pict}, {PictImage, PictDrawing}}},
    {"PICT_GRP", checkPictDrawing, {{Pict}, {PictImage, PictDrawing}}},
    {"WMF", checkWmf, {{Wmf, PlaceableWmf}, {WmfImage, PlaceableWmfDrawing}}},
    {"NOTE_IMG", checkMark<marks::notesBitmap, NotesImage>, {{NotesImage, Wpg2Image}}},
    {"SDW", checkSdw, {{Sdw, SdwDrawing}}},
    {"MAC", checkMacPaint, {{MacPaint}}},
    {"XWPG", checkBareWpg, {{BareWpg, BareWpgDrawing}}},
    {"RTF", checkRtf, {{Rtf, RtfWmfDrawing}}},
    {"HG", checkHarvardGraphics, {{HarvardGraphics}}},
    {"SIIF", checkSiif, {{Siif}}},
    {"SGIF", checkSgif, {{Sgif}}},
};

bool goesFirst(const Row& row, Type expected)
{
    return expected != Unknown && std::ranges::any_of(row.expected, [&](TypeRange range) {
               return expected >= range.first && expected <= range.last;
           });
}

Type detect(ByteReader& in, Type expected)
{
    std::vector<Row> order(std::begin(rows), std::end(rows));
    // The partition has to be stable: EPS_GRP also accepts what EPS_IMG finds, so their order must
    // survive the move.
    const auto others =
        std::stable_partition(order.begin(), order.end(), [&](const Row& row) { return goesFirst(row, expected); });
    // No check covers this type, so the caller's word is returned without reading the file.
    if (others == order.begin() && expected != Unknown)
        return expected;

    const engine::Trace trace(traceVariable);
    for (const Row& row : order) {
        trace("checking type: {}\n", row.name);
        // The check before may have left the reader anywhere and in the other byte order.
        in.seek(0);
        in.setOrder(ByteOrder::Little);
        if (const Finding found = guarded(Finding(), [&] { return row.check(in); }))
            return *found;
    }
    // Nothing matched, so the caller's expectation stands, or Unknown when there was none.
    return expected;
}

} // namespace

// A file that cannot be opened gives Unknown even when a type was expected, unlike one that opens
// but matches nothing.
DetectedPictureType DETECTEDTYPE(const char* path, DetectedPictureType expected)
{
    return guarded(Unknown, [&] {
        FileStream file(path ? path : "");
        require(bool(file), "the file cannot be opened");
        ByteReader in(file);
        return detect(in, expected);
    });
}
