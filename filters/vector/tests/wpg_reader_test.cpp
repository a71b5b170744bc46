/*
 * Checks the reading of WPG records by turning small hand-made files into transcripts and
 * comparing their lines. boxedText and the two ready figures supply records that several cases
 * share, and read adds the rest of the file around them. The default colors come out ahead of the
 * first attributes, so the position of a line in the transcript matters to the tests that pick
 * one.
 */
#include "filters/vector/tests/drawings.h"
#include "filters/vector/tests/transcript.h"
#include "tests/support/reader_cases.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using wpg::Record;
constexpr auto record = wpgRecord;

Transcript read(const Data& records)
{
    return transcribe("wpg", wpgFile(records));
}

// The text lands in the middle of the box, at 50,25, turned by 90 degrees. With a replacement of 1
// it is left out, and the next plain text record is drawn in its place instead of at its own
// position.
Data boxedText(int replacement, const Data& text)
{
    return record(Record::FormattedText, {le32(replacement), le16(90, 0, 0, 0, 100, 50), zeros(5), text});
}

const Data stroke = record(Record::Line, le16(1, 2, 3, 4));
const Data box = record(Record::Rectangle, le16(1, 2, 10, 20));

TEST(WpgReader, NeedsNeitherPrefixNorEndButRefusesEncryption)
{
    // The last record is cut off after its type byte, which ends the picture without failing it.
    // At 1200 units an inch, 2400 by 600 give 2 by 0.5.
    const Transcript bare =
        transcribe("wpg", Data{record(Record::Start, le16(1, 2400, 600)), stroke, u8(Record::Line)});
    EXPECT_EQ(bare.objects, (Lines{"colors 0 256 #000000", "pen 1 1 #000000", "polyline 1,2 3,4"}));
    EXPECT_EQ(std::pair(bare.context.width, bare.context.height), std::pair(2.0, 0.5));

    Data encrypted = wpgFile(stroke);
    encrypted[12] = 1;
    EXPECT_EQ(transcribe("wpg", encrypted).objects, Lines{"refused"});
    // The polygon announces 500 points and holds one.
    EXPECT_EQ(read(record(Record::Polygon, le16(500, 1, 2))).objects, Lines{"failed"});
}

READER_CASES(WpgReader, DrawsEachShape, "wpg")
{
    // The polygon uses the long form of a length: 0xFF, a word with its top bit set, then the low
    // word, here 14 bytes for seven words. A radius of 0 is raised to 1. Arc angles count from the
    // turned axis: with a turn of 30, the angles 330 and 60 lie at 360 and 90 degrees, hence 70,50
    // and 50,70. A function that claims more bytes than are left drops its whole text.
    const std::pair<Data, const char*> shapes[] = {
        {record(Record::Polymarker, le16(1, 5, 6)), "markers 5,6"},
        {{u8(Record::Polygon, 0xFF), le16(0x8000, 14, 3, 1, 2, 3, 4, 5, 6)}, "polygon 1,2 3,4 5,6"},
        {box, "rectangle 1,2 11,22"},
        {record(Record::Ellipse, le16(50, 50, 0, 1, 0, 0, 360, 0)), "circle 50,50 1"},
        {record(Record::Ellipse, le16(50, 50, 20, 10, 270, 0, 0, 0)), "ellipse 50,50 50,70 60,50"},
        {record(Record::Ellipse, le16(50, 50, 20, 20, 30, 330, 60, 0)), "arc 50,50 70,50 50,70 radius 20"},
        {record(Record::Ellipse, le16(50, 50, 20, 10, 0, 0, 90, 1)), "pie 50,50 70,50 50,60 from 70,50 to 50,70"},
        {record(Record::Ellipse, le16(50, 50, 20, 20, 0, 0, 90, 2)), "chord 50,50 70,50 50,70 radius 20"},
        {{record(Record::CurvedPolyline, le16(1, 0, 0)),
          record(Record::CurvedPolyline, le16(0, 0, 4, 0, 0, 0, 800, 800, 800, 800, 0))},
         "polyline curve from 0,0 within 0,0 800,600"},
        {record(Record::Text, {le16(9, 1, 2), "abc"}), "text 1,2 abc"},
        {{boxedText(1, "lost"), record(Record::Text, {le16(1, 1, 2), "a"})}, "text 50,25 a"},
        {{boxedText(0, {"lost", u8(0xD4, 0, 90, 0)}),
          boxedText(0, {"a", u8(0xC3, 'x', 0xC3, 0xC9, 'x', 0xC9, 0x0A), "b"})},
         "text 50,25 ab"},
    };
    for (const auto& [records, figure] : shapes)
        expectFigures("wpg", wpgFile(records), Lines{figure});
}

TEST(WpgReader, FollowsTheAttributes)
{
    // The width of 0 becomes 0.6 of the height, 30 for 50, and the angle of 45 is reported in
    // tenths of a degree.
    const Data font = record(Record::TextAttributes, {le16(0, 50), zeros(10), le16(4432), u8(0, 2, 3, 7), le16(45)});
    const std::pair<Data, const char*> cases[] = {
        {{record(Record::LineAttributes, u8(8, 3, 9, 0)), record(Record::FillAttributes, u8(100, 4)), box},
         "fill 10 #040000 pattern 50 edge 6 9 #030000 even-odd"},
        {{record(Record::LineAttributes, u8(0, 3, 9, 0)), record(Record::FillAttributes, u8(255, 4)), box},
         "fill 1 #040000 even-odd"},
        {{record(Record::MarkerAttributes, u8(9, 2, 30, 0)), record(Record::Polymarker, le16(0))},
         "marker 5 30 #020000"},
        {{font, record(Record::Text, le16(0, 0, 0))}, "font #070000 30,50 align 2 5 angle 450 Helvetica 000000 2 2 1"},
        {boxedText(0, u8(0xD1, 1, 7, 0, 0, 0, 0, 12, 0, 1, 0xD1, 0xD1, 2, 4, 0, 0, 5, 2, 0xD1)),
         "font #050000 12,20 align 3 3 angle 900 Courier 000000 3 1 1"},
    };
    // Index 0 holds the default colors. at() throws where the attribute line is absent, so the
    // test fails instead of reading past the end.
    for (const auto& [records, attributes] : cases)
        EXPECT_EQ(read(records).objects.at(1), attributes);
}

TEST(WpgReader, DeliversBitmaps)
{
    const Data colors = record(Record::ColorMap, {le16(0, 2), u8(255, 0, 0, 0, 255, 0)});
    // 0x82, 7 writes two sevens, 1, 8 one literal 8, and 0, 2 repeats that row twice more. 0x80, 9
    // writes ff bytes, cut at the three that still fit.
    const Data rows = u8(0x82, 7, 1, 8, 0, 2, 0x80, 9);
    // The placed bitmap announces two rows but holds one, and that one is still delivered.
    EXPECT_EQ(read({colors, record(Record::Bitmap, {le16(3, 4, 8, 0, 0), rows}),
                    record(Record::PlacedBitmap, {le16(0x2000 | 90, 1, 2, 3, 4, 8, 2, 1, 0, 0), u8(1, 0x55)})})
                  .objects,
              (Lines{"raster 0,0 2400,1200 3,4 8 down #ff0000 #00ff00: 070708 070708 070708 ffffff",
                     "raster 1,2 3,4 8,2 1 up turned 90 #ffffff #000000: 55"}));
    EXPECT_EQ(read(record(Record::Bitmap, le16(3, 4, 2, 0, 0))).objects, Lines{"failed"});
}

} // namespace
} // namespace glancer::test
