#include "readers/tests/compound_files.h"
#include "readers/tests/delivery.h"
#include "readers/tests/worksheet_files.h"
#include "tests/support/support.h"

#include <span>

namespace glancer::test {
namespace {

using namespace xls;
using testing::ElementsAre;
using enum CellAttributes::Side;

Delivery read(const Bytes& file, int32_t offset = 0)
{
    return {XLSINIT, XLSPROCESS, XLSTHEEND, file, offset};
}

Delivery readBook(const Records& globals, const Records& sheet, bool compound = false)
{
    const Records first = substream(Version::Biff5, globals, Substream::Globals);
    const Bytes stream = Records(first).add(substream(Version::Biff5, sheet)).bytes();
    return read(compound ? compoundFile({{"Book", stream}}) : stream, int32_t(first.out.position()));
}

Records formula(int column, int kind, int result = 0)
{
    return Records().add(Id::Formula, words({0, column, 0, kind, result, 0, 0xFFFF}).fill(8));
}

TEST(ExcelReader, DeliversEveryKindOfCell)
{
    const Records text = Records().add(0x0207, words({3}).text("sum"));
    Records sheet = label(2, 1, "name").add(number(0, 0, 1.5));
    sheet.add(0x027E, words({0, 1, 0}).u32(-1234 * 4 + 3));
    sheet.add(Id::MultipleRk, words({0, 2}).u16(0).u32(7 * 4 + 2).u16(0).u32(0x40040000).u16(3));
    sheet.add(Id::MultipleBlank, words({0, 4, 0, 0, 5}));
    sheet.add(0x0205, words({0, 6, 0, 1})).add(0x0205, words({0, 7, 0, 0x0107}));
    sheet.add(formula(8, 1, 0)).add(formula(9, 2, 29));
    sheet.add(formula(10, 0)).add(0x04BC, fields().fill(10)).add(text);
    sheet.add(formula(11, 0)).add(label(0, 12, "next"));
    for (const bool compound : {false, true}) {
        const Delivery delivery = readBook(xf(), sheet, compound);
        EXPECT_THAT(delivery.texts(), ElementsAre("name", "1.5", "-12.34", "7", "2.5", "(none)", "(none)", "TRUE",
                                                  "#DIV/0!", "FALSE", "#NAME?", "sum", "(none)", "next"));
        EXPECT_THAT(delivery.alignments(), ElementsAre(0x8E, 10, 10, 10, 10, 14, 14, 6, 6, 6, 6, 0x8E, 10, 0x8E));
        EXPECT_EQ(delivery.cells()[0].row, 3);
        EXPECT_EQ(delivery.cells()[4].column, 4);
    }
}

/// A number, or a label's text.
struct Content {
    Content(double value)
        : number(value)
    {
    }
    Content(const char* text)
        : label(text)
    {
    }

    double number = 0;
    std::optional<std::string_view> label;
};

struct FormatCase {
    std::string_view format;
    Content value;
    std::string_view shown;
    SheetColor color = sheet_color::black;
};

/// Known texts keep their forms; any other shows as its own elements say.
constexpr SheetColor blue = 0xFF0000, green = 0x00FF00;
const FormatCase formatCases[] = {
    {"General", 12345.678, "12345.678"},
    {"General", -12345.6789, "-12345.68"},
    {"General", 99999.99996, "100000"},
    {"GENERAL", 12345678901, "1.23E+10"},
    {"General", 1e-12, "1.00E-12"},
    {"General", NAN, "#NUM!"},
    {"0", 2.5, "3"},
    {"0.00", 2.675, "2.68"},
    {"#,##0.00", -1234567.891, "-1,234,567.89"},
    {"$#,##0 ;($#,##0)", 999.5, "$1,000 "},
    {R"x(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))x", 0.0, "$-   "},
    {"0.0%", 0.1235, "12.4%"},
    {"0.00E+00", 9.999e99, "1.00E+100"},
    {"m/d/yy", 60, "2/29/00"},
    {"m/d/yy", 36585, "2/29/00"},
    {"d-mmm-yy", 61.9, "1-Mar-00"},
    {"m/d/yy", -1, "#"},
    {"m/d/yy", 1e300, "#"},
    {"m/d/yy h:mm", 34699.999999, "1/1/95 0:00"},
    {"h:mm AM/PM", 0.5, "12:00 PM"},
    {"h:mm:ss", 1e300, "0:00:00"},
    {"[h]:mm:ss", 2.75, "66:00:00"},
    {"[h]:mm:ss", 86 / 86400.0, "0:01:26"},
    {"[h]:mm:ss", 0.0, "0:00:00"},
    {R"(#\ ?/?)", 1.97, "2    "},
    {R"(#\ ?/?)", -1.25, "-1 1/4"},
    {R"(#\ ??/??)", 0.2, " 1/5 "},
    {";;;", 1, "(none)"},
    {";;;", "hidden", "(none)"},
    // Digits, and what stands between them.
    {"0.0000", 99.999, "99.9990"},
    {"#.##", 0.5, ".5"},
    {"0.0#", 1.5, "1.5"},
    {"??.??", 1.5, " 1.5 "},
    {".00", 12.5, "12.50"},
    {"000-00-0000", 123456789, "123-45-6789"},
    {"00000", -123, "-00123"},
    {"#,##0,", 1234567, "1,235"},
    {R"(0.0,,"M")", 12345678, "12.3M"},
    {"0.000%", 0.12345, "12.345%"},
    {R"("Total: "0.0\%)", 12.34, "Total: 12.3%"},
    {R"x(_(0_))x", 5, " 5 "},
    // A character to repeat across the cell stands behind a mark; a second one shows once.
    {"**0", 5, "\x1F*5"},
    {"*-0.00", 1, "\x1F-1.00"},
    {"0*x*y", 1, "1\x1Fxy"},
    {"@*.", "name", "name\x1F."},
    {R"($0)", -5, "-$5"},
    {"[$$-409]#,##0.00", 1234.5, "$1,234.50"},
    {"##0.0E+0", 12345.6789, "12.3E+3"},
    {"0.000E-00", 0.00012345, "1.235E-04"},
    {"0.0E-0", 12345, "1.2E4"},
    {"# ?/8", 1.3, "1 2/8"},
    {"# ?/8", 2.97, "3    "},
    {"?/?", 1.25, "5/4"},
    {R"(# ???/???)", 3.14159, "3  16/113"},
    {R"(0/"8x")", 3, "3/8x"},
    // Sections, and their colours.
    {"#,##0;(#,##0)", -12345.6, "(12,346)"},
    {"0;[Red]0", 42, "42"},
    {"0;[Red]0", -42, "42", sheet_color::red},
    {"#,##0.0;[Blue]#,##0.0", -5, "5.0", blue},
    {R"x($#,##0_);[Red]($#,##0))x", 1234, "$1,234 "},
    {R"x($#,##0_);[Red]($#,##0))x", -1234, "($1,234)", sheet_color::red},
    {R"([Green]0;[RED]-0;"zero")", 0.0, "zero"},
    {R"([Green]0;[RED]-0;"zero")", 7, "7", green},
    {"0;-0;;@", 0.0, "(none)"},
    {"[Blue]General;[Red]-General", -2.5, "-2.5", sheet_color::red},
    // Conditions choose the section; what meets none takes the last, with its sign.
    {"[>100]0;0.0", 5, "5.0"},
    {"[>100]0;0.0", 500, "500"},
    {"[Red][<-25]General;[Blue][>25]General;[Green]General", -1, "-1", green},
    {"[Red][<-25]General;[Blue][>25]General;[Green]General", -26, "26", sheet_color::red},
    {"[Red][<-25]General;[Blue][>25]General;[Green]General", 26, "26", blue},
    {"[<=9999999]###-####;(###) ###-####", -1, "--1"},
    {"[<=9999999]###-####;(###) ###-####", 12345678, "(1) 234-5678"},
    {"[=50]0;000", 51, "051"},
    {"[<>50]0;000", 50, "050"},
    {"[>=100000]0;[Red]0 \\>", -5, "-5 >", sheet_color::red},
    {R"(0;-0;0;"<"@">")", "x", "<x>"},
    {"[h]:mm;[Red]@", "late", "late", sheet_color::red},
    // Dates and times in the order of the text, with its separators.
    {"dd.mm.yyyy", 39479, "01.02.2008"},
    {"d mmmm yyyy", 39479.9, "1 February 2008"},
    {"dddd, mmm d", 39479, "Friday, Feb 1"},
    {"ddd mmmmm", 0.0, "Sat J"},
    {"yy-m-d h:mm:ss AM/PM", 39479.75, "08-2-1 6:00:00 PM"},
    {"m", 39479, "2"},
    {"h m", 0.5 + 5 / 1440.0, "12 5"},
    {"h:mm:ss.0 A/P", 0.5 + 1.5 / 86400, "12:00:01.5 P"},
    {"[h]:mm", 1.5, "36:00"},
    {"[mm]:ss", 1.5 / 24, "90:00"},
    {"[$-409]mmm\\ yy", 34700, "Jan 95"},
    {"yyyy-mm-dd", -1, "#"},
};

/// In Japanese letters, whose second byte may be one of the marks: 土 ends in a y, 表 in a backslash, 転 in a ].
const FormatCase japaneseFormatCases[] = {
    {"0\x93y", 5, "5\x93y"},
    {"0\\\x95\\", 5, "5\x95\\"},
    {"[$\x93]-411]#,##0", 1234, "\x93]1,234"},
    {"0_\x93y;-0", 5, "5 "},
};

/// The same formats in the cells of a BIFF5 and of a BIFF2 workbook, so many at a time as either can number.
void expectShownAsTheirFormatsSay(std::span<const FormatCase> cases, std::optional<int> codePage = std::nullopt)
{
    Records globals, book = columns(0, 0, 10), early;
    if (codePage) {
        globals.add(Id::CodePage, words({*codePage}));
        early.add(Id::CodePage, words({*codePage}));
    }
    for (int i = std::ssize(cases) - 1; i >= 0; --i)
        globals.add(format(164 + i, cases[i].format)); // a workbook need not list its formats in order
    for (const FormatCase& row : cases)
        early.add(Id::Format, fields().u8(std::ssize(row.format)).text(row.format));
    early.add(Id::ColumnWidth, fields().u8(0).u8(0).u16(10 * 256));
    for (int i = 0; i < std::ssize(cases); ++i) {
        globals.add(xf({.format = 164 + i}));
        const ByteWriter place = words({i, 0}).bytes({0, uint8_t(i), 0});
        if (const auto& label = cases[i].value.label) {
            book.add(xls::label(i, 0, *label, i));
            early.add(Id::Label, ByteWriter(place).u8(std::ssize(*label)).text(*label));
        } else {
            book.add(number(i, 0, cases[i].value.number, i));
            early.add(Id::Number, ByteWriter(place).f64(cases[i].value.number));
        }
    }
    const Delivery biff5 = readBook(globals, book), biff2 = read(substream(Version::Biff2, early).bytes());
    for (const Delivery* delivery : {&biff5, &biff2}) {
        ASSERT_EQ(delivery->cells().size(), cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            const std::string version = delivery == &biff5 ? "BIFF5 " : "BIFF2 ";
            EXPECT_EQ(delivery->texts()[i], cases[i].shown) << version << cases[i].format;
            EXPECT_EQ(value(delivery->cells()[i].attributes.textColor), cases[i].color) << version << cases[i].format;
        }
    }
}

TEST(ExcelReader, ShowsNumbersAndTextsAsTheirFormatsSay)
{
    constexpr size_t mostFormats = 50;
    for (size_t first = 0; first < std::size(formatCases); first += mostFormats)
        expectShownAsTheirFormatsSay(
            std::span(formatCases).subspan(first).first(std::min(mostFormats, std::size(formatCases) - first)));
    constexpr int japanese = 932;
    expectShownAsTheirFormatsSay(japaneseFormatCases, japanese);
}

TEST(ExcelReader, TakesAStoredFormatOverTheBuiltInOneOfItsNumber)
{
    // Other programs number their formats from 5 up; Excel and others store the built-in ones, in their own words.
    Records globals = format(5, "m/d/yy").add(format(6, R"x($#,##0_);[Red]($#,##0))x"));
    globals.add(format(8, R"x("$"#,##0.00_);[Red]\("$"#,##0.00\))x"));
    for (const int index : {5, 6, 8, 10, 200})
        globals.add(xf({.format = index}));
    Records sheet = number(0, 0, 36585).add(number(0, 1, -2, 1)).add(number(0, 2, -2, 2));
    sheet.add(number(0, 3, 0.5, 3)).add(number(0, 4, 7, 4));
    const Delivery delivery = readBook(globals, sheet);
    EXPECT_THAT(delivery.texts(), ElementsAre("2/29/00", "($2)", "($2.00)", "50.00%", "7"));
    EXPECT_EQ(value(delivery.cells()[1].attributes.textColor), sheet_color::red);
    EXPECT_EQ(value(delivery.cells()[2].attributes.textColor), sheet_color::red);
}

TEST(ExcelReader, HonoursTheDateSystemAndRedFormats)
{
    const Records globals = Records().add(Id::DateMode, words({1})).add(xf({.format = 14})).add(xf({.format = 38}));
    const Delivery delivery = readBook(globals, number(0, 0, 0).add(number(0, 1, -5, 1)).add(number(0, 2, 5, 1)));
    EXPECT_THAT(delivery.texts(), ElementsAre("1/1/04", "(5)", "5 "));
    EXPECT_EQ(value(delivery.cells()[1].attributes.textColor), sheet_color::red);
    EXPECT_EQ(value(delivery.cells()[2].attributes.textColor), sheet_color::black);
}

TEST(ExcelReader, DeliversFontsFillsAndBorders)
{
    Records globals;
    for (int i = 0; i < 4; ++i)
        globals.add(font("Arial", 10));
    globals.add(font("Garamond", 14, 12, true));
    // Half red and half white; a thick blue bottom and a dashed left side.
    globals.add(
        xf({.font = 5, .alignment = 0x0A, .area = 10 | 9 << 7 | 2 << 16 | 5 << 22 | 12 << 25, .lines = 3 << 3}));
    globals.add(xf());
    const Delivery delivery = readBook(
        globals, label(0, 0, "a").add(Id::RichLabel, words({0, 1, 1, 6}).text("abcdef").bytes({2, 1, 5, 5, 0})));

    const CellAttributes styled = delivery.cells().at(0).attributes;
    EXPECT_EQ(styled.alignment, sheet_align::centre | sheet_align::top | sheet_align::wrap);
    EXPECT_EQ(value(styled.fill), 0x7F7FFF);
    EXPECT_EQ(value(styled.textColor), 0xFF0000);
    EXPECT_EQ(styled.borders[Bottom].style, BorderStyle::Thick);
    EXPECT_EQ(value(styled.borders[Bottom].color), 0xFF0000);
    EXPECT_EQ(styled.borders[Left].style, BorderStyle::Dashed);
    EXPECT_EQ(styled.borders[Top].style, BorderStyle::None);
    EXPECT_EQ(value(styled.font.points), 14);
    EXPECT_TRUE(styled.font.bold);
    EXPECT_STREQ(delivery.cells().at(1).attributes.font.name, "Garamond");
}

TEST(ExcelReader, DeliversTheLayoutOfASheet)
{
    Records sheet = Records().add(0x0200, words({0, 20, 0, 5})).add(Id::LeftMargin, fields().f64(0.75));
    sheet.add(Id::PrintHeadings, words({0})).add(0x0225, words({0, 300}));
    sheet.add(columns(1, 2, 20)).add(columns(3, 3, 0)).add(columns(250, 999, 4));
    sheet.add(row(0, 300)).add(row(1, 500)).add(row(2, 300, 0x20)).add(label(0, 3, "hidden"));
    sheet.add(0x023E, words({4})).add(Id::StandardWidth, words({12 * 256}));
    const Delivery delivery = readBook(xf(), sheet);

    // The records turn the headings off, and set a row height and a left margin of their own.
    SheetLayout fromTheRecords = withDefaults({.rows = 20, .columns = 5, .columnWidth = 960});
    fromTheRecords.printHeadings = 0;
    fromTheRecords.rowHeight = 300;
    fromTheRecords.leftMargin = 1080;
    EXPECT_EQ(withoutFont(delivery.layout()), withoutFont(fromTheRecords));
    EXPECT_EQ(delivery.runs(SheetRecordType::Columns),
              (Delivery::Runs{{2, 3, 2400}, {4, 4, 0}, {251, 256, 480}, {0, 0, 1440}}));
    EXPECT_EQ(delivery.runs(SheetRecordType::Row), (Delivery::Runs{{2, 2, 500}, {3, 3, 0}}));
    EXPECT_THAT(delivery.windows(), ElementsAre(testing::FieldsAre(0, 1)));
    EXPECT_THAT(delivery.texts(), ElementsAre("(none)"));
}

TEST(ExcelReader, ReadsTheEarlyVersions)
{
    Records two = Records().add(Id::Format, fields().u8(1).text("0")).add(Id::Format, fields().u8(4).text("0.00"));
    two.add(Id::Font, words({240, 1}).u8(4).text("Helv"));
    two.add(Id::Integer, words({0, 0}).bytes({63, 1, 0xC2}).u16(40000));
    two.add(Id::Label, words({0, 1}).bytes({63, 0, 0, 2}).text("hi"));
    const Delivery biff2 = read(substream(Version::Biff2, two).bytes());
    EXPECT_THAT(biff2.texts(), ElementsAre("40000.00", "hi"));
    const CellAttributes shaded = biff2.cells()[0].attributes;
    EXPECT_EQ(shaded.alignment, sheet_align::centre | sheet_align::bottom);
    EXPECT_EQ(value(shaded.fill), 0xC0C0C0);
    EXPECT_EQ(shaded.borders[Bottom].style, BorderStyle::Thin);
    EXPECT_STREQ(shaded.font.name, "Helv");

    // Solid yellow, with a top border in colour 24, which here is the system's.
    const Records four = format(0, "0%").add(0x0443, words({0, 0, 0x13, 1 | 13 << 6, 2 | 24 << 3, 0}));
    const Delivery biff4 = read(substream(Version::Biff4, Records(four).add(number(0, 0, 0.5))).bytes());
    EXPECT_THAT(biff4.texts(), ElementsAre("50%"));
    const CellAttributes yellow = biff4.cells()[0].attributes;
    EXPECT_EQ(yellow.alignment, sheet_align::right | sheet_align::middle);
    EXPECT_EQ(value(yellow.fill), 0x00FFFF);
    EXPECT_EQ(yellow.borders[Top].style, BorderStyle::Medium);
    EXPECT_EQ(value(yellow.borders[Top].color), sheet_color::black);
}

TEST(ExcelReader, TakesTheXfOfABiff2CellFromTheRecordBeforeIt)
{
    const auto number2 = [](int column, double value) {
        return Records().add(Id::Number, words({0, column}).bytes({63, 0, 0}).f64(value));
    };
    Records sheet =
        Records().add(Id::Format, fields().u8(7).text("General")).add(Id::Format, fields().u8(3).text("0.0"));
    sheet.add(Id::EarlyXf, fields().bytes({0, 0, 1, 0})).add(Id::Ixfe, words({0})).add(number2(0, 1234.56));
    sheet.add(number2(1, 1234.56)).add(Id::Ixfe, words({0})).add(number2(2, 2.26));
    EXPECT_THAT(read(substream(Version::Biff2, sheet).bytes()).texts(), ElementsAre("1234.6", "1234.56", "2.3"));
}

TEST(ExcelReader, ReadsACellByTheLayoutOfItsRecordNumber)
{
    // Some writers put the records of later versions into BIFF2 files, and the other way round.
    Records two = label(0, 0, "later").add(number(0, 1, 1234.5));
    two.add(Id::Label, words({0, 2}).bytes({0, 0, 0, 5}).text("early"));
    two.add(0x0206, words({0, 3, 0, 0, 0, 0, 0xFFFF}).fill(6)).add(0x0207, words({6}).text("result"));
    EXPECT_THAT(read(substream(Version::Biff2, two).bytes()).texts(),
                ElementsAre("later", "1234.5", "early", "result"));
    const Records five = Records().add(Id::Label, words({0, 0}).bytes({0, 0, 0, 5}).text("BIFF2"));
    EXPECT_THAT(readBook(xf(), five).texts(), ElementsAre("BIFF2"));
}

READER_CASES(ExcelReader, RefusesWhatItCannotRead, "excel")
{
    const Records cell = label(0, 0, "a");
    const Records password = Records().add(Id::Password, words({0, 0}));
    EXPECT_TRUE(readBook(password, cell).refused());
    EXPECT_TRUE(readBook({}, Records(password).add(cell)).refused());
    EXPECT_TRUE(readBook({}, {}).refused());
    EXPECT_TRUE(read(substream(Version::Biff4, cell, Substream(0x20)).bytes()).refused());
    EXPECT_TRUE(read(Records().add(0x0809, words({0x0600, 0x10})).add(cell).bytes()).refused());
    EXPECT_TRUE(read(compoundFile({{"Workbook", substream(Version::Biff5, cell).bytes()}})).refused());
    expectReadings(sheetReader("excel", XLSINIT, XLSPROCESS, XLSTHEEND),
                   {
                       {substream(Version::Biff4, cell, Substream(0x20)).bytes(), {}, "not a worksheet"},
                       {compoundFile({{"Workbook", substream(Version::Biff5, cell).bytes()}}),
                        {},
                        "the file holds no workbook of Excel 5"},
                   });
    EXPECT_EQ(XLSTHEEND(nullptr), -1);
}

READER_CASES(ExcelReader, StaysInsideDamagedRecords, "excel")
{
    Records sheet = Records().add(Id::Font, words({200})).add(0x0204, words({0, 0, 0, 5000}).text("long"));
    sheet.add(0x0203, words({0, 1, 0, 0})).add(number(0, 256, 1)).add(number(40000, 0, 1));
    sheet.add(object(6, fields().fill(10).u16(900).u16(0).u16(900).fill(20)));
    Bytes file = substream(Version::Biff5, sheet.add(label(1, 0, "whole")).add(label(2, 0, "cut"))).bytes();
    file.resize(file.size() - 6);
    EXPECT_THAT(read(file).texts(), ElementsAre("long", "whole"));
    expectReadings(sheetReader("excel", XLSINIT, XLSPROCESS, XLSTHEEND),
                   {{file, {"sheet", "long", "whole"}, "the data ends early"}});
}

TEST(ExcelReader, DeliversShapes)
{
    const ByteWriter hatched = fields().bytes({9, 10, 6, 0, 12, 2, 1, 0}).u16(1 | 20 << 2).fill(12).u16(2);
    Records sheet = object(1, fields().bytes({10, 1, 3, 0, 0x12, 0, 2, 0})).add(object(2, hatched));
    sheet.add(object(9, hatched)).add(Id::CoordinateList, words({0, 1, 16384, 3}));
    sheet.add(object(9, hatched)).add(label(0, 0, "after a polygon without points"));
    sheet.add(object(5, hatched)).add(substream(Version::Biff5, Records().add(0x100A).add(label(0, 0, "in a chart"))));
    const Delivery delivery = readBook({}, sheet.add(label(0, 0, "after it")));
    EXPECT_THAT(delivery.texts(), ElementsAre("after a polygon without points", "after it"));

    const auto objects = delivery.objects();
    ASSERT_EQ(objects.size(), 3u);
    using testing::Field;
    EXPECT_THAT(objects[0],
                testing::AllOf(
                    Field("kind", &SheetObject::kind, SheetObjectKind::Shape),
                    Field("leftColumn", &SheetObject::leftColumn, 2), Field("topRow", &SheetObject::topRow, 2),
                    Field("rightColumn", &SheetObject::rightColumn, 4), Field("bottomRow", &SheetObject::bottomRow, 6),
                    Field("leftOffset", &SheetObject::leftOffset, 0), Field("topOffset", &SheetObject::topOffset, 0),
                    Field("rightOffset", &SheetObject::rightOffset, 0),
                    Field("bottomOffset", &SheetObject::bottomOffset, 0)));
    const std::string_view shapes[] = {
        "1E00 FFFFFF00 0100 0300 FF000000 0100 00000000 0000 0200 0200 0000 00000000",
        "2300 FFFFFF00 0200 0100 0000FF00 0200 FF000000 0100 0000 0000 0100 14001400",
        "2000 FFFFFF00 0200 0100 0000FF00 0200 FF000000 0100 0000 0000 0200 00000100 00400300",
    };
    for (size_t i = 0; i < objects.size(); ++i) {
        const Bytes expected = fromHex(shapes[i]);
        const auto* bytes = static_cast<const uint8_t*>(objects[i].data);
        EXPECT_EQ(Bytes(bytes, bytes + expected.size()), expected) << i;
    }
}

TEST(ExcelReader, DeliversObjectsWithText)
{
    ByteWriter box = fields().bytes({9, 13, 1, 0, 10, 0, 3, 0}).bytes(words({0, 5, 0, 24, 0, 0, 0x24}).view()).fill(14);
    box.text("Hello").u8(0).bytes(words({0, 0, 0, 0, 1, 1, 0, 0, 5, 0, 0, 0}).view());
    const ByteWriter check = fields().fill(42).u8(2).text("cb").fill(5).u16(3).text("Yes").u8(0).u8(1).fill(7);
    const ByteWriter dropDown = fields().fill(76 + 6).u16(1).fill(14).u8(3).text("Red");
    const Delivery delivery = readBook(font("Arial", 10).add(font("Garamond", 14)),
                                       object(6, box).add(object(11, check)).add(object(20, dropDown)));
    const auto objects = delivery.objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_STREQ(static_cast<char*>(objects[0].data), "Hello");
    EXPECT_STREQ(objects[0].attributes.font.name, "Garamond");
    EXPECT_EQ(objects[0].attributes.alignment, sheet_align::centre | sheet_align::middle | sheet_align::wrap);
    EXPECT_EQ(value(objects[0].attributes.fill), 0x00FFFF);
    EXPECT_EQ(objects[0].attributes.borders[Right].style, BorderStyle::Thick);
    EXPECT_STREQ(static_cast<char*>(objects[1].data), "X Yes");
    EXPECT_STREQ(static_cast<char*>(objects[2].data), "Red");
}

} // namespace
} // namespace glancer::test
