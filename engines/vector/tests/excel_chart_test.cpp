/*
 * Builds small chart files in memory, converts them with phase one and compares the resulting
 * metafile elements as lines of text. An ExcelChart describes the file, drawn converts it as xl
 * and lists the wanted elements, and textsOf reduces that listing to bare strings. The scale and
 * number format rules are called directly, without a file. Expected coordinates depend on the
 * plot's size and on the drawing order, so a change to either moves many numbers at once.
 */
#include "engines/vector/chart/renderer.h"
#include "engines/vector/excel/number_format.h"
#include "engines/vector/tests/chart_files.h"
#include "engines/vector/tests/listing.h"

#include <cmath>

namespace glancer::test {
namespace {

using excel::Id;

std::vector<std::string> drawn(const ExcelChart& chart, std::initializer_list<std::string_view> wanted)
{
    const Bytes file = throughPhase(1, "xl", chart.file());
    EXPECT_FALSE(file.empty());
    return listing(file, wanted);
}

std::vector<std::string> textsOf(const ExcelChart& chart)
{
    std::vector<std::string> texts = drawn(chart, {"AT"});
    // Cuts up to the third space: the search from 3 finds the space after x, the next one the
    // space after y, so "AT 200 900 Title" leaves "Title". Spaces within the string survive, as in
    // "$1 ".
    for (std::string& text : texts)
        text.erase(0, text.find(' ', text.find(' ', 3) + 1) + 1);
    return texts;
}

Data bars(int flags)
{
    // The 50 is the gap between categories in percent of a bar's width. Flag 1 lays the bars on
    // their side, flag 2 stacks the series.
    return opRecord(Id::Bar, le16(0, 50, flags));
}

Data dataFormat(int point, const Data& block)
{
    return withBlock(Id::DataFormat, le16(point, 0, 0), block);
}

TEST(ChartScale, CoversTheValuesInRoundSteps)
{
    // A range of 3 to 12 starts one step lower, at 2, and takes 10 steps of 1. Equal values
    // stretch to zero (5 gives 0 to 5, -4 gives -4 to 0), and a lone zero gives 0 to 1, so the
    // scale has no zero height.
    const struct {
        double smallest, largest, low, step;
        int intervals;
    } cases[] = {
        {3, 12, 2, 1, 10},     {0, 95, 0, 20, 5},           {5, 5, 0, 5, 1}, {0, 0, 0, 1, 1}, {-4, -4, -4, 4, 1},
        {-25, 30, -30, 10, 6}, {0.07, 0.14, 0.06, 0.01, 8},
    };
    for (const auto& each : cases) {
        const auto scale = chart::Scale::covering(each.smallest, each.largest, 0.001);
        EXPECT_DOUBLE_EQ(scale.valueAt(0), each.low);
        EXPECT_DOUBLE_EQ(scale.step, each.step);
        EXPECT_EQ(scale.intervals, each.intervals);
    }
    // Both limits are finite, but their difference exceeds the largest double.
    EXPECT_THROW(chart::Scale::covering(-1.7e308, 1.7e308, 1), FormatError);
}

TEST(ExcelChart, DrawsColumnsBarsAndLinesToScaleInEveryVersion)
{
    // The plot of these runs from 566 to 8200, and from 332 up to 5834.
    for (const int version : {2, 3, 4}) {
        // Two categories share 7634 units, 3817 apiece; two bars and half a bar of gap make a bar
        // 1527 wide, and the first starts a quarter bar in, at 948. On a scale of 0 to 10 the
        // value 6 ends at 332 + 0.6 * 5502 = 3633. The last series and the last point come first,
        // and a zero still gives a flat rectangle.
        EXPECT_THAT(drawn({.series = {{10, 0}, {4, 6}}, .group = bars(0), .version = version}, {"RECT"}),
                    ElementsAre("RECTANGLE 7818 332 6292 3633", "RECTANGLE 4001 332 2475 2533",
                                "RECTANGLE 6292 332 4765 332", "RECTANGLE 2475 332 948 5834"));
    }
    // The scale runs from -2 to 8, which puts zero at 1432. The third series reaches up to 6 + 2
    // and is drawn from zero before the second, which then covers its lower part; the negative
    // value hangs below.
    EXPECT_THAT(
        drawn({{{-2}, {6}, {2}}, bars(2)}, {"RECT"}),
        ElementsAre("RECTANGLE 6928 1432 1838 5834", "RECTANGLE 6928 1432 1838 4734", "RECTANGLE 6928 1432 1838 332"));
    EXPECT_THAT(drawn({{{0, 10}}, bars(1)}, {"RECT"}),
                ElementsAre("RECTANGLE 566 5376 8200 3542", "RECTANGLE 566 2625 566 791"));
    EXPECT_THAT(drawn({{{0, 10, 4}}, opRecord(Id::Line, le16(0))}, {"POLY"}),
                Contains("POLYLINE 566 332 4383 5834 8200 2533"));
}

TEST(ExcelChart, HasItsTitlesLegendAndFormats)
{
    const Data logarithmic = withBlock(Id::Axis, le16(1), opRecord(Id::ValueRange, {zeros(40), le16(0x20)}));
    // The first top-level title wins. A text that follows DefaultText and one with flag 0x40 must
    // not appear.
    const ExcelChart chart{
        .series = {{1, 100}, {10, 10}},
        .group = {bars(0), opRecord(Id::Legend), logarithmic, chartText(1, 9, "Up"), chartText(9, 1, "Across"),
                  opRecord(Id::DefaultText), chartText(9, 1, "default"), chartText(9, 1, "deleted", 0x40),
                  dataFormat(-1, opRecord(Id::AreaFormat, {u8(7, 7, 7, 0), zeros(4), le16(1, 0)}))},
        .firstSeries = {opRecord(Id::Ai, le16(1, 0, 9)),
                        dataFormat(-1, opRecord(Id::AreaFormat, {u8(1, 2, 3, 0), zeros(4), le16(8, 0)}))},
        .topLevel = {chartText(0, 0, "Sales"), chartText(0, 0, "second")}};
    EXPECT_THAT(textsOf(chart), ElementsAre("$1 ", "$10 ", "$100 ", "C0", "C1", "Sales", "Across", "Up", "S1", "S0"));
    // The last number of a colour record is its index in the colour table: black and white hold 0
    // and 1, new colours follow in order of use. The last series is drawn first, so the group's 7
    // 7 7 gets 2 and the first series' own colour gets 3. An up vector of -575 0 is text turned by
    // a quarter.
    EXPECT_THAT(drawn(chart, {"F ", "HATCH", "CHARACTER O"}),
                IsSupersetOf({"F 7 7 7 2", "F 1 2 3 3", "HATCH INDEX 3", "CHARACTER ORIENTATION -575 0 0 576"}));
}

TEST(ExcelChart, DrawsAPieClockwiseFromNoon)
{
    const Data pie{opRecord(Id::Pie), dataFormat(-1, opRecord(Id::AttachedLabel, le16(3)))};
    // Shares are taken of absolute values: 1, -1 and 2 add up to 4.
    EXPECT_THAT(textsOf({{{1, -1, 2}}, pie}), ElementsAre("S0", "25%", "25%", "50%"));
    // The last wedge is exploded by half the radius, and a sliver is no whole circle.
    EXPECT_THAT(drawn({{{1, 1e-9, 1, 2}}, pie, dataFormat(3, opRecord(Id::PieFormat, le16(100)))}, {"CIRC"}),
                ElementsAre("CIRCULAR ARC CENTRE CLOSE 4100 2917 5768 2917 4100 4585 1668 0",
                            "CIRCULAR ARC CENTRE CLOSE 4100 2917 4100 1249 5768 2917 1668 0",
                            "CIRCULAR ARC CENTRE CLOSE 3266 2917 3266 4585 3266 1249 1668 0"));
    EXPECT_THAT(textsOf({{{5}}, pie}), ElementsAre("S0", "100%"));
    EXPECT_THAT(textsOf({{}, pie}), ElementsAre("0%"));
}

TEST(ExcelChart, SurvivesOddDataAndRefusesOtherFiles)
{
    EXPECT_THAT(textsOf({{{}}, bars(0)}), ElementsAre("0", "1"));
    // Values that are not finite keep their categories but do not stretch the scale.
    EXPECT_THAT(textsOf({{{INFINITY, NAN}}, bars(0)}), ElementsAre("0", "1", "C0", "C1"));
    EXPECT_THAT(textsOf({{{-4}}, bars(0)}), ElementsAre("-4", "0", "C0"));

    const Data good = ExcelChart{{{1}}}.file();
    Data worksheet = good;
    worksheet[6] = 0x10;
    // In turn: a worksheet's type in the opening record, a file short of its last four bytes, an
    // encrypted file, and a cell range of 65535 by 65535.
    for (const Data& bad :
         {worksheet, padded(good, good.size() - 4), ExcelChart{.topLevel = opRecord(Id::FilePass)}.file(),
          ExcelChart{.topLevel = opRecord(Id::Dimensions, le16(0, 65535, 0, 65535))}.file()})
        EXPECT_THAT(throughPhase(1, "xl", bad), IsEmpty());
}

TEST(ExcelChart, FormatsNumbersAsTheSpreadsheetDoes)
{
    // Serial 60 is the 29 February 1900 that the spreadsheet counts although it never existed, so
    // 367 is the first day of 1901. Trailing blanks keep columns aligned: 999 leaves room for a
    // closing bracket, and a whole number for the missing fraction.
    const std::tuple<int, double, const char*> cases[] = {
        {0, 12, "12"},
        {0, 0.125, "0.12"},
        {0, 123456.5, "1.23E+05"},
        {4, -1234567, "-1,234,567.00"},
        {8, -1234.5, "($1,234.50)"},
        {22, 999, "999 "},
        {10, 0.5, "50.00%"},
        {12, 367, "1/1/01"},
        {13, 60, "29-Feb-00"},
        {15, 36526, "Jan-00"},
        {12, -1, ""},
        {12, 1e300, ""},
        {16, 0.75, "6:00 PM"},
        {17, 0, "12:00:00 AM"},
        {20, 61.5, "3/1/00 12:00"},
        {26, 1.5, "1 1/2"},
        {26, 3, "3    "},
        {27, -0.5, "- 1/2 "},
        {26, 0.99, "1    "},
    };
    for (const auto& [code, value, text] : cases)
        EXPECT_EQ(excel::xlFormatNumber(code, value), text);
    EXPECT_EQ(excel::xlFormatNumber(12, 0, excel::DateSystem::From1904), "1/1/04");
    // One stored code means different formats by version: 12 stays 12 in version 2, but is 26 in
    // version 3 and 8 in version 4.
    EXPECT_THAT((std::array{excel::formatCode(2, 12), excel::formatCode(3, 12), excel::formatCode(4, 12),
                            excel::formatCode(4, 27)}),
                ElementsAre(12, 26, 8, 0));
}

} // namespace
} // namespace glancer::test
