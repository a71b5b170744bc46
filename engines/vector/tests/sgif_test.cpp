/*
 * Checks the intermediate metafile from both sides: what sgif::Writer puts out, byte by byte, and
 * how phase two reads such a file and turns it into a plain CGM. The function written drives the
 * writer through a complete file around a drawing callback, while asPlainCgm wraps hand-made
 * elements, so that malformed or unusual ones can reach the reader. Expected bytes are given in
 * hexadecimal, with element codes and lengths in the binary encoding of CGM.
 */
#include "engines/framework/interchange_header.h"
#include "engines/vector/sgif/writer.h"
#include "engines/vector/tests/listing.h"
#include "filters/vector/tests/drawings.h"

namespace glancer::test {
namespace {

using enum cgm::Element;
constexpr auto element = cgmElement;

Data header()
{
    ByteWriter out;
    writeInterchangeHeader(out, engine::InterchangeKind::Drawing);
    return out.data();
}

Bytes written(const std::function<void(sgif::Writer&)>& draw)
{
    ByteWriter out;
    // The interchange header must be in the output before the writer starts. After it the order is
    // begin, colour table, drawing, end; the last call adds the closing elements and the colour
    // trailer.
    sgif::Writer writer(out.bytes(header()));
    writer.begin("test", {0, 0, 100, 100});
    writer.greyColorTable();
    draw(writer);
    writer.end();
    return out.data();
}

Bytes asPlainCgm(const Data& descriptor, const Data& picture, const Data& body)
{
    // Descriptor elements such as precisions must come before the picture, and the extent before
    // its body, so the three arguments go to three places.
    const Data elements{descriptor, element(BeginPicture, cgmString("p")), picture, element(BeginPictureBody, {}),
                        body};
    return throughPhase(2, "cgm", Data{header(), cgmFile(elements)});
}

TEST(SgifWriter, WritesLongFormsColourRecordsAndTheirTrailer)
{
    // A line of one point, a polygon of two and the refused line type must leave no bytes, or the
    // end of the file would not match.
    const Bytes file = written([](sgif::Writer& out) {
        out.set(CharacterSpacing, -1.5);
        out.set(LineColor, Rgb{255, 0, 0});
        out.polyline({{1, 1}});
        out.polygon({{1, 1}, {2, 2}});
        EXPECT_THROW(out.set(LineType, 6), FormatError);
    });
    // 51BF is the long form: its low five bits are 31, and the length follows in a word. -1.5 is
    // stored as -2 plus a fraction of 8000, one half. Red is written as grey 76, padded to an even
    // length, and then exactly in a text record with its table index 2. After the closing elements
    // come three colours, their count and the table's offset: 9 + 2 + 4 + 2 = 17 bytes, hence the
    // size less 17.
    const Data end{fromHex("51BF 0004 FFFE 8000  509F 0001 4C 00  705F 000E 3333 0B"), "L 255 0 0 2",
                   fromHex("00A0 0040  000000 FFFFFF FF0000 0003"), be16(0, file.size() - 17, 0xA55A)};
    EXPECT_EQ(Bytes(file.end() - std::ssize(end), file.end()), Bytes(end));
    EXPECT_THAT(listing(file, {"METAFILE ELEMENT LIST"}),
                ElementsAre(testing::StartsWith("METAFILE ELEMENT LIST 62 0 1 ")));
}

TEST(CgmTarget, HasARealColourTableAndWritesOnlyChanges)
{
    const Bytes sgif = written([](sgif::Writer& out) {
        for (const Rgb color : {Rgb{255, 0, 0}, Rgb{255, 0, 0}, black}) {
            out.lineAttributes({.width = 3, .color = color});
            out.polyline({{1, 2}, {3, 4}});
        }
        // Five hatches give four elements: one comes to the same index as its predecessor and is
        // not repeated.
        for (const int hatch : {130, -200, 6, 97, 8}) {
            out.set(HatchIndex, hatch);
            out.rectangle({0, 0}, {1, 1});
        }
    });
    const Bytes plain = throughPhase(2, "cgm", sgif);
    EXPECT_THAT(listing(plain, {"LINE T", "LINE C", "POLY", "L ", "HATCH"}),
                ElementsAre("LINE TYPE 1", "LINE COLOUR 2", "POLYLINE 1 2 3 4", "POLYLINE 1 2 3 4", "LINE COLOUR 0",
                            "POLYLINE 1 2 3 4", "HATCH INDEX 3", "HATCH INDEX 1", "HATCH INDEX 6", "HATCH INDEX 2"));
    // The length 000B is 11: a first index of two bytes and three colours of three.
    EXPECT_NE(asText(plain).find(asText(fromHex("545F 000B 0000 000000 FFFFFF FF0000"))), std::string::npos);
    // Other programs take a last index of one byte for -1, so the plain file counts its colours in two.
    const std::initializer_list<std::string_view> precision{"COLOUR INDEX", "MAXIMUM"};
    EXPECT_THAT(listing(plain, precision), ElementsAre("COLOUR INDEX PRECISION 16", "MAXIMUM COLOUR INDEX 255"));
    EXPECT_THAT(listing(sgif, precision), ElementsAre("COLOUR INDEX PRECISION 8", "MAXIMUM COLOUR INDEX 255"));
}

TEST(CgmTarget, FallsBackOnGreysBeyondOneTableAndKeepsALongFigureWhole)
{
    const Bytes plain = throughPhase(2, "cgm", written([](sgif::Writer& out) {
                                         // With black and white these reds make 257 colours, one
                                         // more than a table indexed by a byte can hold, so the
                                         // grey of the last red, 76, is used instead.
                                         for (int i = 1; i <= 255; ++i)
                                             out.set(LineColor, Rgb{uint8_t(i), 0, 0});
                                         // 10000 points take 40000 bytes, more than the 32767 that
                                         // one partition holds, so the element has to be split and
                                         // joined again when read.
                                         out.polyline(Points(10000, {7, 7}));
                                     }));
    const auto lines = listing(plain, {"LINE COLOUR", "POLYLINE"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "LINE COLOUR 76");
    EXPECT_EQ(std::ranges::count(lines[1], '7'), 20000);
}

TEST(SgifInterpreter, BringsAnyExtentToTheOriginWithYUpward)
{
    // Offsets are subtracted and a falling y is mirrored: 1000 - 60 = 940. The last two extents
    // are 32768 wide, one more than 16 bits can express, so everything shrinks by 32767 / 32768
    // and loses its fraction: 100 becomes 99 and a radius of 10 becomes 9.
    const std::tuple<Data, const char*, const char*> cases[] = {
        {be16(100, 100, 1100, 1100), "VDC EXTENT 0 0 1000 1000", "CIRCLE 100 -40 10"},
        {be16(0, 1000, 1000, 0), "VDC EXTENT 0 0 1000 1000", "CIRCLE 200 940 10"},
        {be16(-16384, 0, 16384, 100), "VDC EXTENT 0 0 32767 99", "CIRCLE 16583 59 9"},
        {be16(-16384, 100, 16384, 0), "VDC EXTENT 0 0 32767 99", "CIRCLE 16583 39 9"},
    };
    for (const auto& [given, extent, circle] : cases) {
        EXPECT_THAT(
            listing(asPlainCgm({}, element(VdcExtent, given), element(Circle, be16(200, 60, 10))), {"VDC E", "CIRCLE"}),
            ElementsAre(extent, circle));
    }
}

TEST(SgifInterpreter, ReadsOtherPrecisionsAndDirectColours)
{
    // A coordinate of 32 bits carries its units in the upper word, so 5, 0 is read as 5. The text
    // without a string leaves no line, and the two strings of the other are joined. Pure green
    // comes out as grey 149.
    const Bytes plain = asPlainCgm(element(ColorPrecision, be16(16)), element(ColorSelectionMode, be16(1)),
                                   {element(VdcIntegerPrecision, be16(32)), element(TextColor, be16(0, 0xFFFF, 0)),
                                    element(TextPath, be16(3)), element(Text, be16(1, 0, 1, 0, 1)),
                                    element(Text, {be16(5, 0, -6, 0, 1), cgmString("a"), cgmString("b")})});
    EXPECT_THAT(listing(plain, {"TEXT C", "TEXT A", "AT"}),
                ElementsAre("TEXT COLOUR 149", "TEXT ALIGNMENT 2 1 0 0 0 0", "AT 5 -6 ab"));
}

TEST(SgifInterpreter, RefusesWhatIsMalformed)
{
    const Data line = element(Polyline, be16(0, 0, 1, 1));
    // Proves that the line alone converts, so that a refusal below is due to the element put
    // before it.
    ASSERT_THAT(asPlainCgm({}, {}, line), testing::Not(IsEmpty()));
    // The circle lacks its radius, the polygon has an odd number of coordinates, and the last
    // entry is a colour of one byte whose padding byte is not zero.
    for (const Data& bad : {element(RealPrecision, be16(0, 9, 23)), element(cgm::Element(cgm::elementCode(8, 1)), {}),
                            element(cgm::Element(cgm::elementCode(4, 20)), {}), element(Circle, be16(1, 1)),
                            element(Polygon, be16(1, 1, 1)), element(LineType, be16(7)), Data(fromHex("5081 01 01"))})
        EXPECT_THAT(asPlainCgm({}, {}, {bad, line}), IsEmpty());

    const Bytes whole = written([](sgif::Writer&) {});
    // The closing part is 18 bytes: two elements of 2, two colours of 3, their count of 2, an
    // offset of 4 and a mark of 2.
    EXPECT_THAT(throughPhase(2, "cgm", ByteView(whole).first(whole.size() - 18)), IsEmpty()); // before End Picture
    EXPECT_THAT(throughPhase(2, "eps", whole), IsEmpty());
}

} // namespace
} // namespace glancer::test
