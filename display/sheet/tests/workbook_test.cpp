/*
 * Builds worksheet files in memory, reads them through Workbook and its Reading, and compares the
 * result as text. outline() turns a file into one line for each sheet, which shows sheet order,
 * names, cells and truncation at once. The tests use it for the kinds of file, for the choice of
 * script, for files that are cut short and for files that must be refused.
 */
#include "display/sheet/workbook.h"
#include "platform/text.h"
#include "readers/tests/compound_files.h"
#include "readers/tests/worksheet_files.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

namespace sheet = display::sheet;
using namespace xls;
using sheet::Sheet;
using sheet::Workbook;
using testing::ElementsAre;

/// A line for each sheet: its name, its cells, and "..." when it is cut short.
std::vector<std::string> outline(const Bytes& file, FormatCode format)
{
    Workbook workbook({makeFile("book", file), {.formatCode = format}});
    std::vector<std::string> lines;
    for (const sheet::SheetEntry& entry : workbook.sheets()) {
        Sheet contents;
        // The temporary Reading ends with this statement, before the next sheet needs one. One
        // line is added for each sheet, so the number of lines so far is the index of the current
        // sheet.
        Workbook::Reading(workbook, lines.size()).readInto(contents);
        std::string line = entry.name + ":";
        for (int row = 0; row < contents.rowCount(); ++row) {
            for (const sheet::Cell& cell : contents.row(row))
                line += " " + letters(cell.column) + std::to_string(row + 1) + "=" + cell.text;
        }
        lines.push_back(line + (entry.isWhole ? "" : "..."));
    }
    return lines;
}

// A kind of substream that is not a worksheet: it is passed over inside a workbook, and refused
// when it is the whole file.
constexpr auto chart = Substream(0x20);

TEST(Workbook, FindsTheSheetsOfEveryKindOfFile)
{
    // Cells come out by column whatever their order in the file, and the later of two records for
    // one cell wins.
    const Records unordered = label(1, 26, "old").add(label(1, 0, "left")).add(label(1, 26, "new"));
    const Bytes book = workbook({}, {{"Sales", unordered}, {"Pie", {}, chart}, {"Empty"}, {"Last", number(0, 0, 1)}});
    // The same book must read alike as a bare stream and as the "Book" stream of a compound file.
    for (const Bytes& file : {book, compoundFile({{"Book", book}})})
        EXPECT_THAT(outline(file, FormatCode::Excel5), ElementsAre("Sales: A2=left AA2=new", "Empty:", "Last: A1=1"));

    Records bundled;
    for (const std::string_view name : {"One", "Two"}) {
        const Records one = substream(Version::Biff4, label(0, 0, name));
        // The header gives the byte count of the sheet that follows it, so that sheet has to be
        // built first.
        bundled.add(Id::BundleHeader, fields().u32(one.out.position()).u8(3).text(name)).add(one);
    }
    EXPECT_THAT(outline(substream(Version::Biff4, bundled, Substream::Bundle).bytes(), FormatCode::Excel),
                ElementsAre("One: A1=One", "Two: A1=Two"));
    EXPECT_THAT(outline(substream(Version::Biff3, label(0, 1, "a")).bytes(), FormatCode::Excel),
                ElementsAre("Sheet1: B1=a"));
    // The last argument puts the label on the third sheet; the second is listed although it has no
    // cells.
    EXPECT_THAT(outline(wk::file(0x1002, wk::label3(0, 0, "'a").add(wk::label3(2, 1, "'c", 2))), FormatCode::Lotus123),
                ElementsAre("A: A1=a", "B:", "C: B3=c"));
}

TEST(Workbook, ReadsTextsInTheWorkbooksScript)
{
    const auto codePage = [](int number) { return Records().add(Id::CodePage, words({number})); };
    const auto fontOf = [](int characterSet) {
        return Records().add(Id::Font, words({200, 0, 8, 400, 0, 0, characterSet}).u8(5).text("Arial"));
    };
    // Format 0 uses the Cyrillic font and format 1 the font of character set 0, so the labels
    // below choose a font by their style number.
    const Records fonts = fontOf(204).add(fontOf(0)).add(xf()).add(xf({.font = 1}));
    const std::string russian = "\xC8\xF2\xEE\xE3", arabic = "\xE3\xCC\xE3\xE6\xDA", latin = "caf\xE9";
    const Records labels = label(0, 0, russian).add(label(0, 1, arabic, 1)).add(label(0, 2, latin, 1));
    const Bytes russianBook = workbook(fonts, {{"\xCF\xF0\xEE\xE4\xE0\xE6\xE8", label(0, 0, russian)}});
    const Records arabicLabels = label(0, 0, arabic).add(label(0, 1, arabic, 1));
    // Code page 1256 outranks the fonts here: A1 is read as Arabic although its font is Cyrillic.
    // With 1252 the font decides, and with 1200 the same bytes are read as Western.
    const Bytes arabicBook = workbook(codePage(1256).add(fonts), {{"\xE3\xC8\xED\xDA\xC7\xCA", arabicLabels}});
    // A Japanese font, and a format whose second letter ends in a y.
    const Records japanese = fontOf(128).add(format(164, "0\x93y")).add(xf()).add(xf({.format = 164}));
    // The sheet name below has a backslash as its second byte, and the format has a y. Read byte
    // by byte, that y would be a year and turn the 5 into a date.
    const Records japaneseCells = label(0, 0, "\x93\xFA\x96\x7B").add(number(0, 1, 5, 1));
    const struct {
        Bytes file;
        std::string outline;
    } cases[] = {
        {russianBook, "Продажи: A1=Итог"},
        {compoundFile({{"Book", arabicBook}}), "مبيعات: A1=مجموع B1=مجموع"},
        {workbook(codePage(1252).add(fonts), {{"One", labels}}), "One: A1=Итог B1=ãÌãæÚ C1=café"},
        {workbook(codePage(1200).add(fonts), {{"One", labels}}), "One: A1=Èòîã B1=ãÌãæÚ C1=café"},
        {substream(Version::Biff4, codePage(1251).add(label(0, 0, russian))).bytes(), "Sheet1: A1=Итог"},
        {workbook(japanese, {{"\x95\\", japaneseCells}}), "表: A1=日本 B1=5土"},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_THAT(outline(file, FormatCode::Excel5), ElementsAre(expected));
}

TEST(Workbook, TellsWhatIsCutShort)
{
    Bytes book = workbook({}, {{"One", label(0, 0, "a").add(label(1, 0, "b"))}, {"Two"}});
    // This takes the second label of "One" and the contents of "Two", but both names are still
    // known from the front of the book.
    book.resize(book.size() - 24);
    EXPECT_THAT(outline(book, FormatCode::Excel5), ElementsAre("One: A1=a...", "Two:..."));

    Bytes lotus = wk::file(0x1000, wk::label3(0, 0, "'a"));
    // One missing byte at the end costs no cell, yet the sheet must still be marked as cut short.
    lotus.pop_back();
    EXPECT_THAT(outline(lotus, FormatCode::Lotus123), ElementsAre("A: A1=a..."));
}

TEST(Workbook, NeverTakesARefusedFileForAnEmptyOne)
{
    const Records password = Records().add(Id::Password, words({0, 0}));
    // An empty list of sheets would look like a valid empty book, so each of these must throw,
    // down to the file without any bytes.
    const Bytes files[] = {workbook(password, {{"One"}}),
                           substream(Version::Biff4, password).bytes(),
                           substream(Version::Biff4, {}, chart).bytes(),
                           Records().add(0x0809, words({0x0600, 0x10})).add(Id::EndOfFile).bytes(),
                           {}};
    for (const Bytes& file : files)
        EXPECT_THROW(outline(file, FormatCode::Excel), FormatError);
    EXPECT_THROW(outline(wk::file(0x0406, Records().add(wk::Id2::Password)), FormatCode::Lotus123), FormatError);
}

} // namespace
} // namespace glancer::test
