/*
 * Builds WPG 2 files from hand-made records, has them transcribed into lines of text and compares
 * those lines with the expected ones. The helpers nest: record wraps data with a child count,
 * function and face make the codes inside a text, and textLine joins a text to its parent. A
 * record's children are the records that follow it, so order and child counts must agree. read
 * puts the records into a file and returns the transcript, where a refused or failed picture shows
 * as a line of its own.
 */
#include "filters/vector/tests/drawings.h"
#include "filters/vector/tests/transcript.h"
#include "tests/support/reader_cases.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using wpg2::Record;

Data record(Record type, const Data& data, int children = 0)
{
    return wpg2Record(type, data, children);
}

// Bits of the flags word that opens an object's data; scale can merge them with its own bit.
constexpr int filled = 0x2000, closed = 0x4000, framed = 0x8000;

Transcript read(const Data& records)
{
    return transcribe("wpg2", wpg2File(records));
}

// Each offset takes three words with its value in the middle one. The result begins with its own
// flags word, so it stands in place of the plain le16(0) at the head of an object's data.
Data translation(int x, int y)
{
    return le16(2, 0, x, 0, 0, y, 0);
}

Data scale(int x, int y, int flags = 0)
{
    return le16(8 | flags, 0, x, 0, y);
}

Data path(int flags)
{
    return record(Record::Polyline, le16(flags, 2, 1, 2, 3, 4));
}

Data square(int at)
{
    return record(Record::Rectangle, le16(0, at, at, at + 1, at + 1, 0, 0));
}

// The length counts the frame too: code, subfunction, the length word and the repeated code are
// five bytes, so the 8 data bytes of size1200 give 13.
Data function(int code, int subfunction, const Data& data)
{
    return {u8(code, subfunction), le16(data.size() + 5), data, u8(code)};
}

// The name's size is held in one byte at two bytes a letter, so a name must stay below 128
// letters.
Data face(std::string_view name)
{
    ByteWriter wide;
    for (const char letter : name)
        wide.u16(letter);
    return function(0xD4, 26, {zeros(34), u8(0x8B, 0x14, 2 * name.size(), 0), wide.data()});
}

// The text data has to follow directly, as the one child that the text line announces.
Data textLine(const Data& text, const Data& header = le16(0))
{
    return {record(Record::TextLine, {header, le16(0, 10, 20), u8(1, 3)}, 1), record(Record::TextData, text)};
}

const Data size1200 = function(0xD4, 27, {zeros(6), le16(1200)});

READER_CASES(Wpg2Reader, DrawsEachShape, "wpg2")
{
    // A polycurve node is a control point, the node and a second control point; the outer 9,9
    // pairs of an open curve go unused. With controls 0,800 and 800,800 the curve peaks at 3/4 of
    // 800, hence 600. An arc whose start and end are equal is a whole ellipse. Mirroring reverses
    // an arc's direction, so the start 9,0 and the end 0,9 come out swapped, as 50,-59 and then
    // 59,-50.
    const std::pair<Data, const char*> shapes[] = {
        {{u8(1, Record::Polyline, 0, 0), path(0)}, "polyline 1,2 3,4"},
        {path(closed), "polygon 1,2 3,4"},
        {square(5), "polygon 5,5 6,5 6,6 5,6"},
        {record(Record::Rectangle, le16(0, 0, 0, 100, 100, 10, 20)), "polygon curve from 100,80 within 2,2 100,100"},
        {{record(Record::Polycurve, le16(0, 1, 0, 0, 0, 0, 0, 0)),
          record(Record::Polycurve, le16(0, 2, 9, 9, 0, 0, 0, 800, 800, 800, 800, 0, 9, 9))},
         "polyline curve from 0,0 within 0,0 800,600"},
        {record(Record::Polycurve, le16(closed, 1, 0, 900, 0, 0, 900, 0)), "polygon curve from 0,0 within 0,0 399,399"},
        {record(Record::Arc, le16(0, 50, 50, 9, 9, 0, 0, 0, 0, 0)), "circle 50,50 9"},
        {record(Record::Arc, {scale(2, 1), le16(50, 50, 9, 9, 0, 0, 0, 0, 0)}), "ellipse 100,50 118,50 100,59"},
        {record(Record::Arc, {scale(1, -1), le16(50, 50, 9, 9, 9, 0, 0, 9, 0)}), "arc 50,-50 50,-59 59,-50 radius 9"},
        {record(Record::Arc, le16(filled, 0, 0, 9, 5, 9, 0, 0, 5, 0)), "chord 0,0 9,0 0,5 from 9,0 to 0,5"},
        // An object's id takes a second word where the first has its top bit set.
        {record(Record::Polyline, le16(0x20, 7, 2, 1, 2, 3, 4)), "polyline 1,2 3,4"},
        {record(Record::Polyline, le16(0x20, 0x8001, 7, 2, 1, 2, 3, 4)), "polyline 1,2 3,4"},
        {record(Record::Polyline, le16(0xA0, 0, 0, 0x8000, 0, 2, 1, 2, 3, 4)), "polyline 1,2 3,4"},
    };
    for (const auto& [records, figure] : shapes)
        expectFigures("wpg2", wpg2File(records), Lines{figure});

    // In a precise file a coordinate takes two words, the fraction first: 9, 1 is 1 + 9/65536 and
    // shows as 1.
    const Transcript precise = transcribe("wpg2", wpg2File(record(Record::Polyline, le16(0, 1, 9, 1, 9, 2)), true));
    EXPECT_EQ(precise.figures(), Lines{"polyline 1,2"});
    EXPECT_EQ(std::pair(precise.context.width, precise.context.height), std::pair(2.0, 1.0));
}

TEST(Wpg2Reader, ReportsPenAndBrushWithTheFlagsOfEachObject)
{
    // Wide colors keep the upper byte of each word, so 0x100, 0x200, 0x300 is #010203. The second
    // filled path adds no line because its attributes are unchanged: four paths, three fills.
    EXPECT_EQ(read({record(Record::WidePenColor, le16(0x100, 0x200, 0x300)), record(Record::PenStyle, le16(9)),
                    record(Record::PenSize, le16(0, 7)), record(Record::BrushColor, u8(1, 0, 0, 255, 255, 255)),
                    record(Record::BrushBackground, u8(4, 5, 6)), record(Record::BrushPattern, le16(60)), path(filled),
                    path(filled), path(closed), path(closed | framed)})
                  .only("fill"),
              (Lines{"fill 7 #040506 pattern 75", "fill 2 #040506 pattern 75",
                     "fill 2 #040506 pattern 75 edge 5 7 #010203"}));
    EXPECT_EQ(read({record(Record::LineEnds, u8(1, 10)), path(0)}).only("pen"), Lines{"pen 1 1 #000000 ends 9 1"});
}

TEST(Wpg2Reader, AGroupsMatrixHoldsForItsChildrenOnly)
{
    // The inner matrix applies first: 1,2 doubled is 2,4, and moved by 100,50 it is 102,54. The
    // group without children must leave the path after it untouched.
    EXPECT_EQ(read({record(Record::Group, translation(100, 50), 2), path(0), record(Record::Group, scale(2, 2), 1),
                    path(0), record(Record::Group, scale(3, 3), 0), path(0)})
                  .figures(),
              (Lines{"polyline 101,52 103,54", "polyline 102,54 106,58", "polyline 1,2 3,4"}));
}

TEST(Wpg2Reader, ACompoundIsOnePolygonWithoutAnEdge)
{
    // Each ring ends on its own first point. The second then returns to 0,0, where the first
    // began, so the line that joins them runs there and back and encloses nothing.
    EXPECT_EQ(read({record(Record::CompoundPolygon, le16(filled | framed), 3), square(0), square(5), path(0)}).objects,
              (Lines{"fill 1 #000000", "polygon 0,0 1,0 1,1 0,1 0,0 5,5 6,5 6,6 5,6 5,5 0,0 1,2 3,4 1,2"}));

    // A quarter of an ellipse that is turned half round stays a quarter.
    EXPECT_EQ(read({record(Record::CompoundPolygon, le16(filled), 1),
                    record(Record::Arc, {scale(-1, -1, closed), le16(0, 0, 200, 100, 200, 0, 0, 100, 0)})})
                  .figures(),
              Lines{"polygon curve from -199,0 within -199,-99 0,0"});

    Data circles = record(Record::CompoundPolygon, le16(filled), 100);
    for (int i = 0; i < 100; ++i)
        circles = {circles, record(Record::Arc, le16(0, 0, 0, 900, 900, 0, 0, 0, 0, 0))};
    EXPECT_THAT(read(circles).figures(), testing::ElementsAre(testing::StartsWith("polygon curve")));
}

TEST(Wpg2Reader, DecodesText)
{
    // The style words leave the face name and become the two ones of 110000. The last extended
    // character has no match and reads as a question mark, while 0xCC adds no text.
    EXPECT_EQ(read(textLine({size1200, face("Arial Bold Italic"), u8(0xF2, 10, 0xF2, 0xF3, 'x', 0xF3), "Hi",
                             u8(0x80, 1, 0xF0, 0x1F, 1, 0xF0, 0xF0, 0x1F, 2, 0xF0, 0xCC)}))
                  .objects,
              (Lines{"font #ff0000 240,400 align 3 4 angle 0 Arial 110000 1 2 1", "text 10,20 Hi \xE5\xE4?"}));
    EXPECT_EQ(read({textLine({size1200, face("Wingdings")}, scale(3, 2)), textLine(face("Roman"))}).only("font"),
              (Lines{"font #000000 480,800 align 3 4 angle 0 Wingdings 000000 1 1 3",
                     "font #000000 0,0 align 3 4 angle 0 Roman 000000 1 2 1"}));
    // The lines lie 400 apart, the height of the font. The last function claims a length of 1,
    // less than its own frame of five bytes, which ends the text but keeps the lines before it.
    EXPECT_EQ(read({record(Record::TextBlock, le16(0, 1000, 500, 0, 0), 1),
                    record(Record::TextData, {size1200, function(0xD3, 5, u8(0, 0, 0, 3)), "a\xCC", "b\xCF", "c",
                                              u8(0xD0, 0, 1, 0), "lost"})})
                  .figures(),
              (Lines{"text 1000,400 a", "text 1000,0 b", "text 1000,-400 c"}));
}

TEST(Wpg2Reader, DeliversBitmaps)
{
    const auto bitmap = [](int width, int height, int format, bool runs, const Data& rows) {
        return record(Record::BitmapData, {le16(width, height), u8(format, runs), rows});
    };
    // In the last case 0x7D sets elements of three bytes, 0x80 writes one, and 0xFD, 9 repeats it
    // until the row is full, where the surplus is cut. 0xFE, 1 copies that row twice, 0x7E
    // combines the next row with the one above by exclusive or (ff with 01 is fe), and 0x81 writes
    // two elements for the last row.
    const std::pair<Data, const char*> bitmaps[] = {
        {bitmap(8, 1, 1, false, u8(0x55)), "8,1 1 down #000000 #ffffff: 55"},
        {{record(Record::Palette, {le16(1, 1), u8(7, 8, 9, 0)}), bitmap(2, 1, 3, false, u8(0x10))},
         "2,1 4 down #000000 #070809: 10"},
        {bitmap(1, 1, 5, false, u8(1, 2)), "1,1 8 down #000000 #010101: 02"},
        {bitmap(1, 1, 6, false, le16(0xF800 | 0x10)), "1,1 24 down: ff0084"},
        {bitmap(1, 1, 7, false, le16(0x321)), "1,1 24 down: 112233"},
        {bitmap(1, 1, 9, false, u8(1, 2, 3, 4)), "1,1 24 down: 010203"},
        {bitmap(1, 2, 11, false, le16(0x100, 0x200, 0x300, 0)), "1,2 24 down: 010203"},
        {bitmap(2, 5, 8, true, u8(0x7D, 3, 0x80, 1, 2, 3, 0xFD, 9, 0xFE, 1, 0x7E, 0xFF, 0, 0x7F, 0, 0x81, 4, 5, 6)),
         "2,5 24 down: 010203010203 010203010203 010203010203 fefdfc010203 040506040506"},
    };
    for (const auto& [records, raster] : bitmaps)
        EXPECT_EQ(read(records).objects, Lines{std::string("raster 0,0 2400,1200 ") + raster});

    // Without 0x7D an element is one byte, so the 2 announces three literal bytes. The mirrored
    // box makes the rows run up.
    EXPECT_EQ(
        read({record(Record::Bitmap, {scale(1, -1), le16(1, 2, 3, 4, 0, 0)}, 1), bitmap(1, 1, 8, true, u8(2, 1, 2, 3))})
            .objects,
        Lines{"raster 1,-3 3,-1 1,1 24 up: 010203"});
    EXPECT_EQ(read(bitmap(1, 1, 2, false, u8(0))).objects, Lines{"failed"});
}

TEST(Wpg2Reader, FailsOnEmptyOrDamagedPictures)
{
    Data nested;
    // Each compound is the child of the one before, and the innermost announces a child that does
    // not come.
    for (int i = 0; i < 100; ++i)
        nested = {nested, record(Record::CompoundPolygon, le16(0), 1)};
    for (const Data& records : {Data(), nested, record(Record::Polyline, le16(0, 9))})
        EXPECT_EQ(read(records).objects, Lines{"failed"});

    Data scaleless = wpg2File(path(0));
    scaleless[20] = scaleless[21] = 0;
    EXPECT_EQ(transcribe("wpg2", scaleless).objects, Lines{"refused"});
}

} // namespace
} // namespace glancer::test
