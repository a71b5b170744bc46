/*
 * Tests the CGM reader on small metafiles put together in memory. The helpers build single
 * elements, read wraps them into a file and transcribes what the reader delivers, and the tests
 * compare the lines of that transcript. Attributes come out just ahead of the first figure that
 * uses them, which is why many cases add a figure and look only at the first object. Putting
 * `ours` in front makes the reader take the file for one of our own and heed its private records.
 */
#include "filters/vector/tests/drawings.h"
#include "filters/vector/tests/transcript.h"
#include "tests/support/reader_cases.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using cgm::Element;
// A function pointer carries no default arguments, so elements without data are made through
// cgmElement itself.
constexpr auto element = cgmElement;

Transcript read(const Data& elements, PictureInfo* info = nullptr)
{
    return transcribe("cgm", cgmFile(elements), info);
}

Data set(Element which, int value)
{
    // The value takes 16 bits, so this suits only elements whose parameter is that wide at the
    // point where they stand.
    return element(which, be16(value));
}

Data text(const char* string, bool final = true)
{
    // The text stands at 1,2; a `final` of false leaves it open for appended text.
    return element(Element::Text, {be16(1, 2, final), cgmString(string)});
}

const Data box = element(Element::Rectangle, be16(10, 20, 110, 220));
const Data stroke = element(Element::Polyline, be16(0, 0, 5, 5));
const Data direct = set(Element::ColorSelectionMode, 1);
// This description alone marks a file as our own.
const Data ours = element(Element::MetafileDescription, cgmString("Converted by Solvane QB 1.0"));

// The first picture is empty and is passed over, the second is delivered, and the box in the third
// must not appear.
TEST(CgmReader, ReadsTheFirstPictureThatDrawsBehindAnSgifHeader)
{
    const Transcript sgif = transcribe(
        "sgif", Data{padded("SGIF VERSION", 80),
                     cgmFile({cgmElement(Element::EndPicture), element(Element::VdcExtent, be16(0, 0, 9600, 4800)),
                              text("a"), cgmElement(Element::EndPicture), box})});
    EXPECT_EQ(sgif.objects, (Lines{"font #010000 96,96 align 0 0 angle 0 Times 000000 1 2 1", "text 1,2 a"}));
    // The extent of 9600 by 4800 comes to 100 by 50 inches, that is 96 units to the inch, and
    // counts as nominal because no scale was given.
    EXPECT_EQ(std::pair(sgif.context.width, sgif.context.height), std::pair(100.0, 50.0));
    EXPECT_TRUE(sgif.context.sizeIsNominal);
    EXPECT_EQ(sgif.context.colorModel, ColorModel::Indexed);
}

TEST(CgmReader, SizesAMetricPictureByItsScale)
{
    const Data extent = element(Element::VdcExtent, be16(0, 0, 2540, 1270));
    // Half a millimetre a unit, as a floating-point number whatever the precision of reals.
    const Data metric = element(Element::ScalingMode, {be16(1), u8(0x3F, 0, 0, 0)});
    // 2540 units of half a millimetre are 1270 mm, or 50 inches; 1270 units are 25.
    const Transcript scaled = read({extent, metric, box});
    EXPECT_EQ(std::pair(scaled.context.width, scaled.context.height), std::pair(50.0, 25.0));
    EXPECT_FALSE(scaled.context.sizeIsNominal);

    // The same factor under abstract scaling must not count as a real size.
    const Data abstract = element(Element::ScalingMode, {be16(0), u8(0x3F, 0, 0, 0)});
    EXPECT_TRUE(read({extent, abstract, box}).context.sizeIsNominal);
}

READER_CASES(CgmReader, DrawsEachPrimitive, "cgm")
{
    // The polygon is in the long form and in two partitions. The first holds three bytes and a
    // padding byte, so the y of the first point, 2, is split: its high byte ends one partition and
    // its low byte starts the next. The pie's end vector of 32760 would pass the 16-bit range when
    // added to the centre at 100, so half of it is used: 16380 + 100 is 16480. The start stays at
    // 100 + 50.
    const std::pair<Data, const char*> primitives[] = {
        {element(Element::DisjointPolyline, be16(1, 2, 3, 4)), "segments 1,2 3,4"},
        {element(Element::Polymarker, be16(1, 2)), "markers 1,2"},
        {{be16(int(Element::Polygon) << 5 | 31, 0x8003), u8(0, 1, 0, 0), be16(9), u8(2), be16(3, 4, 5, 6), u8(0)},
         "polygon 1,2 3,4 5,6"},
        {box, "rectangle 10,20 110,220"},
        {element(Element::Circle, be16(1, 2, 3)), "circle 1,2 3"},
        {element(Element::CircularArc3Point, be16(1, 2, 3, 4, 5, 6)), "arc 1,2 3,4 5,6"},
        {element(Element::CircularArc3PointClose, be16(1, 2, 3, 4, 5, 6, 1)), "chord 1,2 3,4 5,6"},
        {element(Element::CircularArcCentreClose, be16(100, 100, 50, 0, 0, 32760, 7, 0)),
         "pie 100,100 150,100 100,16480 radius 7"},
        {element(Element::Ellipse, be16(1, 2, 3, 4, 5, 6)), "ellipse 1,2 3,4 5,6"},
        {element(Element::EllipticalArc, be16(1, 2, 3, 4, 5, 6, 1, 0, 0, 1)), "arc 1,2 3,4 5,6 from 2,2 to 1,3"},
        {element(Element::EllipticalArcClose, be16(1, 2, 3, 4, 5, 6, 1, 0, 0, 1, 0)),
         "pie 1,2 3,4 5,6 from 2,2 to 1,3"},
    };
    // The polygon set in front must leave no figure and must not disturb the primitive behind it.
    for (const auto& [primitive, figure] : primitives)
        expectFigures("cgm", cgmFile({element(Element::PolygonSet, zeros(6)), primitive}), Lines{figure});
}

TEST(CgmReader, TheEndsOfArcsArePointsInOurOwnFilesOrWhenTheCallerSaysSo)
{
    const Data arc = element(Element::CircularArcCentre, be16(9, 9, 5, 0, 0, 5, 5));
    const Data vectorsOn = element(Element::ApplicationData, {u8(cgm::PrivateRecord::ArcVectors), be16(1)});
    // The same numbers read both ways: as points the ends are 5,0 and 0,5; as vectors they are
    // added to the centre at 9,9 and give 14,9 and 9,14.
    const Lines asPoints{"arc 9,9 5,0 0,5 radius 5"};
    const Lines asVectors{"arc 9,9 14,9 9,14 radius 5"};
    PictureInfo info{};
    EXPECT_EQ(read(arc).figures(), asVectors);
    // With an info passed in, the ends are points, and the private record does not change that, as
    // the file is not marked as ours.
    EXPECT_EQ(read({vectorsOn, arc}, &info).figures(), asPoints);
    EXPECT_EQ(read({ours, arc}).figures(), asPoints);
    // In our own file the record does count, and turns the points back into vectors.
    EXPECT_EQ(read({ours, vectorsOn, arc}).figures(), asVectors);
}

TEST(CgmReader, FollowsTheAttributes)
{
    // A width of 2 and 0x8000 is 2.5 in fixed point and is rounded to 3. Without a value extent,
    // direct colours are taken as they are; the full extent turns 0xFF00 into ff, and one of 1000
    // turns 500 into 127.5, which is cut to 7f. The last case picks the second font of the list,
    // and stretches a height of 20 by 1.5 to a width of 30.
    const std::pair<Data, const char*> cases[] = {
        {{element(Element::LineWidth, be16(2, 0x8000)), set(Element::LineType, 9), stroke}, "pen 1 3 #010000"},
        {{set(Element::LineWidthMode, 0), set(Element::LineWidth, 40), set(Element::LineType, 3), stroke},
         "pen 3 40 #010000"},
        {{set(Element::MarkerType, -14), cgmElement(Element::Polymarker)}, "marker 7 1 #010000"},
        {{set(Element::InteriorStyle, 3), set(Element::HatchIndex, 4), set(Element::HatchIndex, 0), box},
         "fill 6 #010000 even-odd"},
        {{set(Element::PatternIndex, 20), set(Element::InteriorStyle, 2), set(Element::EdgeVisibility, 1), box},
         "fill 13 #010000 edge 1 1 #010000 even-odd"},
        {{ours, element(Element::ApplicationData, {u8(0), be16(21, 50)}), box}, "fill 21 #010000 pattern 50 even-odd"},
        {{direct, set(Element::ColorPrecision, 16), element(Element::FillColor, be16(255, 128, 0)), box},
         "fill 2 #ff8000 even-odd"},
        {{direct, set(Element::ColorPrecision, 16), element(Element::ColorValueExtent, be16(0, 0, 0, -1, -1, -1)),
          element(Element::FillColor, be16(0xFF00, 0x8000, 0)), box},
         "fill 2 #ff8000 even-odd"},
        {{direct, set(Element::ColorPrecision, 16), element(Element::ColorValueExtent, be16(0, 0, 0, 1000, 1000, 1000)),
          element(Element::FillColor, be16(1000, 500, 0)), box},
         "fill 2 #ff7f00 even-odd"},
        {{ours, element(Element::FontList, cgmString("Courier")), text("a")},
         "font #010000 1,1 align 0 0 angle 0 Courier 000000 3 1 1"},
        {{element(Element::FontList, {cgmString("Garamond"), cgmString("Sans-BoldOblique")}),
          set(Element::TextFontIndex, 2), set(Element::CharacterHeight, 20),
          element(Element::CharacterExpansionFactor, be16(1, 0x8000)),
          element(Element::CharacterOrientation, be16(-1, 0, 0, 1)), set(Element::TextPath, 1),
          element(Element::TextAlignment, be16(2, 4)), text("a")},
         "font #010000 30,20 align 3 4 angle 2699 Helvetica 110000 2 2 1"},
    };
    for (const auto& [elements, attributes] : cases)
        EXPECT_EQ(read(elements).objects.at(0), attributes);
}

TEST(CgmReader, ReadsOurRecordsInTheFormOfTodayAndOfOlderFiles)
{
    using enum cgm::PrivateRecord;
    // The older form has the kind in one byte with the values directly behind it.
    const auto older = [](cgm::PrivateRecord kind, const Data& values) {
        return element(Element::ApplicationData, {u8(kind), values});
    };
    // The name is filled up to 32 bytes, and the other properties follow it.
    const Data face{"Arial", zeros(27), u8(1, 0, 0, 0, 0, 0, 2, 2, 1)};
    const Data ring = element(Element::Polygon, be16(0, 0, 9, 0, 9, 9));
    const struct {
        cgm::PrivateRecord kind;
        Data values, figure;
        const char* object;
    } records[] = {
        {Fill, be16(21, 50), box, "fill 21 #010000 pattern 50 even-odd"},
        {Line, be16(7, 8), stroke, "pen 1 1 #010000 ends 7 8"},
        {Marker, be16(8), cgmElement(Element::Polymarker), "marker 8 1 #010000"},
        {Face, face, text("a"), "font #010000 1,1 align 0 0 angle 0 Arial 100000 2 2 1"},
        {FillRule, be16(2), ring, "fill 2 #010000 nonzero"},
    };
    // Each record goes with a figure that uses what it sets, since otherwise the attributes would
    // not come out at all.
    for (const auto& [kind, values, figure, object] : records) {
        EXPECT_EQ(read({ours, cgmPrivateRecord(kind, values), figure}).objects.at(0), object);
        EXPECT_EQ(read({ours, older(kind, values), figure}).objects.at(0), object);
        // Only from our tools, and only in full.
        EXPECT_NE(read({cgmPrivateRecord(kind, values), figure}).objects.at(0), object);
        // One byte too many is enough for the record to be ignored.
        EXPECT_NE(read({ours, cgmPrivateRecord(kind, {values, u8(0)}), figure}).objects.at(0), object);
    }
    // The identifier is an integer of the metafile's precision.
    EXPECT_EQ(read({ours, set(Element::IntegerPrecision, 32),
                    element(Element::ApplicationData, {be16(0, int(Fill)), cgmString({"Solvane", be16(21, 50)})}), box})
                  .objects.at(0),
              "fill 21 #010000 pattern 50 even-odd");
}

// Each table sets two colours. From 255 they would reach beyond the palette, so that table changes
// nothing; from 254 they just fit. The tables at 1 and 5 both come before the next stroke and
// merge into a full one. The pen is not repeated, because its own colour stayed the same.
TEST(CgmReader, ColorTablesComeAheadOfTheAttributesAndMerge)
{
    const auto table = [](int first) { return element(Element::ColorTable, u8(first, 1, 2, 3, 4, 5, 6)); };
    EXPECT_EQ(read({table(255), table(254), stroke, table(1), table(5), stroke}).objects,
              (Lines{"colors 254 2 #010203", "pen 1 1 #010000", "polyline 0,0 5,5", "colors 0 256 #000000",
                     "polyline 0,0 5,5"}));
}

TEST(CgmReader, AllColorsKeepTheAnnouncedModel)
{
    // The first stroke finds its colour through index 2 of the table, the second states it
    // directly.
    const Transcript mixed = read({element(Element::ColorTable, u8(2, 7, 8, 9)), element(Element::LineColor, u8(2)),
                                   stroke, direct, element(Element::LineColor, u8(4, 5, 6)), stroke});
    // The picture is announced as Rgb although it starts out with indexed colours, because the
    // model is settled before the first object is handed out.
    EXPECT_EQ(mixed.context.colorModel, ColorModel::Rgb);
    EXPECT_EQ(mixed.only("pen"), (Lines{"pen 1 1 #070809", "pen 1 1 #040506"}));
}

TEST(CgmReader, TextMayBeRestrictedOrContinued)
{
    const auto restricted = [](int width, const char* string) {
        return element(Element::RestrictedText, {be16(width, 50, 0, 0, 1), cgmString(string)});
    };
    const Data more = element(Element::AppendText, {be16(1), cgmString("b")});
    // Five characters within a width of 50 get 10 each, so the font shrinks from 20 to 10. The
    // empty string has no characters to share its width and keeps 20, which the next text then
    // uses without a new report. The first `more` is final, so the second adds nothing.
    const Transcript texts = read(
        {set(Element::CharacterHeight, 20), restricted(50, "12345"), restricted(-1, ""), text("a", false), more, more});
    EXPECT_EQ(texts.figures(), (Lines{"text 0,0 12345", "text 0,0 ", "text 1,2 a...", "append b"}));
    EXPECT_THAT(texts.only("font"), testing::ElementsAre(testing::HasSubstr(" 10,10 "), testing::HasSubstr(" 20,20 ")));
}

TEST(CgmReader, DeliversCellArrays)
{
    // The corners are the same throughout, so only the placement record can account for another
    // position.
    const auto cells = [](int columns, int rows, int bits, const Data& data) {
        return element(Element::CellArray, {be16(0, 9, 8, 1, 8, 9, columns, rows, bits, 1), data});
    };
    // Rows start on an even byte: the 0 after 1 2 3 is padding and is not delivered.
    EXPECT_EQ(read(cells(3, 2, 0, u8(1, 2, 3, 0, 4, 5, 6))).objects,
              Lines{"raster 0,1 8,9 3,2 8 down #ffffff #fefefe: 010203 040506"});
    // The data holds only the first of the two rows, and only that one comes out.
    EXPECT_EQ(read({direct, cells(1, 2, 8, u8(1, 2, 3, 0))}).objects, Lines{"raster 0,1 8,9 1,2 24 down: 010203"});

    // Announces one bitmap of 9 by 2 with its corners. The two arrays of one row each that follow
    // are joined into it, and the third array is again a raster of its own, at its own corners.
    const Data placement = element(Element::ApplicationData, {u8(4), be16(9, 2, 0, 20, 30, 0, 30, 20)});
    EXPECT_EQ(
        read({ours, placement, cells(9, 1, 1, u8(1, 2)), cells(9, 1, 1, u8(3, 4)), cells(1, 1, 1, u8(5))}).objects,
        (Lines{"raster 0,0 30,20 9,2 1 down #ffffff #000000: 0102 0304",
               "raster 0,1 8,9 1,1 1 down #ffffff #000000: 05"}));
}

TEST(CgmReader, RefusesWhatItCannotFollow)
{
    // Without a picture that draws, the file is refused outright.
    EXPECT_EQ(read({}).objects, Lines{"refused"});
    // Each of these settings is refused before anything is delivered, even though a plain box
    // follows.
    for (const Data& descriptor :
         {set(Element::VdcType, 1), set(Element::VdcIntegerPrecision, 32), set(Element::ColorPrecision, 12),
          element(Element::RealPrecision, be16(0, 16, 16)), element(Element::VdcExtent, zeros(16))})
        EXPECT_EQ(read({descriptor, box}).objects, Lines{"refused"});
    // Here the file is accepted on account of the box, and the failure comes only when the damaged
    // element is reached: a polyline of one point, a circle of the wrong length, a string and a
    // polygon that claim more bytes than there are.
    for (const Data& damage :
         {element(Element::Polyline, be16(1, 1)), element(Element::Circle, zeros(8)),
          element(Element::Text, {be16(0, 0, 1), u8(200)}), be16(int(Element::Polygon) << 5 | 31, 900)})
        EXPECT_EQ(read({box, damage}).objects.back(), "failed");
}

} // namespace
} // namespace glancer::test
