/*
 * Builds small worksheet files in memory, runs them through the reader's three entry points and
 * compares what comes out: texts, alignments, layout, column runs or a refusal. The files differ
 * by release, so cells of release 2 are built by cell2 and those of release 3 by cell3, which adds
 * a sheet number. Many bodies also hold records that must deliver nothing, so the exact lists of
 * expected texts check what is left out as well as what is shown.
 */
#include "readers/tests/delivery.h"
#include "readers/tests/worksheet_files.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using namespace wk;
using testing::ElementsAre;

constexpr int release2 = 0x0406, release3 = 0x1000;

// The body goes in without its begin and end records, which file() adds. Sheets count from 0, so 1
// asks for the second sheet of a release 3 file.
Delivery read(int version, const Records& body, int sheet = 0)
{
    return {WKSINIT, WKSPROCESS, WKSTHEEND, file(version, body), sheet};
}

READER_CASES(LotusReader, DeliversTheCellsAndColumnsOfRelease2, "lotus")
{
    // The last word of the window record is the default column width: 10 characters become 1440 in
    // the layout, 144 for each. Column 1 gets 20 characters, hence the run {2, 2, 2880}.
    Records body = Records().add(Id2::Window, words({0, 0, 0, 10})).add(Id2::ColumnWidth, words({1}).u8(20));
    // One bit stands for each of 256 columns, so bit 3 of the first byte hides column 3, which the
    // run {4, 4, 0} shows as width 0.
    body.add(Id2::HiddenColumns, fields().u8(1 << 3).fill(31));
    // The first character of a label sets its alignment and is not part of the text. The fifth
    // label has nothing after it and delivers no cell, which is why four texts come from five
    // labels.
    for (const std::string_view label : {"'left", "\"right", "^mid", "\\-", "'"})
        body.add(Id2::Label, cell2(4, 1, 0x76).text(label).u8(0));
    // The second integer lies in the hidden column 3, and the one below has format 0xF6; neither
    // may appear among the texts.
    body.add(Id2::Integer, cell2(0, 0).u16(-7)).add(Id2::Integer, cell2(0, 3).u16(1));
    body.add(Id2::Integer, cell2(0, 0, 0xF6).u16(1));
    // Negative infinity shows as NA and positive infinity as ERR. The NaN shows nothing itself:
    // its text comes from the String record that follows.
    for (const double result : {-INFINITY, INFINITY, NAN})
        body.add(Id2::Formula, cell2(1, 0).f64(result));
    // The number has two bytes where a double needs eight, so it must deliver no cell.
    body.add(Id2::String, cell2(1, 0).text("text").u8(0)).add(Id2::Number, cell2(2, 0).u16(0));

    const Delivery delivery = read(release2, body);
    EXPECT_THAT(delivery.texts(), ElementsAre("left", "right", "mid", "-", "-7 ", "NA ", "ERR ", "text"));
    EXPECT_THAT(delivery.alignments(), ElementsAre(0x8E, 0x8A, 0x86, 0x1E, 0x0A, 0x0A, 0x0A, 0x8E));
    EXPECT_THAT(delivery.cells()[0], testing::FieldsAre(2, 5, testing::_, testing::_));
    const SheetLayout wholeSheet = withDefaults({.rows = 32700, .columns = 256, .columnWidth = 1440});
    EXPECT_EQ(withoutFont(delivery.layout()), withoutFont(wholeSheet));
    EXPECT_EQ(delivery.runs(SheetRecordType::Columns), (Delivery::Runs{{4, 4, 0}, {2, 2, 2880}}));
    expectReadings(sheetReader("lotus", WKSINIT, WKSPROCESS, WKSTHEEND),
                   {{file(release2, body), {"sheet", "left", "right", "mid", "-", "-7 ", "NA ", "ERR ", "text"}}});
}

TEST(LotusReader, ShowsNumbersByTheirFormats)
{
    // The 3.141592 row shows digits being cut, since rounding would end in 3, while 0.25 at one
    // decimal rounds up to 0.3. Day 60 is 29 February 1900, a date only spreadsheets know. A time
    // uses the fraction of its day, so -0.25 wraps to 0.75, or 6 PM, and 0.9999999 rounds up to
    // midnight.
    const std::tuple<int, double, std::string> cases[] = {
        {0xFF, 19.99, "19.99 "},
        {0xFF, 3.14159265358979, "3.141592 "},
        {0xFF, 123456789, "1.23E+08 "},
        {0xFF, 1e-20, "1.00E-20 "},
        {0x01, 0.25, "0.3 "},
        {0x12, 12345, "1.23E+04 "},
        {0x22, -1234.5, "($1,234.50)"},
        {0x30, 0.5, "50%"},
        {0x40, 1e6, "1,000,000 "},
        {0x70, -3.9, "---"},
        {0x70, 1e300, std::string(256, '+')},
        {0x72, 36585, "29-Feb-00 "},
        {0x72, 38354, "02-Jan-2005 "},
        {0x73, 0, "00- "},
        {0x79, 60, "02/29/00 "},
        {0x79, -1, std::string(18, '*')},
        {0x74, 1e300, std::string(18, '*')},
        {0x77, -0.25, "06:00:00 PM "},
        {0x78, 0.01, "12:14 AM "},
        {0x7B, 0.9999999, "00:00:00 "},
    };
    for (const auto& [format, figure, shown] : cases) {
        EXPECT_THAT(read(release2, Records().add(Id2::Number, cell2(0, 0, format).f64(figure))).texts(),
                    ElementsAre(shown));
    }
}

TEST(LotusReader, DeliversOneSheetOfRelease3)
{
    // The default width is for sheet 1, the one read: 12 characters give 1728. The other widths
    // are for sheet 0, so no column run may be delivered.
    Records body = Records().add(Id3::DefaultWidth, words({1, 0, 12})).add(Id3::ColumnWidths, words({0, 0, 0x0500}));
    // Column 4 and row 30 are the last in use and count from 0, which makes 5 columns and 31 rows.
    body.add(Id3::ColumnExtent, fields().bytes({1, 4, 1, 0}).u16(0).u16(30));
    body.add(label3(0, 0, "'other")).add(label3(0, 0, "^caf\x82\x01x\x0F!", 1)).add(label3(1, 0, "'other"));
    // An even word is twice its integer: 0x0014 gives 10. An odd one has a scale in its low four
    // bits: 0x0031 is 3 times 5000, and 0x002D is 2 sixteenths.
    for (const int small : {0x0014, 0xFFFE, 0x0031, 0x002D})
        body.add(Id3::SmallNumber, cell3(1, 0, 1).u16(small));
    // With 0xFFFF on top, the mark tells the kind of result: ERR, NA, or a text that the String
    // record supplies.
    for (const int mark : {0xC0, 0xD0, 0xE0})
        body.add(Id3::Formula, cell3(2, 0, 1).fill(7).u8(mark).u16(0xFFFF));
    body.add(Id3::String, cell3(2, 0, 1).text("text").u8(0));

    const Delivery delivery = read(release3, body, 1);
    EXPECT_THAT(delivery.texts(), ElementsAre("caf\xE9?\?!", "10 ", "-1 ", "15000 ", "0.125 ", "ERR ", "NA ", "text"));
    const SheetLayout usedCells = withDefaults({.rows = 31, .columns = 5, .columnWidth = 1728});
    EXPECT_EQ(withoutFont(delivery.layout()), withoutFont(usedCells));
    EXPECT_THAT(delivery.runs(SheetRecordType::Columns), testing::IsEmpty());
}

TEST(LotusReader, TakesTheFormatsOfRelease3FromTheirRows)
{
    // By default one decimal, and zero as a dash. Row 0: two columns of red percentages in parentheses.
    Records body = Records().add(Id3::Formats, words({0x0100, 0, 0x01, 0, 0, 1}).text("^-").u8(0));
    // The closing 1 counts the further columns with this format, so it covers columns 0 and 1
    // while column 2 keeps the default.
    body.add(Id3::Formats, words({0, 0}).u32(0x80000330).u8(1));
    // Each row takes its formats from the row before, so row 99 reaches those of row 0 through 98
    // others.
    for (int row = 1; row < 100; ++row)
        body.add(Id3::Formats, words({0x0200, row, 0, row - 1}));
    // Row 100 names itself as its source; reading must still end, and its cell falls back to the
    // default one decimal.
    body.add(Id3::Formats, words({0x0200, 100, 0, 100}));
    body.add(number3(99, 1, -0.5)).add(number3(99, 2, 19.99)).add(number3(100, 0, 2)).add(number3(0, 0, 0));

    const Delivery delivery = read(release3, body);
    EXPECT_THAT(delivery.texts(), ElementsAre("(-50%)", "20.0 ", "2.0 ", "-"));
    EXPECT_THAT(delivery.alignments(), ElementsAre(0x8A, 0x8A, 0x8A, 0x86));
    EXPECT_EQ(value(delivery.cells()[0].attributes.textColor), sheet_color::red);
}

READER_CASES(LotusReader, RefusesWhatItCannotRead, "lotus")
{
    const Records cell = label3(0, 0, "'a");
    EXPECT_TRUE(read(0x1003, cell).refused());
    // The only cell is in sheet 0, so there is no second sheet to deliver.
    EXPECT_TRUE(read(release3, cell, 1).refused());
    EXPECT_TRUE(read(release3, Records().add(Id3::Password).add(cell)).refused());
    EXPECT_TRUE(read(release2, Records().add(Id2::Password).add(Id2::Integer, cell2(0, 0).u16(1))).refused());
    expectReadings(
        sheetReader("lotus", WKSINIT, WKSPROCESS, WKSTHEEND),
        {
            {file(0x1003, cell), {}, "this release of Lotus 1-2-3 is not supported"},
            {file(release3, Records().add(Id3::Password).add(cell)), {}, "the worksheet is protected by a password"},
        });
}

} // namespace
} // namespace glancer::test
