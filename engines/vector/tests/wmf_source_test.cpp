/*
 * Builds small metafiles record by record, sends them through the filter and compares chosen lines
 * of the picture's listing with the expected ones. Coordinates go in with y before x, except in
 * lists of points, and come out with x first and y counted from the bottom of the window. A
 * created object is selected at once by a slot number written out by hand, so that number has to
 * match the slot the table gives it. Damaged input has to yield an empty result.
 */
#include "engines/vector/tests/listing.h"
#include "filters/vector/tests/drawings.h"

#include <fmt/format.h>

namespace glancer::test {
namespace {

using enum wmf::Function;
constexpr auto record = wmfRecord;

/// In a window 200 wide and 100 high.
Bytes drawn(const Data& records)
{
    // The extent is stored as height, then width. It comes before the records under test, so that
    // they can replace it before anything is drawn.
    return throughPhase(1, "wmf", wmfFile({record(SetWindowExt, le16(100, 200)), records}));
}

Data selected(wmf::Function creator, const Data& parameters, int slot = 0)
{
    return {record(creator, parameters), record(SelectObject, le16(slot))};
}

const Data nullPen = selected(CreatePenIndirect, le16(wmf::PenStyle::Null, 0, 0, 0, 0));
// Bottom 40, right 30, top 20, left 10. In a window 100 high this becomes the corners (30, 60) and
// (10, 80).
const Data box = record(Rectangle, le16(40, 30, 20, 10));

TEST(WmfSource, DrawsEachFigureWithYUpward)
{
    // An arc's end comes before its start: (20, 0) and (40, 10), which map to (20, 100) and (40,
    // 90).
    const Data rays = le16(0, 20, 10, 40);
    // In the last window but one, 100 wide and 50 high, x = 30 becomes 30 * 200 / 100 = 60 and y =
    // 40 becomes (50 - 40) * 100 / 50 = 20. The zero extent after it leaves the former window in
    // force.
    const std::pair<Data, std::vector<std::string>> cases[] = {
        {box, {"RECTANGLE 30 60 10 80"}},
        {record(Ellipse, le16(40, 30, 20, 10)), {"CIRCLE 20 70 10"}},
        {record(Ellipse, le16(20, 40, 0, 0)), {"ELLIPSE 20 90 40 90 20 100"}},
        {record(Pie, {rays, le16(20, 20, 0, 0)}), {"CIRCULAR ARC CENTRE CLOSE 10 90 40 90 20 100 10 0"}},
        {record(Arc, {rays, le16(20, 40, 0, 0)}), {"ELLIPTICAL ARC 20 90 40 90 20 100 40 90 20 100"}},
        {{record(MoveTo, le16(1, 2)), record(LineTo, le16(3, 4))}, {"POLYLINE 2 99 4 97"}},
        {record(PolyPolygon, le16(3, 2, 1, 1, 1, 0, 2, 0, 3, 0, 4, 0)),
         {"POLYGON 1 100 2 100 3 100 1 100 4 100", "POLYLINE 1 100 2 100"}},
        {{nullPen, record(PatBlt, le16(0, 0, 50, 4, 10, 20))}, {"POLYLINE 22 90 22 40"}},
        {{nullPen, record(LineTo, le16(3, 4)), record(Arc, {rays, le16(20, 40, 0, 0)}), box},
         {"RECTANGLE 30 60 10 80"}},
        {record(TextOut, {le16(3), "abc", u8(0), le16(10, 5)}), {"AT 5 90 abc"}},
        {record(ExtTextOut, {le16(10, 5, 2, wmf::TextOpaque), zeros(8), "abc"}), {"AT 5 90 ab"}},
        {record(ExtTextOut, {le16(10, 5, 2, 0x2000), "ab", le16(7, 0, 7, 0)}), {"AT 5 90 ab"}}, // no rectangle
        // Windows: turned over, changed after the picture began, and without a size.
        {{record(SetWindowOrg, le16(100, 200)), record(SetWindowExt, le16(-100, -200)), box},
         {"RECTANGLE 170 40 190 20"}},
        {{box, record(SetWindowExt, le16(50, 100)), box}, {"RECTANGLE 30 60 10 80", "RECTANGLE 60 20 20 60"}},
        {{box, record(SetWindowExt, le16(0, 0)), box}, {"RECTANGLE 30 60 10 80", "RECTANGLE 30 60 10 80"}},
    };
    for (const auto& [records, figures] : cases)
        EXPECT_EQ(listing(drawn(records), {"RECT", "CIRC", "ELLIP", "POLY", "AT"}), figures);

    const std::string outline = listing(drawn(record(RoundRect, le16(10, 20, 100, 200, 0, 0))), {"POLYGON"}).at(0);
    // Four corners of 91 points make 364 points, and a space stands before each of their two
    // coordinates.
    EXPECT_EQ(std::ranges::count(outline, ' '), 2 * 364);
    EXPECT_THAT(outline, testing::AllOf(testing::StartsWith("POLYGON 200 95 "), testing::HasSubstr(" 190 100 10 100 "),
                                        testing::HasSubstr(" 0 95 0 5 ")));
}

TEST(WmfSource, FollowsTheObjectTable)
{
    const Data hatched = le16(wmf::BrushStyle::Hatched, 0x0201, 3, wmf::Hatch::Falling);
    // The region takes slot 0 and the brush slot 1. Deleting the region frees slot 0 for the pen,
    // so the pattern and the font get 2 and 3. Of the pattern's 16 bits 8 are set, which gives the
    // grey 8 * 255 / 16 = 127.
    const Bytes file = drawn(
        {record(CreateRegion, zeros(8)), selected(CreateBrushIndirect, hatched, 1), record(DeleteObject, le16(0)),
         selected(CreatePenIndirect, le16(wmf::PenStyle::Dot, 0, 0, 9, 0)), box,
         selected(DibCreatePatternBrush, {zeros(52), u8(0xFF, 0x00)}, 2), box,
         selected(CreateFontIndirect, le16(-60), 3), record(SetTextAlign, le16(wmf::AlignRight | wmf::AlignBottom)),
         record(TextOut, {le16(2), "ab", le16(0, 0)})});
    EXPECT_THAT(listing(file, {"EDGE TYPE", "F ", "HATCH", "INTERIOR", "CHARACTER", "TEXT A"}),
                ElementsAre("EDGE TYPE 3", "F 1 2 3 3", "HATCH INDEX 4", "INTERIOR STYLE 3", "EDGE TYPE 3",
                            "F 127 127 127 4", "HATCH INDEX 4", "INTERIOR STYLE 1", "CHARACTER HEIGHT 60",
                            "CHARACTER ORIENTATION 0 144 240 0", "TEXT ALIGNMENT 3 5 0 0 0 0"));
}

TEST(WmfSource, GivesTextTheAngleAndTheFaceOfItsFont)
{
    // Arial, bold and italic, along the upward line; then Symbol, level.
    const Data arial = {le16(-60, 0, 900, 900, 700), u8(1, 0, 0, 0, 0, 0, 0, 0x22), "Arial", u8(0)};
    // A weight of 400 is not yet bold. The second zero after the name fills the record up to whole
    // words.
    const Data symbol = {le16(-60, 0, 0, 0, 400), u8(0, 1, 0, 2, 0, 0, 0, 0x12), "Symbol", u8(0, 0)};
    const Bytes file = drawn({selected(CreateFontIndirect, arial), record(TextOut, {le16(2), "ab", le16(0, 0)}),
                              selected(CreateFontIndirect, symbol, 1), record(TextOut, {le16(2), "ab", le16(0, 0)})});
    EXPECT_THAT(listing(file, {"CHARACTER O", "FACE"}),
                ElementsAre("CHARACTER ORIENTATION -144 0 0 240", "FACE Arial 1 1 0 0 0 0 2 2 1",
                            "CHARACTER ORIENTATION 0 144 240 0", "FACE Symbol 0 0 1 0 0 0 1 2 3"));
}

TEST(WmfSource, ReadsPlaceableFilesAndRtfAlikeAndRefusesDamage)
{
    const Data file = wmfFile(box);
    const Bytes plain = throughPhase(1, "wmf", file);
    EXPECT_THAT(listing(plain, {"VDC E"}), ElementsAre("VDC EXTENT 0 0 1440 1440"));
    EXPECT_EQ(throughPhase(1, "wmfx", Data{padded(le32(wmf::placeableKey), 22), file}), plain);
    EXPECT_EQ(throughPhase(1, "rtfw", asBytes(fmt::format("{:02x}", fmt::join(file, "\n")))), plain);

    // Six bytes are one record without parameters, so the End record is lost.
    EXPECT_THAT(throughPhase(1, "wmf", ByteView(file).first(file.size() - 6)), IsEmpty());
    // In turn: nothing drawn, a slot that was never filled, 500 points announced with only one
    // present, and a record whose size of 2 words is less than its own header.
    for (const Data& bad : {Data(), Data{box, record(DeleteObject, le16(0))}, record(Polygon, le16(500, 1, 1)),
                            Data{box, le32(2), le16(1)}})
        EXPECT_THAT(drawn(bad), IsEmpty());
}

} // namespace
} // namespace glancer::test
