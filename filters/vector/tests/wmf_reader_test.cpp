/*
 * Builds WMF files record by record, reads them through transcribe and compares the lines,
 * covering window mapping, shapes, the object table, brushes, saved states, text, bitmaps and
 * damage. Most tests go through file, which first sets a window 200 wide and 100 high, so an
 * expected y is 100 minus the one in the record. Most records list their parameters backwards,
 * height before width and y before x, while the points of polygons and polylines have x first.
 * Objects are named by slot, so the order in which a test creates them decides the numbers it
 * selects.
 */
#include "filters/vector/tests/drawings.h"
#include "filters/vector/tests/transcript.h"
#include "tests/support/reader_cases.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using enum wmf::Function;
// A function pointer has no default arguments, so a record without parameters needs an explicit
// {}.
constexpr auto record = wmfRecord;

Bytes file(const Data& records)
{
    return wmfFile({record(SetWindowExt, le16(100, 200)), records});
}

Transcript read(const Data& records, FilterFormatId target = FilterFormatId::None)
{
    return transcribe("wmf", file(records), nullptr, target);
}

Data pen(wmf::PenStyle style, int width = 0)
{
    // A pen's width is a point, of which the second value stays 0. The colour appears as #010203.
    return record(CreatePenIndirect, {le16(style, width, 0), u8(1, 2, 3, 0)});
}

Data select(int slot)
{
    return record(SelectObject, le16(slot));
}

// Bottom 40, right 30, top 20, left 10, which the flip turns into 30,60 and 10,80.
const Data box = record(Rectangle, le16(40, 30, 20, 10));
const Data stroke = record(LineTo, le16(100, 100));

TEST(WmfReader, TakesItsSizeFromThePlaceableHeaderOrTheWindow)
{
    // Height -96 and width 480. The sign must not reach the size, and at 96 units an inch this is
    // 5 by 1 inches.
    const Data file = wmfFile({record(SetWindowExt, le16(-96, 480)), box});
    const ConversionContext plain = transcribe("wmf", file).context;
    EXPECT_EQ(plain.bounds, (Bounds{0, 0, 480, 96}));
    EXPECT_EQ(std::pair(plain.width, plain.height), std::pair(5.0, 1.0));

    // The box runs to 2880 by 1440 at 1440 units an inch, so 2 by 1 inches, and it takes
    // precedence over the window in the file behind it. The checksum is left at 0.
    const Data placeable{le32(wmf::placeableKey), le16(0, 0, 0, 2880, 1440, 1440), zeros(6), file};
    const ConversionContext placed = transcribe("wmf", placeable).context;
    EXPECT_EQ(std::pair(placed.width, placed.height), std::pair(2.0, 1.0));
}

TEST(WmfReader, MapsEveryWindowOntoTheFirst)
{
    const auto dot = [](int x, int y) { return record(Polyline, le16(1, x, y)); };
    // Each dot lies a tenth of the way across and down its window. With origin 200,0 and extent
    // -200,-100, the dot 180,-10 gives -20/-200 and -10/-100; with extent 400,200, the dot 40,20
    // gives the same tenths. Both land on 20,10 of the first window. The zero extent must be
    // ignored, or the last dot would be divided by nothing.
    EXPECT_EQ(read({dot(20, 10), record(SetWindowExt, le16(-100, -200)), record(SetWindowOrg, le16(0, 200)),
                    dot(180, -10), record(SetWindowOrg, le16(0, 0)), record(SetWindowExt, le16(200, 400)), dot(40, 20),
                    record(SetWindowExt, le16(0, 0)), dot(40, 20)})
                  .figures(),
              Lines(4, "polyline 20,90"));
}

READER_CASES(WmfReader, DrawsEachShape, "wmf")
{
    // Arcs list the end point, the start point and then the box, all backwards: 0, 50, 50, 100 is
    // an end at 50,0 and a start at 100,50. The text "abc " has a fourth byte because the position
    // after it starts on a whole word, while its count stays 3.
    const std::pair<Data, const char*> shapes[] = {
        {{record(MoveTo, le16(10, 20)), stroke}, "polyline 20,90 100,0"},
        {record(Polygon, le16(3, 0, 0, 5, 0, 0, 5)), "polygon 0,100 5,100 0,95"},
        {box, "rectangle 30,60 10,80"},
        {record(PatBlt, le16(0, 0, 5, 6, 10, 20)), "rectangle 20,90 26,85"},
        {record(DibBitBlt, {le32(wmf::patternCopy), le16(0, 0, 0, 5, 6, 10, 20)}), "rectangle 20,90 26,85"},
        {record(Ellipse, le16(100, 100, 0, 0)), "circle 50,50 50"},
        {record(Ellipse, le16(100, 0, 0, -200)), "ellipse -100,50 0,50 -100,100"},
        {record(Arc, le16(0, 50, 50, 100, 100, 100, 0, 0)), "arc 50,50 100,50 50,100 radius 50"},
        {record(Pie, le16(0, 50, 50, 100, 100, 100, 0, 0)), "pie 50,50 100,50 50,100 radius 50"},
        {record(Chord, le16(0, 50, 50, 100, 100, 200, 0, 0)), "chord 100,50 200,50 100,100 from 100,50 to 50,100"},
        {record(RoundRect, le16(20, 40, 100, 60, 70, 0)), "polygon curve from 60,20 within 2,2 60,30"},
        {record(TextOut, {le16(3), "abc ", le16(10, 20)}), "text 20,90 abc"},
        {record(ExtTextOut, {le16(10, 20, 2, 0), "ab"}), "text 20,90 ab"},
        {record(ExtTextOut, {le16(10, 20, 2, wmf::TextClipped), zeros(8), "ab"}), "text 20,90 ab"},
    };
    for (const auto& [records, figure] : shapes)
        expectFigures("wmf", file(records), Lines{figure});
}

TEST(WmfReader, ExtTextOutHasARectangleOnlyWhenOpaqueOrClipped)
{
    // Two spacing values a character, as the option for vertical spacing (0x2000) gives them.
    const Data spacing = le16(7, 0, 7, 0);
    // What counts is the bit for opaque or clipped, not the whole value: 0x2004 and 0x1002 contain
    // one of them, 0x2000 and 0x0010 do not.
    const std::pair<int, bool> options[] = {
        {0, false},      {wmf::TextOpaque, true}, {wmf::TextClipped, true}, {wmf::TextOpaque | wmf::TextClipped, true},
        {0x2000, false}, {0x0010, false},         {0x2004, true},           {0x1002, true},
    };
    for (const auto& [option, withRectangle] : options) {
        // A reader that decides wrongly is off by these 8 bytes and takes text for a rectangle or
        // the reverse. Of the spacing pairs the first value is the advance, so i stands at 20 + 7.
        const Data rectangle = withRectangle ? le16(1, 2, 3, 4) : Data();
        EXPECT_EQ(read(record(ExtTextOut, {le16(10, 20, 2, option), rectangle, "hi", spacing})).figures(),
                  (Lines{"text 20,90 h", "text 27,90 i"}))
            << option;
    }
}

TEST(WmfReader, ObjectsTakeTheLowestFreeSlot)
{
    // The region takes slot 0 although it draws nothing, so the pen is in 1. Deleting 0 makes room
    // for the hatched brush, and the pattern brush then gets 2. Slot 9 is empty, and selecting it
    // changes nothing. The second box adds no fill line, since its attributes are the same.
    EXPECT_EQ(read({record(CreateRegion, zeros(8)), pen(wmf::PenStyle::Dot, 7), select(1), box, box,
                    record(DeleteObject, le16(0)), record(CreateBrushIndirect, {le16(2), u8(9, 9, 9, 0), le16(3)}),
                    select(0), select(9), box,
                    record(DibCreatePatternBrush, {le16(0, 0), u8(255, 0, 255, 0, 15, 15, 15, 15)}), select(2), box})
                  .only("fill"),
              (Lines{"fill 1 #000000 edge 3 7 #010203 even-odd", "fill 5 #090909 edge 3 7 #010203 even-odd",
                     "fill 1 #808080 edge 3 7 #010203 even-odd"}));
}

TEST(WmfReader, APatternBrushTakesTheShadeOfItsPixels)
{
    const Data black{u8(0, 0, 0, 0)}, white{u8(255, 255, 255, 0)}, grey{u8(192, 192, 192, 0)};
    const auto brush = [](int evenRow, int oddRow, const Data& clear, const Data& set, int usage = 0) {
        Data rows;
        // One bit a pixel makes a row of one byte, which a bitmap pads to four.
        for (int y = 0; y < 8; ++y)
            rows = {rows, u8(y % 2 ? oddRow : evenRow, 0, 0, 0)};
        const Data pattern{le16(5, usage), dibHeader(8, 8, 1), clear, set, rows};
        return read({record(SetTextColor, u8(0, 0, 255, 0)), record(DibCreatePatternBrush, pattern), select(0), box})
            .only("fill");
    };
    // Half of the pixels are set: 255 / 2 rounds to 0x80. In the next case 0x77 sets six of eight,
    // and 255 * 3/4 gives 0xbf.
    EXPECT_EQ(brush(0xAA, 0x55, black, white), Lines{"fill 1 #808080 edge 1 1 #000000 even-odd"});
    EXPECT_EQ(brush(0x77, 0x77, black, white), Lines{"fill 1 #bfbfbf edge 1 1 #000000 even-odd"});
    // The bitmap's own colours, not the text's and the background's.
    EXPECT_EQ(brush(0x00, 0x00, grey, white), Lines{"fill 1 #c0c0c0 edge 1 1 #000000 even-odd"});
    // Here a set bit means the darker colour: the mean of 255 and 192 is 223.5, shown as 0xe0.
    EXPECT_EQ(brush(0xFF, 0x00, white, grey), Lines{"fill 1 #e0e0e0 edge 1 1 #000000 even-odd"});
    // A palette of indexes has no colours.
    EXPECT_EQ(brush(0x00, 0x00, grey, white, 1), Lines{"fill 1 #0000ff edge 1 1 #000000 even-odd"});
}

TEST(WmfReader, AColourPatternBrushTakesTheBlendOfItsPixels)
{
    // Table entries are stored as blue, green, red and an unused byte, so this orange is #ffa000.
    const Data orange{u8(0, 160, 255, 0)}, blue{u8(255, 0, 0, 0)}, black{u8(0, 0, 0, 0)};
    // In the first pattern the rows 0x40 and 0xC0 have one and two of their two pixels set. Three
    // quarters of 255 and 160 are 191 and 120, which is #bf7800. The bytes behind the pixels pad
    // each row to four and must not be counted.
    const std::pair<Data, const char*> patterns[] = {
        // Three quarters set, in black and orange.
        {{dibHeader(2, 2, 1), black, orange, u8(0x40, 0, 0, 0, 0xC0, 0, 0, 0)}, "#bf7800"},
        {{dibHeader(2, 1, 4, 0, 2), orange, blue, u8(0x01, 0, 0, 0)}, "#805080"},
        {{dibHeader(8, 8, 8, 0, 2), black, orange, Data(Bytes(64, 1))}, "#ffa000"},
        {{dibHeader(2, 2, 8, 0, 3), black, orange, blue, u8(1, 1, 0, 0, 1, 2, 0, 0)}, "#bf7840"},
        // Red and blue, as blue, green, red.
        {{dibHeader(2, 1, 24), u8(0, 0, 255, 255, 0, 0, 0, 0)}, "#800080"},
        {{dibHeader(2, 1, 32), u8(0, 0, 255, 0, 255, 0, 0, 0)}, "#800080"},
    };
    for (const auto& [bitmap, color] : patterns) {
        const Data brush = record(DibCreatePatternBrush, {le16(5, 0), bitmap});
        EXPECT_EQ(read({brush, select(0), box}).only("fill"),
                  Lines{std::string("fill 1 ") + color + " edge 1 1 #000000 even-odd"});
    }
}

TEST(WmfReader, TheNullPenDrawsNothing)
{
    // The line and the arc leave no trace, not even a pen line, while the box keeps its fill and
    // loses only its edge.
    EXPECT_EQ(read({pen(wmf::PenStyle::Null, 3), select(0), stroke, record(Arc, zeros(16)), box}).objects,
              (Lines{"fill 1 #000000 even-odd", "rectangle 30,60 10,80"}));
}

TEST(WmfReader, RestoreDcBringsBackWhatSaveDcKept)
{
    const Data triangle = record(Polygon, le16(3, 0, 0, 5, 0, 0, 5));
    const Data save = record(SaveDc, {});
    const auto restore = [](int level) { return record(RestoreDc, le16(level)); };
    // Changes two parts of the state at once, the pen and the window. The origin at y 50 moves a
    // shape up by 50, so the triangle starts at 0,150 until a restore brings back 0,100.
    const Data hide{pen(wmf::PenStyle::Null), select(1), record(SetWindowOrg, le16(50, 0))};
    // A shape in a saved state, and one after it in the state before.
    EXPECT_EQ(read({pen(wmf::PenStyle::Solid, 2), select(0), save, hide, triangle, restore(-1), triangle}).objects,
              (Lines{"fill 1 #000000 even-odd", "polygon 0,150 5,150 0,145", "fill 1 #000000 edge 1 2 #010203 even-odd",
                     "polygon 0,100 5,100 0,95"}));
    // By its level, through two saves at once; an unbalanced restore changes nothing.
    EXPECT_EQ(read({pen(wmf::PenStyle::Solid, 2), select(0), save, hide, save, triangle, restore(1), restore(-1),
                    record(RestoreDc, {}), triangle})
                  .figures(),
              (Lines{"polygon 0,150 5,150 0,145", "polygon 0,100 5,100 0,95"}));
    // There is no level 2 after a single save. The restore is ignored, the null pen stays and the
    // fill has no edge.
    EXPECT_EQ(read({pen(wmf::PenStyle::Solid, 2), select(0), save, hide, restore(2), triangle}).only("fill"),
              Lines{"fill 1 #000000 even-odd"});
}

TEST(WmfReader, TextFollowsTheFontAndMayMoveThePosition)
{
    const Data text = record(TextOut, {le16(2), "ab", le16(0, 0)});
    // The alignment contains the bit that makes text start at the current position, so the 0,0 in
    // the records is ignored. The first text starts at 10,10 and moves the position by two
    // characters of width 7, to 24. The escapement of -900 is expected as 2700.
    EXPECT_EQ(read({record(CreateFontIndirect, {le16(-12, 0, -900, 0, 700), u8(1, 0, 1, 2, 0, 0, 0, 0x31), "Mono"}),
                    select(0), record(SetTextColor, u8(255, 0, 0, 0)), record(SetTextAlign, le16(0x1F)),
                    record(MoveTo, le16(10, 10)), text, text})
                  .objects,
              (Lines{"font #ff0000 7,12 align 3 4 angle 2700 Mono 110100 3 1 3", "text 10,90 ab", "text 24,90 ab"}));
}

TEST(WmfReader, PlacesEachCharacterWhereTheAdvancesOfExtTextOutPutIt)
{
    // The zero byte brings the text to an even length, as the advances start on a whole word. The
    // last advance, 30, matters only for the total.
    const Data spaced = record(ExtTextOut, {le16(10, 20, 3, 0), "abc", u8(0), le16(10, 20, 30)});
    EXPECT_EQ(read(spaced).figures(), (Lines{"text 20,90 a", "text 30,90 b", "text 50,90 c"}));
    // Centred as a whole; the text after it is centred again.
    EXPECT_EQ(read({record(SetTextAlign, le16(wmf::AlignCentre)), spaced, record(TextOut, {le16(1), "d ", le16(0, 0)})})
                  .only("font"),
              (Lines{"font #000000 144,240 align 1 1 angle 0 Times 000000 1 2 1",
                     "font #000000 144,240 align 3 1 angle 0 Times 000000 1 2 1"}));
    // The advances add up to 60, so the text starts 30 to the left of 20.
    EXPECT_EQ(read({record(SetTextAlign, le16(wmf::AlignCentre)), spaced}).figures(),
              (Lines{"text -10,90 a", "text 0,90 b", "text 20,90 c"}));
    // Turned a quarter, the characters go up.
    const Data upright = record(CreateFontIndirect, {le16(10, 0, 900, 0, 400), zeros(8), "Arial"});
    EXPECT_EQ(read({upright, select(0), spaced}).figures(), (Lines{"text 20,90 a", "text 20,100 b", "text 20,120 c"}));
    // In the Japanese character set 128 a character may take two bytes, so the text stays in one
    // piece and the advances are not applied.
    const Data japanese = record(CreateFontIndirect, {le16(10, 0, 0, 0, 400), u8(0, 0, 0, 128), zeros(4), "Gothic"});
    EXPECT_EQ(read({japanese, select(0), spaced}).figures(), Lines{"text 20,90 abc"});
}

TEST(WmfReader, TheRingsOfAPolyPolygonAreClosedAndOutlinedOneByOne)
{
    // Two rings of three points each; the counts come before all the points. Both rings form one
    // polygon without an edge, in which each returns to its first point. An edge would also draw
    // the joins between the rings, so the outlines follow as separate polylines.
    const Data withHole = record(PolyPolygon, le16(2, 3, 3, 0, 100, 9, 100, 0, 91, 1, 99, 3, 99, 1, 97));
    EXPECT_EQ(read(withHole).objects,
              (Lines{"fill 1 #000000 even-odd", "polygon 0,0 9,0 0,9 0,0 1,1 3,1 1,3 1,1", "pen 1 1 #000000",
                     "polyline 0,0 9,0 0,9 0,0", "polyline 1,1 3,1 1,3 1,1"}));
    const auto mode = [](wmf::PolyFillMode rule) { return record(SetPolyFillMode, le16(rule)); };
    EXPECT_EQ(
        read({mode(wmf::PolyFillMode::Winding), withHole, mode(wmf::PolyFillMode::Alternate), withHole}).only("fill"),
        (Lines{"fill 1 #000000 nonzero", "fill 1 #000000 even-odd"}));
}

TEST(WmfReader, DeliversBitmaps)
{
    // Height 20, width 30, top 10, left 5. The records differ in how many bytes precede it: 14, 12
    // and 8.
    const Data area = le16(20, 30, 10, 5);
    const Data colors = u8(3, 2, 1, 0, 6, 5, 4, 0);
    // Padding at the end of a row is not delivered, so the first raster shows two bytes. The
    // second is a run of three pixels, 1, 0, 1. The negative height of the third makes its rows
    // run down, and its blue, green, red arrives as red, green, blue.
    EXPECT_EQ(read({record(StretchDiBits, {zeros(14), area, dibHeader(2, 1, 8, 0, 2), colors, u8(1, 0, 0, 0)}),
                    record(DibStretchBlt, {zeros(12), area, dibHeader(3, 1, 4, 2, 2), colors, u8(3, 0x10, 0, 1)}),
                    record(DibBitBlt, {zeros(8), area, dibHeader(1, -1, 24), u8(1, 2, 3, 0)})})
                  .objects,
              (Lines{"raster 5,70 35,90 2,1 8 up #010203 #040506: 0100",
                     "raster 5,70 35,90 3,1 4 up #010203 #040506: 1010", "raster 5,70 35,90 1,1 24 down: 030201"}));
    // For this target the 5 by 1 bitmap grows to 8 by 8. The first row keeps its five zero pixels
    // and gains three set bits, 07, and the seven added rows are all ones.
    EXPECT_EQ(
        read(record(DibBitBlt, {zeros(8), area, dibHeader(5, 1, 1), zeros(12)}), FilterFormatId::WholeBytes).objects,
        Lines{"raster 5,70 35,90 8,8 1 up #000000 #000000: 07 ff ff ff ff ff ff ff"});
}

TEST(WmfReader, DamageEndsThePicture)
{
    // Just a window and nothing to draw is refused at the start. The box before each damaged
    // record below gets the reader past that point, so the damage shows as a later failure.
    EXPECT_EQ(read({}).objects, Lines{"refused"});
    // In turn: four points announced and one present, a negative text length, a ring of 900 points
    // that are not there, a record of size 0, and a colour count far beyond the data.
    for (const Data& damage :
         {record(Polygon, le16(4, 0, 0)), record(TextOut, le16(-1, 0, 0)), record(PolyPolygon, le16(1, 900)),
          Data{le32(0), le16(SetRop2)}, record(DibBitBlt, {zeros(16), dibHeader(1, 1, 8, 0, INT32_MAX)})})
        EXPECT_EQ(read({box, damage}).objects.back(), "failed");

    Data cut = wmfFile(box);
    // The last 6 bytes are the whole end record. Only the rectangle may be left in the figures, so
    // a file that just stops after a complete record must not end in "failed".
    cut.resize(cut.size() - 6);
    EXPECT_EQ(transcribe("wmf", cut).figures().size(), 1);
}

} // namespace
} // namespace glancer::test
