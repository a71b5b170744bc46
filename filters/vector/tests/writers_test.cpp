/*
 * Feeds lists of graphic objects to the CGM, EPS, WMF and WPG writers and checks what comes out.
 * Some tests compare bytes with records built by hand, some read the file back or convert it to
 * EPS, and some let Ghostscript draw the result and look at its pixels. written is the way in for
 * all of them: it starts a writer, hands over the objects and returns the file. The Ghostscript
 * tests leave their input in the working directory and need the gs command. Expected coordinates
 * depend on the two contexts, whose bounds and color models differ.
 */
#include "codec/cgm_reader.h"
#include "codec/streams.h"
#include "filterkit/filter_table.h"
#include "filterkit/open_picture.h"
#include "filters/vector/tests/drawings.h"
#include "include/mrifutil.h"
#include "platform/text.h"
#include "tests/support/graphic_objects.h"
#include "tests/support/pictures.h"
#include "tests/support/support.h"

#include <cstring>
#include <fmt/format.h>
#include <sstream>

namespace glancer::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

constexpr Rgb red{255, 0, 0}, blue{0, 0, 255};
// Weighted as grey, 0.59 * 130 and 0.30 * 255 both come to 76, so this color competes with red for
// one place in a table that is ordered by grey.
constexpr Rgb greenAsGreyAsRed{0, 130, 0};
constexpr FillAttributes solidRed{.style = FillStyle::Solid, .color = red};
// 400 by 200 units on 2 by 1 inches: 200 units make an inch.
constexpr ConversionContext trueColor{
    .width = 2, .height = 1, .bounds = {0, 0, 400, 200}, .colorModel = ColorModel::Rgb};
// The corner is off the origin, which shows whether a format's writer moves its figures there, and
// no size in inches is given.
constexpr ConversionContext indexed{.bounds = {10, 20, 410, 220}, .colorModel = ColorModel::Indexed};

/// A quarter of an ellipse whose long axis points to the left.
constexpr EllipseArcBody turnedQuarter{{{200, 100}, {100, 100}, {200, 50}}, {100, 100}, {200, 50}};

/// The file, or nothing when the writer fails.
std::string written(std::string_view format, ObjectList& objects, ConversionContext context = trueColor)
{
    // Declared before the writer so that the stream outlives it.
    MemoryStream target;
    const WriterPtr writer = startWriter(loadWriterFilter(format), target, context);
    // release gives each object up to put. After a failure the objects not yet reached are freed
    // with the list.
    for (ObjectPtr& object : objects.take()) {
        if (writer->put(writer.get(), object.release()) == PutResult::Failed)
            return {};
    }
    // The bytes are taken while the writer still lives, so the last object must already have
    // completed the file; anything written on the writer's destruction would be missed.
    return std::string(asText(target.bytes()));
}

std::string text(const Data& data)
{
    return std::string(asText(data));
}

// Returns what stands between the page setup and the closing grestore, with each line end turned
// into a bar. When the writer fails, the file is empty, the searches give npos, the + 1 wraps to 0
// and the body is empty as well. An empty body therefore does not tell a failure from a picture
// without marks.
std::string epsBody(ObjectList& objects, const ConversionContext& context = trueColor)
{
    const std::string file = replaced(written("eps", objects, context), "\r\n", "|");
    const size_t begin = file.find('|', file.find("%%EndPageSetup")) + 1;
    return file.substr(begin, file.rfind("grestore|showpage") - begin);
}

/// Where Ghostscript puts ink, in points: left, bottom, right, top.
std::array<double, 4> inkOf(const std::string& postScript)
{
    makeFile("inked.eps", postScript);
    // The bbox device reports on standard error, hence the redirection into the output that is
    // searched.
    const RunResult ink = shell("gs -q -dBATCH -dNOPAUSE -sDEVICE=bbox inked.eps 2>&1");
    std::array<double, 4> inked{};
    const size_t at = ink.output.find("%%HiResBoundingBox:");
    EXPECT_NE(at, ink.output.npos) << ink.output;
    // In the format two percent signs match one, so four stand for the two that open the line.
    // Without that line the test has already failed and the sides stay 0.
    if (at != ink.output.npos)
        std::sscanf(ink.output.c_str() + at, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &inked[0], &inked[1], &inked[2],
                    &inked[3]);
    return inked;
}

TEST(VectorWriters, RefuseColorsBeyondTheTableAndImagesOfOtherDepths)
{
    // Ten colors from 246 end at 255, the last index of a table of 256; from 247 they would need
    // index 256. The image has a depth of 2 bits.
    for (const char* format : {"cgm", "eps", "wmf", "wpg"}) {
        EXPECT_NE(written(format, ObjectList().colors(246, std::vector(10, red)), indexed), "") << format;
        EXPECT_EQ(written(format, ObjectList().colors(247, std::vector(10, red)), indexed), "") << format;
        EXPECT_EQ(written(format, ObjectList().colors(-1, {red}), indexed), "") << format;
        EXPECT_EQ(written(format, ObjectList().image({0, 0, 9, 9}, 4, 2, {red}, {{0}})), "") << format;
    }
}

TEST(VectorWriters, ImagesComeBackAsTheyWent)
{
    // Index 1 alone is red, so a pixel that is shifted or read from the wrong half of a byte shows
    // up as blue.
    std::vector<Rgb> palette(16, blue);
    palette[1] = red;
    for (const char* format : {"cgm", "wmf", "wpg"}) {
        const auto pixels = [&](int16_t width, int16_t depth, const std::vector<Rgb>& colors,
                                const std::deque<Bytes>& rows) {
            const auto file = written(format, ObjectList().image({0, 0, 400, 200}, width, depth, colors, rows));
            return pixelsOf(readImage(format, asBytes(file)).value());
        };
        EXPECT_EQ(pixels(2, 1, {white, black}, {{0x80}, {0x40}}), std::vector({black, white, white, black})) << format;
        // Three pixels of 4 bits take a byte and a half; the lower half of each second byte is
        // padding and must not turn into a pixel.
        EXPECT_EQ(pixels(3, 4, palette, {{0x10, 0x00}, {0x00, 0x10}}), std::vector({red, blue, blue, blue, blue, red}))
            << format;
        EXPECT_EQ(pixels(1, 24, {}, {{255, 0, 0}, {0, 0, 255}}), std::vector({red, blue})) << format;
        // An odd width makes padding matter: WMF rows are filled up to four bytes, so 301 becomes
        // 304.
        EXPECT_EQ(pixels(301, 8, palette, std::deque(101, Bytes(301, 1))), std::vector(301 * 101, red)) << format;
    }
}

TEST(VectorWriters, TrueColorsInUseOutlastImagesAndColorTables)
{
    for (const char* format : {"cgm", "wmf", "wpg"}) {
        ObjectList objects;
        // The blue image comes while red is the fill in use, and the full table of blues after it
        // could overwrite red's entry. No fill is set again, so both rectangles have to find red
        // by themselves.
        objects.set(solidRed).image({0, 0, 9, 9}, 1, 24, {}, {{0, 0, 255}}).rectangle({}, {1, 1});
        objects.colors(0, std::vector(256, blue)).rectangle({}, {2, 2});
        const std::string postScript = text(convert(format, "eps", asBytes(written(format, objects))).value());
        // A rectangle's path ends at its lower right corner, so 1 0 L marks the first rectangle
        // and 2 0 L the second.
        EXPECT_THAT(postScript, HasSubstr("1 0 L 255 0 0 SC PGF0")) << format;
        EXPECT_THAT(postScript, HasSubstr("2 0 L 255 0 0 SC PGF0")) << format;
    }
}

/// Where Ghostscript draws a red ring: the colour on its band, and at its middle. Not every road keeps the picture's
/// size, so the ring is found by its ink.
std::pair<Rgb, Rgb> ringAndMiddle(const std::string& postScript)
{
    makeFile("ring.eps", postScript);
    const RunResult page = shell("gs -q -dBATCH -dNOPAUSE -dEPSCrop -r200 -sDEVICE=ppmraw -sOutputFile=- ring.eps");
    EXPECT_EQ(page.exitCode, 0);
    std::istringstream header(page.output);
    std::string word;
    std::vector<int> sizes; // width, height, largest value
    // Reads the words of the PPM header until three numbers are found, passing over the P6 mark
    // and any comment up to the end of its line.
    while (sizes.size() < 3 && header >> word) {
        if (word.starts_with('#'))
            std::getline(header, word);
        else if (word != "P6")
            sizes.push_back(std::stoi(word));
    }
    // Three bytes a pixel must be there before the last part of the output is taken as the image;
    // otherwise the output is probably an error message, and its start is shown.
    if (sizes.size() < 3 || page.output.size() < 3 * size_t(sizes[0]) * sizes[1]) {
        ADD_FAILURE() << page.output.substr(0, 200);
        return {};
    }
    const int width = sizes[0], height = sizes[1];
    // Counting from the end avoids having to know how long the header was.
    const ByteView pixels = asBytes(page.output).last(3 * size_t(width) * height);
    const auto pixel = [&](int x, int y) {
        const ByteView bytes = pixels.subspan(3 * (size_t(y) * width + x), 3);
        return Rgb{bytes[0], bytes[1], bytes[2]};
    };
    // Starts as an inside-out box that the first red pixel sets right. Without any red, right -
    // left stays negative and the check below reports it.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixel(x, y) == red)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = y;
        }
    }
    if (right - left <= 8) {
        ADD_FAILURE() << "no ring is drawn";
        return {};
    }
    // The band is a quarter of the ring's width on each side: with a ring from 0 to 200 and a hole
    // from 50 to 150, an eighth is 25, the middle of the band, and half is 100, the middle of the
    // hole.
    const int middle = (top + bottom) / 2;
    return {pixel(left + (right - left) / 8, middle), pixel((left + right) / 2, middle)};
}

TEST(VectorWriters, FillTheHolesOfAPolygonByItsRule)
{
    // Both rings run the same way round, so the hole is enclosed twice: even-odd leaves it open,
    // non-zero fills it. Turning one ring round would make the two rules look alike.
    const std::vector<Point> ringAndHole{{0, 0},   {200, 0},  {200, 200}, {0, 200},  {0, 0},
                                         {50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}};
    // An empty through writes EPS directly. Any other road starts with a WMF file, so for cgm and
    // wpg the rule has to survive two writers and two readers before it reaches the EPS.
    const auto postScriptOf = [&](FillRule rule, const char* through) {
        FillAttributes fill = solidRed;
        fill.rule = rule;
        ObjectList objects;
        objects.set(fill).polygon(ringAndHole);
        if (!*through)
            return written("eps", objects);
        const std::string metafile = written("wmf", objects);
        const Bytes file = std::string_view(through) == "wmf" ? Bytes(metafile.begin(), metafile.end())
                                                              : convert("wmf", through, asBytes(metafile)).value();
        return text(convert(through, "eps", file).value());
    };
    // WPG has no rule to write, and its polygons fill even-odd.
    const struct {
        const char* through;
        FillRule rule;
        bool holeOpen;
    } roads[] = {
        {"", FillRule::EvenOdd, true},     {"", FillRule::NonZero, false},   {"wmf", FillRule::EvenOdd, true},
        {"wmf", FillRule::NonZero, false}, {"cgm", FillRule::EvenOdd, true}, {"cgm", FillRule::NonZero, false},
        {"wpg", FillRule::EvenOdd, true},  {"wpg", FillRule::NonZero, true},
    };
    for (const auto& road : roads) {
        const auto [band, middle] = ringAndMiddle(postScriptOf(road.rule, road.through));
        const std::string name = fmt::format("through '{}', rule {}", road.through, int(road.rule));
        EXPECT_EQ(band, red) << name;
        EXPECT_EQ(middle, road.holeOpen ? white : red) << name;
    }
}

TEST(VectorWriters, KeepTheHoleOfAPolygonFromAMetafileThatNamesNoRule)
{
    // As another program writes it: one polygon that runs round twice.
    using enum cgm::Element;
    // The color table starts at index 1 with red, and the polygon is the same ring and hole as
    // above with no fill rule set. Since the hole must stay open, a missing rule has to be taken
    // as even-odd and carried on through each format.
    const Data ring = cgmFile(
        {cgmElement(VdcExtent, be16(0, 0, 400, 400)), cgmElement(ColorTable, u8(1, 255, 0, 0)),
         cgmElement(InteriorStyle, be16(1)), cgmElement(FillColor, u8(1)),
         cgmElement(Polygon, be16(0, 0, 200, 0, 200, 200, 0, 200, 0, 0, 50, 50, 150, 50, 150, 150, 50, 150, 50, 50))});
    for (const char* through : {"", "cgm", "wmf", "wpg"}) {
        // The empty name stands for the straight road, where the CGM itself goes into the EPS
        // conversion.
        const Bytes file = *through ? convert("cgm", through, ring).value() : Bytes(ring);
        const auto [band, middle] = ringAndMiddle(text(convert(*through ? through : "cgm", "eps", file).value()));
        EXPECT_EQ(band, red) << through;
        EXPECT_EQ(middle, white) << through;
    }
}

TEST(WpgWriter, WritesTheColorsOfAnIndexedSourceThatItUses)
{
    // The kit's greys, where a WPG file would have WordPerfect's own palette: index 1 is dark blue there.
    ObjectList objects;
    objects.set(LineAttributes{LineStyle::Solid, 1, indexedColor(1)}).polyline({{0, 0}, {10, 10}, {20, 0}});
    const std::string file = written("wpg", objects, indexed);
    // The record's 7 bytes are the first index, a count of 1 and one color of three bytes, the
    // grey 1,1,1 that index 1 means to the kit.
    EXPECT_THAT(file, HasSubstr(text({u8(0x0E, 7), le16(1, 1), u8(1, 1, 1)})));
    EXPECT_THAT(text(convert("wpg", "eps", asBytes(file)).value()), HasSubstr("1 SLS 1 SLT 1 1 1 SC"));
}

TEST(EpsWriter, WritesFigures)
{
    const FillAttributes edged{LineStyle::LongDashDot, 3, blue, true, FillStyle::Cross, red};
    const GraphicObject clockwisePie{.type = OT_CIRCLEARCCLOSE,
                                     .closedCircleArc = {.points = {{-10, 0}, {0, 10}, {10, 0}}}};

    // A return to a ring's first point ends that ring and is not written, so the next point, 2,2,
    // begins a new one with M.
    EXPECT_EQ(epsBody(ObjectList().polygon({{0, 0}, {10, 0}, {10, 10}, {0, 0}, {2, 2}, {4, 2}, {4, 4}})),
              "N 0 0 M 10 0 L 10 10 L 2 2 M 4 2 L 4 4 L |0 0 0 SC PGF0|");
    // The fill is painted inside GS and GR, which leaves the path in place for the edge to be
    // stroked afterwards.
    EXPECT_EQ(epsBody(ObjectList().set(edged).rectangle({1, 2}, {3, 4})),
              "N 1 2 M 1 4 L 3 4 L 3 2 L GS 255 0 0 SC PGF5 GR 3 SLS 4 SLT 0 0 255 SC C S|");
    EXPECT_EQ(epsBody(ObjectList().set(FillAttributes{.edgeVisible = true}).rectangle({1, 2}, {3, 4})), "");
    // With true the points are taken in pairs as separate lines; the fifth has no partner and is
    // dropped.
    EXPECT_EQ(epsBody(ObjectList().polyline({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, true)),
              "0 SLS 1 SLT 0 0 0 SC|N 1 1 M 2 2 L 3 3 M 4 4 L S|");
    // The points run clockwise from -10,0 over 0,10 to 10,0. The arc is written counterclockwise,
    // from 0 to 180 degrees, so its ends are exchanged, and the centre and radius follow from the
    // three points.
    EXPECT_EQ(epsBody(ObjectList().add(clockwisePie)), "N 0 0 10 0.00 180.00 A 0 0 L 0 0 0 SC PGF0|");
    // Half of 9 is cut to 4, which puts the corners at 10 plus or minus 4.
    EXPECT_EQ(epsBody(ObjectList().set(MarkerAttributes{MarkerKind::Diamond, red, 9}).markers({{10, 10}})),
              "1 SLS 1 SLT 255 0 0 SC|N 10 6 M 14 10 L 10 14 L 6 10 L PGF0|");
    // The bits are inverted, F0 C0 into 0F 3F, because 1 means black in this image's table and
    // white in the data that is written.
    EXPECT_THAT(epsBody(ObjectList().image({0, 0, 5, 5}, 10, 1, {white, black}, {{0xF0, 0xC0}})),
                EndsWith("image|0F3F|grestore|"));
}

TEST(EpsWriter, WritesText)
{
    // The 12 is the width and the height is 0, so the size is worked out from the width: 12 / 0.6
    // is 20.
    const TextAttributes attributes{red, 0, 12, HorizontalAlignment::Centre, VerticalAlignment::Top, {}, 900};
    const FaceRecord face{.name = "Sans Serif", .bold = true};
    // Attributes set twice give one font command. Brackets are escaped and 0xE9 is written in
    // octal as 351. As the text is turned by 90 degrees, the shift for the top alignment goes into
    // x, from 5 to 24. The appended part has no M of its own: it goes on where the first part
    // ended, left aligned, whatever the alignment.
    EXPECT_EQ(
        epsBody(ObjectList().set(attributes, face).set(attributes, face).text({5, 5}, "a(\xE9", false).appendText("b")),
        "20 SFS F3B SFN|255 0 0 SC 24 5 M 90.0 R|(a\\(\\351) PCT -90.0 R|255 0 0 SC 90.0 R|(b) PLT -90.0 R|");
}

TEST(EpsWriter, TakesTheFontFromTheFaceNameWhenTheFamilyIsMissing)
{
    const TextAttributes attributes{.height = 10};
    const auto fontFor = [&](const char* name, const ConversionContext& context = trueColor) {
        FaceRecord face{};
        // The face starts out zeroed and the last byte is not copied into, so the name stays
        // terminated even when it is cut.
        std::strncpy(face.name, name, sizeof face.name - 1);
        return epsBody(ObjectList().set(attributes, face), context);
    };
    // F3 serves Arial, F1 Courier and F2 Times. A name that is not recognised, like the fourth,
    // falls back to F2.
    EXPECT_EQ(fontFor("Arial"), "10 SFS F3 SFN|");
    EXPECT_EQ(fontFor("Courier New"), "10 SFS F1 SFN|");
    EXPECT_EQ(fontFor("Times New Roman"), "10 SFS F2 SFN|");
    EXPECT_EQ(fontFor("Lucida Console"), "10 SFS F2 SFN|");
    // Through the caller's alias names first.
    AliasNameList alias{nullptr, const_cast<char*>("Lucida Console"), const_cast<char*>("Courier")};
    ConversionContext aliased = trueColor;
    // The context keeps a pointer, so the alias has to live until the file is written.
    aliased.fontAliases = &alias;
    EXPECT_EQ(fontFor("Lucida Console", aliased), "10 SFS F1 SFN|");
}

TEST(EpsWriter, FollowsAColorThatIsRedefinedWhileInUse)
{
    ObjectList objects;
    objects.set(FillAttributes{.style = FillStyle::Solid, .color = indexedColor(7)}).rectangle({}, {});
    // No attributes are set after the table changes, so the writer itself must notice that the
    // color in use has a new value: 7,7,7 before, red after. The index -2 of the last fill is
    // outside the table and gives black.
    objects.colors(7, {red}).rectangle({}, {});
    objects.set(FillAttributes{.style = FillStyle::Solid, .color = indexedColor(-2)}).rectangle({}, {});
    // epsBody has joined the lines with bars, which lets one expression span all three commands.
    EXPECT_THAT(epsBody(objects, indexed), testing::ContainsRegex("7 7 7 SC.*255 0 0 SC.* 0 0 0 SC"));
}

TEST(EpsWriter, GhostscriptDrawsWhatItWrites)
{
    ObjectList objects;
    // These objects check that odd input still gives valid PostScript: a font of size 0, a text
    // without characters and one of 30,000.
    objects.set({}, {}).text({5, 5}, "size 0").set({.height = 9}, {}).rectangle({}, {1, 1});
    objects.text({5, 5}, "", false).appendText(std::string(30'000, 'x'));
    // One box for each of six hatch styles, 60 units apart and 50 wide, along the top of the
    // picture.
    for (int16_t hatch = 0; hatch < 6; ++hatch) {
        objects.set(FillAttributes{.style = FillStyle(int(FillStyle::Horizontal) + hatch), .color = blue});
        objects.rectangle({int16_t(hatch * 60), 170}, {int16_t(hatch * 60 + 50), 200});
    }
    objects.set(solidRed).add({.type = OT_ELLIPSEARCCLOSE, .closedEllipseArc = {ArcClosure::Pie, turnedQuarter}});
    objects.image({300, 20, 400, 120}, 1, 24, {}, {{255, 0, 0}, {255, 255, 255}});
    makeFile("picture.eps", written("eps", objects));

    // The picture is two inches wide: a pixel for each of its units.
    const RunResult page = shell("gs -q -dBATCH -dNOPAUSE -dEPSCrop -r200 -sDEVICE=ppmraw -sOutputFile=- picture.eps");
    ASSERT_EQ(page.exitCode, 0) << page.output.substr(0, 200);
    const auto pixel = [&](int x, int y) {
        // Counts back from the end of the output, so y runs upwards as in the picture: pixel 0,0
        // is the lower left one, 400 pixels before the end.
        const ByteView bytes = asBytes(page.output).last(3 * (400 * (y + 1) - x));
        return Rgb{bytes[0], bytes[1], bytes[2]};
    };
    // 170,80 lies in the quarter to the lower left of the centre 200,100, well inside the ellipse;
    // 230,120 lies in the opposite quarter, which the pie leaves blank.
    EXPECT_EQ(pixel(170, 80), red);
    EXPECT_EQ(pixel(230, 120), white);
    // The image's first row is its upper one. Its red is drawn as grey, 0.30 * 255 being 0x4C.
    EXPECT_EQ(pixel(350, 100), (Rgb{0x4C, 0x4C, 0x4C}));
    EXPECT_EQ(pixel(350, 40), white);
    // Samples 20 by 20 pixels inside each box. Neither none nor all of them may be blue, which
    // rules out both a missing hatch and a solid fill.
    for (int left = 0; left < 360; left += 60) {
        int inked = 0;
        for (int at = 0; at < 400; ++at)
            inked += pixel(left + 10 + at % 20, 175 + at / 20) == blue;
        EXPECT_TRUE(inked > 0 && inked < 400) << left;
    }
    // A hatch is as dense as the picture is wide: 15 of its 1224 parts apart, about 10 lines across 50 units.
    int lines = 0;
    // Counts the places on one row of the second box where blue begins, so a line several pixels
    // thick still counts once. The bound of 8 leaves room for lines lost at the ends.
    for (int x = 61; x < 110; ++x)
        lines += pixel(x, 185) == blue && pixel(x - 1, 185) != blue;
    EXPECT_GE(lines, 8);
}

TEST(EpsWriter, PlacesThePictureAtItsSizeInPoints)
{
    const struct {
        ConversionContext context;
        int width, height;
    } cases[] = {
        {trueColor, 144, 72},
        {{.width = 2, .height = 1, .bounds = {400, 200, 0, 0}, .colorModel = ColorModel::Rgb}, 144, 72},
        // Abstract units, or none at all, fit a letter page.
        {{.width = 400 / 96.0,
          .height = 200 / 96.0,
          .bounds = {10, 20, 410, 220},
          .colorModel = ColorModel::Rgb,
          .sizeIsNominal = 1},
         612,
         306},
        {{.bounds = {0, 0, 100, 400}, .colorModel = ColorModel::Rgb}, 198, 792},
    };
    // The polygon covers the whole bounds, so its ink must fill the bounding box exactly. For the
    // third case, 612 / 400 is 1.53 and 200 * 1.53 gives 306; for the last the height decides, and
    // 792 / 400 * 100 is 198.
    for (const auto& [context, width, height] : cases) {
        const auto [x0, y0, x1, y1] = context.bounds;
        ObjectList objects;
        objects.set(solidRed).polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        const std::string file = written("eps", objects, context);
        EXPECT_THAT(file, HasSubstr(fmt::format("%%BoundingBox: 0 0 {} {}\r\n", width, height)));

        const std::array<double, 4> inked = inkOf(file);
        const double expected[] = {0, 0, double(width), double(height)};
        for (int side = 0; side < 4; ++side)
            EXPECT_NEAR(inked[side], expected[side], 0.1) << width << " " << side;
    }
}

TEST(EpsWriter, DrawsAPlaceableMetafileWithoutAWindowInItsBox)
{
    // An inch by half an inch, whose corner is not the origin.
    const Data rectangle = wmfRecord(wmf::Function::Rectangle, le16(920, 1540, 200, 100));
    // The box runs from 100,200 to 1540,920 at 1440 units an inch: 1440 by 720 units, or 72 by 36
    // points. The rectangle fills that box, its sides being stored as bottom, right, top, left.
    const Data placeable{le32(wmf::placeableKey), le16(0, 100, 200, 1540, 920, 1440), zeros(6), wmfFile(rectangle)};
    const std::array<double, 4> inked = inkOf(text(convert("wmf", "eps", placeable).value()));
    const double expected[] = {0, 0, 72, 36};
    for (int side = 0; side < 4; ++side)
        EXPECT_NEAR(inked[side], expected[side], 0.1) << side;
}

TEST(EpsWriter, MeasuresDashesInPoints)
{
    // Two inches by one, in twips: a unit is a twentieth of a point.
    using enum wmf::Function;
    // Parameters are stored last one first, so the height comes before the width here, and y
    // before x in the moves and lines below.
    Data records = wmfRecord(SetWindowExt, le16(1440, 2880));
    // No object is deleted, so the pens take the slots 0 to 4 in order and each style number is
    // also the handle to select.
    for (int style = 0; style < 5; ++style) {
        records = {records, wmfRecord(CreatePenIndirect, {le16(style, 10, 0), u8(0, 0, 0, 0)}),
                   wmfRecord(SelectObject, le16(style)), wmfRecord(MoveTo, le16(200 + 250 * style, 200)),
                   wmfRecord(LineTo, le16(200 + 250 * style, 2680))};
    }
    const Data placeable{le32(wmf::placeableKey), le16(0, 0, 0, 2880, 1440, 1440), zeros(6), wmfFile(records)};
    makeFile("dashes.eps", text(convert("wmf", "eps", placeable).value()));

    constexpr int width = 600, height = 300;
    const RunResult page = shell("gs -q -dBATCH -dNOPAUSE -dEPSCrop -r300 -sDEVICE=pgmraw -sOutputFile=- dashes.eps");
    ASSERT_EQ(page.exitCode, 0);
    ASSERT_GE(page.output.size(), size_t(width * height));
    const ByteView pixels = asBytes(page.output).last(width * height);
    for (int style = 0; style < 5; ++style) {
        // The columns of the line's band that hold no ink, between those that do.
        const int middle = (200 + 250 * style) * height / 1440;
        int gaps = 0;
        // The line covers about columns 42 to 558, so the margin of 50 keeps the blank space
        // beyond its ends from counting as gaps. Nine rows are searched because scaling may shift
        // the line by a pixel or so.
        for (int x = 50; x < width - 50; ++x) {
            bool inked = false;
            for (int y = middle - 4; y <= middle + 4; ++y)
                inked |= pixels[(size_t(y) * width) + x] < 128;
            gaps += !inked;
        }
        if (style == 0)
            EXPECT_EQ(gaps, 0);
        else
            EXPECT_GE(gaps, 40) << style;
    }
}

TEST(WmfWriter, CompletesItsHeaders)
{
    using enum wmf::Function;
    // Sizes are in 16-bit words. The header takes 9, the records 5, 5, 8, 4, 7, 4, 4 and 3, which
    // makes 49; the largest is the pen's with 8. The 2 counts the pen and the brush. A new default
    // object or record in the writer changes these numbers.
    const std::string plain =
        text({le16(1, 9, 0x300), le32(49), le16(2), le32(8), le16(0), wmfRecord(SetWindowOrg, le16(0, 0)),
              wmfRecord(SetWindowExt, le16(200, 400)), wmfRecord(CreatePenIndirect, le16(0, 1, 0, 0, 0)),
              wmfRecord(SelectObject, le16(0)), wmfRecord(CreateBrushIndirect, zeros(8)),
              wmfRecord(SelectObject, le16(1)), wmfRecord(SetBkMode, le16(1)), wmfRecord(End)});
    ObjectList none;
    ConversionContext context = trueColor;
    // The last word is the exclusive or of the ten before it: CDD7 with 9AC6 is 5711, the two
    // 1440s cancel out, and with 2880 the result is 5C51.
    EXPECT_EQ(written("wmf", none, context),
              text(le16(0xCDD7, 0x9AC6, 0, 0, 0, 2880, 1440, 1440, 0, 0, 0x5C51)) + plain);
    context.width = 100;
    // At 1440 units an inch, 100 inches would overflow a signed 16-bit side, so the resolution
    // drops to 327: 32700 still fits, while 328 would give 32800. The six bytes are right, bottom
    // and units per inch.
    EXPECT_EQ(written("wmf", none, context).substr(10, 6), text(le16(32700, 327, 327)));
    // When the target is a plain WMF, the placeable header is left out and the rest stays the
    // same.
    context.targetFormat = FilterFormatId::Wmf;
    EXPECT_EQ(written("wmf", none, context), plain);
    context.bounds = {-30000, -100, 30000, 100};
    // A span of 60000 does not fit into 16 bits, so both extents are halved.
    EXPECT_THAT(written("wmf", none, context), HasSubstr(text(wmfRecord(SetWindowExt, le16(100, 30000)))));
}

TEST(WmfWriter, WritesFiguresUpsideDown)
{
    using enum wmf::Function;
    // y is measured from the top, 200 - y, so a circle round y 50 of radius 10 lies between 140
    // and 160. In the centred arc the given points lie halfway out and are moved onto the radius:
    // 105,50 becomes 110,50. Three points on one line have no circle through them and are written
    // as a polyline.
    const std::pair<GraphicObject, Data> cases[] = {
        {{.type = OT_CIRCLE, .circle = {{100, 50}, 10}}, wmfRecord(Ellipse, le16(160, 90, 140, 110))},
        {{.type = OT_ELLIPSE, .ellipse = {{100, 50}, {100, 80}, {110, 50}}},
         wmfRecord(Ellipse, le16(180, 90, 120, 110))},
        {{.type = OT_CIRCLEARC, .circleArc = {ArcForm::Centred, {{100, 50}, {105, 50}, {100, 55}}, 10}},
         wmfRecord(Arc, le16(140, 100, 150, 110, 160, 110, 140, 90))},
        {{.type = OT_CIRCLEARC, .circleArc = {.points = {{1, 1}, {2, 2}, {3, 3}}}},
         wmfRecord(Polyline, le16(3, 1, 199, 2, 198, 3, 197))},
    };
    for (const auto& [object, record] : cases)
        EXPECT_THAT(written("wmf", ObjectList().add(object)), EndsWith(text({record, wmfRecord(End)})));
    // Three letters are followed by a zero byte that makes the length even, then y as 200 - 6 and
    // x.
    EXPECT_THAT(written("wmf", ObjectList().text({5, 6}, "abc")),
                HasSubstr(text(wmfRecord(TextOut, {le16(3), "abc", u8(0), le16(194, 5)}))));
}

TEST(WmfWriter, ReusesTheSlotsOfItsObjects)
{
    ObjectList objects;
    // Each round needs a new fill and a new font, 98 times over, so a writer that never freed a
    // slot would fill a table of hundreds.
    for (int16_t step = 2; step < 100; ++step) {
        objects.set(FillAttributes{.edgeWidth = step, .style = FillStyle::Solid, .color = {uint8_t(step), 1, 2}});
        objects.rectangle({}, {9, 9}).set({.height = step}, {}).text({}, "x");
    }
    const std::string file = written("wmf", objects);
    // Byte 32 is the object count: 22 bytes of placeable header and 10 of the plain one precede
    // it.
    EXPECT_EQ(file.substr(32, 2), text(le16(4)));
    const std::string postScript = text(convert("wmf", "eps", asBytes(file)).value());
    EXPECT_THAT(postScript, HasSubstr("99 1 2 SC PGF0\r\n99 SFS"));
}

TEST(CgmWriter, WritesOnlyWhatChangesAndKeepsColorsInUseApart)
{
    using enum cgm::Element;
    const LineAttributes line{LineStyle::Dot, 4, red};
    ObjectList objects;
    objects.set(line).set(line).set(
        FillAttributes{LineStyle::Solid, 4, red, false, FillStyle::Rising, greenAsGreyAsRed});
    objects.text({1, 2}, "ab");
    // The repeated line attributes are written once. Red gets table index 76, its grey value;
    // green has the same grey, but red is still in use, so it moves on to 77. The edge color finds
    // red at 76 again and needs no new table entry.
    EXPECT_THAT(
        written("cgm", objects),
        EndsWith(text(
            {cgmElement(LineType, be16(3)), cgmElement(LineWidth, be16(4)),
             cgmElement(ColorTable, {be16(76), u8(255, 0, 0)}), cgmElement(LineColor, be16(76)),
             cgmElement(InteriorStyle, be16(3)), cgmElement(HatchIndex, be16(3)),
             cgmPrivateRecord(cgm::PrivateRecord::Fill, be16(5, 0)), cgmElement(ColorTable, {be16(77), u8(0, 130, 0)}),
             cgmElement(FillColor, be16(77)), cgmElement(EdgeWidth, be16(4)), cgmElement(EdgeColor, be16(76)),
             cgmElement(Text, {be16(1, 2, 1), cgmString("ab")}), cgmElement(EndPicture), cgmElement(EndMetafile)})));
}

TEST(CgmWriter, WritesEveryParameterByTheMetafilesPrecisions)
{
    using enum cgm::Element;
    // The objects are chosen so that each kind of private record checked below turns up, beside
    // colors, text and an image.
    ObjectList objects;
    objects.set(LineAttributes{LineStyle::Solid, 1, red, {3, 4}}).polyline({{0, 0}, {5, 5}});
    objects.set(FillAttributes{.style = FillStyle::Shade, .color = blue, .pattern = 40, .rule = FillRule::EvenOdd});
    objects.polygon({{0, 0}, {9, 0}, {9, 9}});
    objects.set(MarkerAttributes{MarkerKind::Square, greenAsGreyAsRed, 3}).markers({{1, 1}});
    objects.set({.color = red, .height = 10}, {.name = "Arial"}).text({1, 2}, "ab");
    objects.image({0, 0, 9, 9}, 3, 8, {red, blue}, {{0, 1, 0}});
    const std::string metafile = written("cgm", objects);
    ByteReader file(asBytes(metafile), ByteOrder::Big);
    cgm::ElementCursor cursor;
    // Starting values; the precision elements met on the way replace them before they are used to
    // measure other elements. Both are stated in bits, hence the division by 8.
    int integerBytes = 2, colorIndexBytes = 1, records = 0;
    for (cgm::Element element = cursor.next(file); element != EndMetafile; element = cursor.next(file)) {
        ByteReader& in = cursor.parameters();
        const auto name = fmt::format("element {:x} of {} bytes", int(element), in.size());
        switch (element) {
        case IntegerPrecision:
            integerBytes = int(cgm::readUnsigned(in, in.size())) / 8;
            break;
        case ColorIndexPrecision:
            colorIndexBytes = int(cgm::readUnsigned(in, in.size())) / 8;
            break;
        case MaximumColorIndex:
            EXPECT_EQ(cgm::readUnsigned(in, colorIndexBytes), 255u);
            EXPECT_TRUE(in.atEnd());
            break;
        case LineColor:
        case MarkerColor:
        case TextColor:
        case FillColor:
        case EdgeColor:
            EXPECT_EQ(in.size(), colorIndexBytes) << name;
            break;
        case ColorTable:
            // After the start index the table holds whole colors of three bytes.
            EXPECT_EQ((in.size() - colorIndexBytes) % 3, 0) << name;
            EXPECT_LT(cgm::readUnsigned(in, colorIndexBytes), 256u) << name;
            break;
        case Text:
            // Passes over x, y and the final flag, two bytes each.
            in.skip(6);
            EXPECT_EQ(cgm::readString(in), "ab");
            break;
        case ApplicationData: {
            // An identifier, and a data record that fills the rest. Some readers take the word at the ninth byte
            // of any such element for a command of theirs, and refuse it when there is none.
            ASSERT_GE(in.size(), 12) << name;
            const ByteView command = in.peek(10).last(2);
            EXPECT_TRUE(command[0] || command[1]) << name;
            // Once the identifier is passed, the string's own length must lead exactly to the end
            // of the element.
            in.skip(integerBytes);
            cgm::readString(in);
            EXPECT_TRUE(in.atEnd()) << name;
            ++records;
            break;
        }
        default:
            break;
        }
    }
    EXPECT_EQ(records, 7); // arc vectors, line ends, fill, fill rule, marker, face and image
}

TEST(CgmWriter, TakesArcVectorsAndFontAliasesFromTheCaller)
{
    PictureInfo info{.cgmOption = 1, .fontAliasFile = "aliases"};
    // Written before the writer starts, since the context leads to this file by name through info.
    makeFile("aliases", "[CGMALIASFONTNAMES]\nGaramond=Times\n");
    ConversionContext context = indexed;
    context.pictureInfo = &info;

    ObjectList objects;
    objects.set({}, {.name = "Garamond", .italic = true});
    objects.set({}, {.name = "Arial", .bold = true, .family = FontFamily::Swiss, .pitch = FontPitch::Variable});
    objects.add({.type = OT_CIRCLEARC, .circleArc = {ArcForm::Centred, {{100, 100}, {150, 100}, {100, 150}}, 50}});
    const std::string file = written("cgm", objects, context);
    // Garamond becomes Times through the alias file and, being italic, gets index 10; bold Arial
    // gets 7.
    EXPECT_THAT(file, HasSubstr(text(cgmElement(cgm::Element::TextFontIndex, be16(10)))));
    EXPECT_THAT(file, HasSubstr(text(cgmElement(cgm::Element::TextFontIndex, be16(7)))));
    // The ends are vectors from the centre: 150,100 less 100,100 is 50,0. The centre itself stays
    // at 100,100, so CGM coordinates are not moved to the corner of the bounds.
    EXPECT_THAT(file, HasSubstr(text(cgmElement(cgm::Element::CircularArcCentre, be16(100, 100, 50, 0, 0, 50, 50)))));
}

TEST(CgmWriter, SplitsALongElementIntoPartitions)
{
    // 8192 points of 4 bytes are 32768 bytes, one more than a partition can hold. The first takes
    // 32764, whole points, with the top bit set to announce another (0xFFFC); the second carries
    // the last point.
    const std::string file = written("cgm", ObjectList().polyline(std::vector<Point>(8192)));
    EXPECT_THAT(file, EndsWith(text({be16(0x403F, 0xFFFC), zeros(32764), be16(4), zeros(4), be16(0xA0, 0x40)})));
}

TEST(WpgWriter, SharesOnePenBetweenLinesAndEdges)
{
    using enum wpg::Record;
    ObjectList objects;
    // The enumerators brought in above hide the types of the same name, hence the leading colons
    // here and below.
    objects.set(::LineAttributes{LineStyle::DashDotDot, 5, indexedColor(3)});
    objects.set(::FillAttributes{.edgeWidth = 2, .style = FillStyle::Shade, .color = indexedColor(4), .pattern = 40});
    // The corners come in reversed order, so the writer has to sort them: less the bounds' corner
    // 10,20, the box starts at 10,0 and measures 10 by 20.
    objects.rectangle({30, 40}, {20, 20}).rectangle({30, 40}, {20, 20}).polyline({{10, 20}, {11, 22}});
    objects.add({.type = OT_ELLIPSEARCCLOSE, .closedEllipseArc = {ArcClosure::Chord, turnedQuarter}});

    // Written once for two equal boxes, and again after the polyline has changed the shared pen.
    // The edge is not visible, so its style is 0 although its width of 2 is kept.
    const Data figureTools{wpgRecord(FillAttributes, u8(13, 4)), wpgRecord(LineAttributes, u8(0, 0, 2, 0))};
    const Data box = wpgRecord(Rectangle, le16(10, 0, 10, 20));
    EXPECT_EQ(written("wpg", objects, indexed),
              text({wpgPrefix(1), wpgRecord(Start, le16(1, 400, 200)), wpgRecord(ColorMap, {le16(3, 1), u8(3, 3, 3)}),
                    wpgRecord(ColorMap, {le16(0, 1), u8(0, 0, 0)}), wpgRecord(ColorMap, {le16(4, 1), u8(4, 4, 4)}),
                    figureTools, box, box, wpgRecord(LineAttributes, u8(6, 3, 5, 0)), wpgRecord(Line, le16(0, 0, 1, 2)),
                    figureTools, wpgRecord(Ellipse, le16(190, 80, 100, 50, 180, 0, 90, 2)), wpgRecord(End)}));
}

TEST(WpgWriter, GivesAPenOfNoWidthTheThinnestThatWpgShows)
{
    // Other programs draw nothing of a WPG pen 0 wide, where CGM and WMF draw the thinnest line. A picture that must be
    // halved halves its widths too.
    for (const int16_t left : {0, -20000}) {
        ConversionContext context = indexed;
        // From 0 the width of 20000 fits into 16 bits; from -20000 it is 40000 and the picture is
        // halved, where a pen 1 wide must not shrink to 0.
        context.bounds = {left, 0, 20000, 200};
        for (const int16_t width : {0, 1}) {
            ObjectList objects;
            objects.set(::LineAttributes{LineStyle::Solid, width, black}).polyline({{10, 10}, {90, 90}, {10, 90}});
            objects.set(::FillAttributes{LineStyle::Solid, width, black, true}).rectangle({20, 20}, {60, 60});
            const std::string file = written("wpg", objects, context);
            const std::string postScript = text(convert("wpg", "eps", asBytes(file)).value());
            const std::string body = postScript.substr(postScript.find("%%EndPageSetup"));
            // The first match is the polyline, whose path follows the pen; the second is the
            // rectangle's edge, stroked after its path.
            EXPECT_THAT(body, testing::ContainsRegex("1 SLS 1 SLT 0 0 0 SC\\s+N [0-9]+ [0-9]+ M"))
                << left << " " << width;
            EXPECT_THAT(body, HasSubstr("1 SLS 1 SLT 0 0 0 SC C S")) << left << " " << width;
        }
    }
}

TEST(WpgWriter, TakesTheFontFromTheFaceNameAsPostScriptDoes)
{
    const auto fontOf = [](const char* name, FontFamily family, const ConversionContext& context = indexed) {
        FaceRecord face{.family = family, .pitch = FontPitch::Variable};
        std::strncpy(face.name, name, sizeof face.name - 1);
        const std::string file = written("wpg", ObjectList().set({.height = 10}, face).text({}, "a"), context);
        // Searches for the record's type byte and its length of 22. The font number lies 14 bytes
        // into the data, so 16 from the start of the record, low byte first; -1 means that no such
        // record was written.
        const size_t record = file.find(text(u8(wpg::Record::TextAttributes, 22)));
        return record == file.npos ? -1 : int(uint8_t(file[record + 16]) | uint8_t(file[record + 17]) << 8);
    };
    // The face name outranks the family: Arial is Helvetica even when the family says Roman.
    EXPECT_EQ(fontOf("Arial", FontFamily::Roman), int(wpg::Font::Helvetica));
    EXPECT_EQ(fontOf("Courier New", FontFamily::Unknown), int(wpg::Font::Courier));
    EXPECT_EQ(fontOf("Times New Roman", FontFamily::Unknown), int(wpg::Font::Times));
    AliasNameList alias{nullptr, const_cast<char*>("Lucida Console"), const_cast<char*>("Courier")};
    ConversionContext aliased = indexed;
    aliased.fontAliases = &alias;
    EXPECT_EQ(fontOf("Lucida Console", FontFamily::Swiss, aliased), int(wpg::Font::Courier));
}

TEST(WpgWriter, FramesRecordsOfAnyLength)
{
    // Up to 254 the length is one byte. From 255 on, 0xFF introduces a word, and 32767 takes two
    // words, the upper one first with its top bit set. Six bytes of the data are the text's own
    // length and position, hence the 6 taken off.
    for (const auto& [dataBytes, head] : {std::pair{254, "0C FE"}, {255, "0C FF FF00"}, {32767, "0C FF 0080 FF7F"}}) {
        const std::string file = written("wpg", ObjectList().text({}, std::string(dataBytes - 6, 'x')));
        EXPECT_THAT(file, HasSubstr(text({fromHex(head), le16(dataBytes - 6)})));
    }
}

} // namespace
} // namespace glancer::test
