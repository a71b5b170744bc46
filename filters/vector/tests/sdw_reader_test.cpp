/*
 * Feeds hand-built SDW files to the reader and compares the transcript with the expected lines.
 * Small helpers supply the pen, fill and point fields that several record types share, and sdwFile
 * wraps them in a page 1000 high. Heights in the file run downward and in the transcript upward,
 * so an expected y is 1000 minus the one in the record.
 */
#include "filters/vector/tests/drawings.h"
#include "filters/vector/tests/transcript.h"
#include "tests/support/pictures.h"
#include "tests/support/reader_cases.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

Transcript read(const Data& records)
{
    return transcribe("sdw", sdwFile(records));
}

// The second byte holds both arrowheads: the low four bits for the start of the line, the high
// four for its end. 0x21 puts head 1 at 500,500 and head 2 at 900,500.
Data pen(int arrows = 0)
{
    return u8(10, arrows, 1, 1, 2, 3);
}

Data fill(int edge = 0, int style = 5)
{
    return {u8(2, edge, 1, 2, 3, 0, 4, 5, 6), zeros(5), u8(style)};
}

Data line(int arrows = 0)
{
    return sdwRecord(2, {zeros(12), le16(500, 500, 900, 500), pen(arrows)});
}

Data triangle(const Data& field)
{
    return sdwRecord(5, {zeros(12), padded(field, 26), le16(0, 0, 9, 0, 0, 9)});
}

// Control points of a cubic curve. Both inner ones lie 800 above the feet, and such a curve rises
// to three quarters of that, hence the 600 in the expected extents.
const Data arch = le16(0, 1000, 0, 200, 800, 200, 800, 1000);

READER_CASES(SdwReader, DrawsEachShapeWithYUpward, "sdw")
{
    // Doubled end points make this curve a straight line from the right foot of the arch back to
    // the left.
    const Data lids = le16(800, 1000, 800, 1000, 0, 1000, 0, 1000);
    // The first case opens with a type 14 record that states 100 bytes but takes up 40; the line
    // is found only if the reader steps over those 40. The short type 4 record in the second case
    // has no points and must draw nothing.
    const std::pair<Data, const char*> shapes[] = {
        {{padded({u8(14, 0), le16(100)}, 40), sdwRecord(1, zeros(20)), line()}, "polyline 500,500 900,500"},
        {{sdwRecord(4, {zeros(12), pen(), zeros(7)}), sdwRecord(4, {zeros(12), pen(), zeros(3), le16(1, 2, 3, 4)})},
         "polyline 1,998 3,996"},
        {triangle(fill()), "polygon 0,1000 9,1000 0,991"},
        {sdwRecord(6, {zeros(20), padded(fill(), 24), arch}), "polygon 0,0 0,800 800,800 800,0"},
        {sdwRecord(8, {zeros(20), padded(fill(), 28), arch, lids, arch, lids}),
         "polygon curve from 0,0 within 0,0 800,600"},
        {sdwRecord(10, {zeros(20), padded(fill(), 24), arch, lids, lids, le16(0, 1000)}),
         "polygon curve from 0,0 within 0,0 800,600"},
        {sdwRecord(12, {zeros(28), u8(1, 0, 1, 2, 3, 0, 0), arch}), "polyline curve from 0,0 within 0,0 800,600"},
    };
    for (const auto& [records, figure] : shapes)
        expectFigures("sdw", sdwFile(records), Lines{figure});
    EXPECT_EQ(read({}).context.width, 10);
}

TEST(SdwReader, DecodesFills)
{
    EXPECT_EQ(read({triangle(fill(2, 2)), triangle(fill(5, 9)), triangle(fill(9, 13))}).only("fill"),
              (Lines{"fill 1 #999999 edge 3 2 #010203", "fill 6 #040506", "fill 0 #040506 edge 1 2 #010203"}));
}

TEST(SdwReader, DrawsArrowheads)
{
    EXPECT_EQ(read(line(0x21)).objects, (Lines{"pen 2 10 #010203", "polyline 500,500 900,500", "fill 1 #010203",
                                               "polyline 770,437 900,500 770,563", "polygon 631,564 500,500 631,436"}));
    // 0xA7 yields one figure only, since head 10 at the far end draws nothing.
    const std::pair<int, const char*> heads[] = {
        {4, "polygon 369,564 500,500 369,436"},
        {0xA7, "polyline 500,558 500,442"},
        {8, "polygon 558,558 558,443 442,442 442,557"},
        {0x90, "circle 900,500 58"},
    };
    for (const auto& [arrows, figure] : heads)
        EXPECT_EQ(read(line(arrows)).figures(), (Lines{"polyline 500,500 900,500", figure}));
}

TEST(SdwReader, ReadsTextAndBitmaps)
{
    // The angle of 900 is expected as 2700, because it turns the other way round in the
    // transcript. Of the style byte 0x45, bold and underline show in 101000.
    const Data text = sdwRecord(13, {zeros(12), le16(5, 100, 0, 0), padded("Arial", 32), u8(0x22), le16(-201),
                                     u8(1, 2, 3, 0, 0x45, 0, 0, 0), le16(900, 0), "words", zeros(2)});
    // The pixels are run-length coded: 2, 0x10 is a run of two pixels with the values 1 and 0, and
    // 0, 1 ends the bitmap.
    const Data bitmap =
        sdwRecord(18, {le16(0, 0, 20, 10), zeros(8), dibHeader(2, 1, 4, 2, 2), le32(0, 0xFF), u8(2, 0x10, 0, 1)});
    EXPECT_EQ(
        read({text, bitmap, line()}).objects,
        (Lines{"font #010203 121,201 align 1 1 angle 2700 Arial 101000 2 2 0", "text 5,900 words",
               "raster 0,990 20,1000 2,1 4 up #000000 #0000ff: 10", "pen 2 10 #010203", "polyline 500,500 900,500"}));
}

TEST(SdwReader, FailsOnDamage)
{
    EXPECT_EQ(transcribe("sdw", padded("SM\2\2", 22)).objects, Lines{"refused"});
    // A record length of 0, which is less than its own header; a polygon cut off before its fill;
    // and a bitmap of 16 bits a pixel.
    for (const Data& records :
         {padded(u8(1), 16), sdwRecord(5, zeros(12)), sdwRecord(18, {zeros(16), dibHeader(1, 1, 16), zeros(4)})})
        EXPECT_EQ(read(records).objects, Lines{"failed"});
}

TEST(VectorReaders, EachHasItsCases)
{
    expectCasesOfEvery(GLANCER_FOLDER_READERS);
}

} // namespace
} // namespace glancer::test
