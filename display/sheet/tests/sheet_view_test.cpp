/*
 * Drives a real engine window with workbooks built in memory and checks what it draws, copies,
 * finds and prints. Cell records mostly go through open(), which puts them behind the shared
 * styles and writes a file for the engine to load. Drawing is judged by the rectangle that ink or
 * a colour covers in a grab of the viewport, so the expected values are pixel sums of column
 * widths and row heights. Cell texts are judged by way of the clipboard.
 */
#include "display/tests/engine.h"
#include "include/qbres.h"
#include "readers/tests/worksheet_files.h"

#include <QClipboard>
#include <QGuiApplication>

namespace glancer::test {
namespace {

using namespace vapi;
using namespace xls;
using testing::HasSubstr;

enum ColorNumber { Red = 10, Green, Blue };
/// The numbers of the XF records below.
enum Style { Plain, Wrapped, Across, Centred, Filled, Boxed };

constexpr QSize cellSize{64, 17};

// The xf() calls follow the order of Style, since a cell names its format by position. Blue text
// cannot be mistaken for the red fill or the green lines when areaOf() looks for those.
Records styles()
{
    Records all = font("Arial", 10, Blue).add(xf()).add(xf({.alignment = 0x08})).add(xf({.alignment = 0x26}));
    all.add(xf({.alignment = 0x22}));
    return all.add(xf({.area = Red | 1 << 16})).add(xf({.lines = 5 | 5 << 3 | Green << 9 | Green << 16}));
}

Records blank(int row, int column, Style style)
{
    return Records().add(0x0201, words({row, column, style}));
}

// Without this record, gridlines would put ink all over the picture and inkOf() could not measure
// a single cell.
Records bareWindow()
{
    return Records().add(0x023E, words({0}));
}

void open(Engine& engine, const std::vector<NamedSheet>& sheets)
{
    engine.open(makeFile("book.xls", workbook(styles(), sheets)), FormatCode::Excel5);
}

/// Without gridlines and headings.
QImage pictureOf(Records cells)
{
    Engine engine;
    open(engine, {{"One", cells.add(bareWindow())}});
    return engine.picture();
}

// Grows a rectangle pixel by pixel. Uniting with an empty QRect changes nothing, so a blank
// picture gives an empty result. A grey of 250 or more counts as paper. Ink at (3, 2) and (10, 5)
// gives left 3 and right 10.
QRect inkOf(const QImage& picture)
{
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ink |= qGray(picture.pixel(x, y)) < 250 ? QRect(x, y, 1, 1) : QRect();
    }
    return ink;
}

QString copied(Engine& engine)
{
    // A refused copy would leave an earlier text on the clipboard, so the command's own result is
    // checked too.
    EXPECT_TRUE(engine.send(VAPI_EDIT, Copy));
    return QGuiApplication::clipboard()->text();
}

TEST(SheetView, PlacesFillsAndBordersByTheFilesWidthsAndHeights)
{
    // Column 0 becomes 160 pixels wide and row 0 becomes 40 high, while row 1 takes no height. The
    // filled cell in row 2, column 1 therefore starts at (160, 40), and its colour also covers one
    // pixel to the left and above.
    const QImage picture = pictureOf(
        columns(0, 0, 20).add(row(0, 600)).add(row(1, 255, 0x20)).add(blank(2, 1, Filled)).add(blank(4, 3, Boxed)));
    EXPECT_EQ(areaOf(picture, Qt::red), QRect(QPoint(160, 40), cellSize).adjusted(-1, -1, 0, 0));
    // Two default columns and rows further on, the boxed cell starts at 160 + 128 = 288 and 40 +
    // 34 = 74. Its border reaches about two pixels out from there.
    const QRect border = areaOf(picture, Qt::green);
    EXPECT_NEAR(border.left(), 160 + 2 * 64 - 2, 1);
    EXPECT_NEAR(border.top(), 40 + 2 * 17 - 2, 1);
}

TEST(SheetView, FitsTextsToTheirCells)
{
    const std::string_view words = "A label that is much too long";
    EXPECT_GT(inkOf(pictureOf(label(0, 0, words))).right(), 2 * 64) << "it spills";
    EXPECT_LT(inkOf(pictureOf(label(0, 0, words).add(label(0, 1, " ")))).right(), 64) << "a neighbour stops it";
    EXPECT_NEAR(inkOf(pictureOf(label(0, 0, words, Centred))).width(), inkOf(pictureOf(label(0, 0, words))).width(), 1)
        << "its beginning stays on the sheet";

    // At the 15 units a pixel that turn 600 into 40, a row of 1500 is 100 pixels high and has room
    // for several lines.
    const QRect wrapped = inkOf(pictureOf(row(0, 1500).add(label(0, 0, words, Wrapped))));
    EXPECT_LT(wrapped.right(), 64);
    EXPECT_GT(wrapped.height(), 2 * 17);

    // The blank cells of the same style lend their width to the text, so its middle is that of
    // three cells, 96.
    const QRect across = inkOf(pictureOf(label(0, 0, "HH", Across).add(blank(0, 1, Across)).add(blank(0, 2, Across))));
    EXPECT_NEAR(across.center().x(), 3 * 64 / 2.0, 3);
    EXPECT_NEAR(inkOf(pictureOf(number(0, 0, 8))).right(), 64 - 4, 2);

    // Two figures with different digits must give the same picture, so what is drawn cannot depend
    // on the digits.
    const auto narrow = [](double figure) { return pictureOf(columns(0, 0, 3).add(number(0, 0, figure))); };
    EXPECT_EQ(narrow(1.11e30), narrow(2.22e40)) << "no part of a number is shown that does not fit";
}

TEST(SheetView, RepeatsAFormatsFillCharacterAcrossTheCellAndCopiesItNot)
{
    // styles() takes the numbers 0 to 5, so the format added after it is 6.
    constexpr int filledStyle = 6;
    // An asterisk in a number format repeats the character after it: 1 is drawn as a run of dashes
    // and then 1.00.
    const Records globals = styles().add(format(164, "*-0.00")).add(xf({.format = 164}));
    Engine engine;
    engine.open(makeFile("book.xls", workbook(globals, {{"One", number(0, 0, 1, filledStyle).add(bareWindow())}})),
                FormatCode::Excel5);
    const QRect ink = inkOf(engine.picture());
    EXPECT_LT(ink.left(), 6) << "the dashes begin at the cell's left";
    EXPECT_NEAR(ink.right(), 64 - 4, 2) << "and the number ends at its right";
    EXPECT_EQ(copied(engine), "1.00");
}

TEST(SheetView, ShowsGridlinesHeadingsAndDrawingsByOption)
{
    Engine engine;
    const Records rectangle = object(2, fields().bytes({9, Red, 1, 0, Red, 0, 1, 0, 0, 0}));
    open(engine, {{"One", Records(rectangle).add(bareWindow())}});
    // The drawing starts at the corner of the second column and row, (64, 17), and spans two
    // columns and four rows. Its outline begins a pixel earlier, hence 63 and 16.
    const QRect drawing(63, 16, 2 * 64 + 1, 4 * 17 + 1);
    EXPECT_EQ(inkOf(engine.picture()), drawing);

    // The file hides its gridlines, so the toggle shows them, and the option must then lead to the
    // very same picture.
    ASSERT_TRUE(engine.chooseFromContextMenu(qbres::CommandToggleGridlines));
    const QImage withGridlines = engine.picture();
    EXPECT_EQ(inkOf(withGridlines), withGridlines.rect());
    engine.options.ssGridlines = SheetSwitch::On;
    engine.applyOptions();
    EXPECT_EQ(engine.picture(), withGridlines);

    engine.options.ssHeadings = SheetSwitch::On;
    engine.applyOptions();
    EXPECT_GT(areaOf(engine.picture(), Qt::red).left(), drawing.left() + 20);

    engine.options.ssHeadings = engine.options.ssGridlines = SheetSwitch::Off;
    engine.options.ssGraphicObjects = 0;
    engine.applyOptions();
    EXPECT_TRUE(inkOf(engine.picture()).isEmpty());
}

TEST(SheetView, CopiesTheSelectionAsTabSeparatedText)
{
    Engine engine;
    open(engine,
         {{"One", label(0, 0, "caf\xE9").add(number(0, 2, 1.5)).add(label(1, 1, "two\nlines")).add(label(2, 2, "z"))}});
    // Empty cells keep their tabs and a text with a line break gets quotes, so that the columns
    // still line up when pasted.
    EXPECT_EQ(copied(engine), "café\t\t1.5\n\t\"two\nlines\"\t\n\t\tz\n");

    // The click lands on A1, past the headings. One cell is copied without a line end; Shift and
    // End then stretch the selection to the last column in use.
    QTest::mouseClick(&engine.viewport(), Qt::LeftButton, {}, {70, 28});
    EXPECT_EQ(copied(engine), "café");
    QTest::keyClick(&engine.view(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(copied(engine), "café\t\t1.5\n");
    QTest::mouseClick(&engine.viewport(), Qt::LeftButton, {}, {200, 8});
    EXPECT_EQ(copied(engine), "1.5\n\nz\n") << "a heading selects its column";
}

TEST(SheetView, FindsInEitherDirectionInALongSheet)
{
    // So many records that loading reports progress more than once.
    Records cells;
    for (int index = 0; index < 16384; ++index)
        cells.add(number(index, 0, index)).add(number(index, 1, 0));
    Engine engine;
    open(engine, {{"One", cells.add(label(0, 2, "Totals")).add(label(16383, 20, "total", Filled))}});
    EXPECT_GT(engine.progress.size(), 1u);

    for (const char* expected : {"Totals", "total"}) {
        ASSERT_TRUE(engine.find("total"));
        EXPECT_EQ(engine.selection(), expected);
    }
    // The colour sought differs from pure red by 31 + 14 + 28 = 73, beyond the tolerance of 60 in
    // areaOf(), so the red fill of the last cell does not pass for a match.
    EXPECT_FALSE(areaOf(engine.picture(), QColor(0xE0, 0x0E, 0x1C)).isEmpty()) << "the match is in sight";
    // The search stops at the end and does not start again from the top. The requests after this
    // one leave out down and so go backwards, where "Totals" fails on case, then as a whole word,
    // and is found when neither matters.
    EXPECT_FALSE(engine.find("total"));
    EXPECT_FALSE(engine.find("total", {.matchCase = 1}));
    EXPECT_FALSE(engine.find("total", {.wholeWord = 1}));
    EXPECT_TRUE(engine.find("total", {}));
}

TEST(SheetView, TurnsToOtherSheetsAndNamesThem)
{
    Engine engine;
    open(engine, {{"Sales", label(0, 0, "first")}, {"Empty"}, {"Co\xFBts", label(0, 0, "last")}});
    // The counter starts at 1, while SheetView::currentPage() starts at 0.
    EXPECT_EQ(engine.pageCounter, std::pair(1, 3));
    EXPECT_EQ(engine.title, "Sales");

    ASSERT_TRUE(engine.can(VAPI_SHEET, CanChangeSheet) && engine.send(VAPI_SHEET, NextSheet));
    EXPECT_EQ(copied(engine), "");
    EXPECT_FALSE(inkOf(engine.picture()).isEmpty()) << "an empty sheet is a grid";
    engine.send(VAPI_SHEET, NextSheet);
    EXPECT_EQ(engine.pageCounter, std::pair(3, 3));
    EXPECT_EQ(engine.title, "Coûts");
    EXPECT_EQ(copied(engine), "last");
    engine.send(VAPI_SHEET, PreviousSheet);
    EXPECT_EQ(engine.title, "Empty");
    EXPECT_EQ(engine.problem(), "");
}

TEST(SheetView, ShowsTheLettersOfTheWorkbooksScript)
{
    // This book states its script by nothing but its font's character set, 204; the Arabic one has
    // a code page record.
    const Records cyrillicFont = Records().add(Id::Font, words({200, 0, 8, 400, 0, 0, 204}).u8(5).text("Arial"));
    const struct {
        Records globals;
        std::string name, text;
        const char *title, *shown;
    } books[] = {
        {Records().add(Id::CodePage, words({1256})).add(styles()), "\xE3\xC8\xED\xDA\xC7\xCA", "\xE3\xCC\xE3\xE6\xDA",
         "مبيعات", "مجموع"},
        {Records(cyrillicFont).add(xf()), "\xCF\xF0\xEE\xE4\xE0\xE6\xE8", "\xC8\xF2\xEE\xE3", "Продажи", "Итог"},
    };
    for (const auto& [globals, name, text, title, shown] : books) {
        Engine engine;
        engine.open(makeFile("book.xls", workbook(globals, {{name, label(0, 0, text)}})), FormatCode::Excel5);
        EXPECT_EQ(engine.title, title);
        EXPECT_EQ(copied(engine), shown);
        ASSERT_TRUE(engine.find(shown));
    }
}

TEST(SheetView, PrintsDownThenAcrossThePartsThatHoldAnything)
{
    // The three texts lie on different pages, and the fourth page, down and across, is left out
    // while it is empty. A border there is enough to have it printed, with just its row number as
    // text.
    const Records three = label(0, 0, "north").add(label(60, 0, "south")).add(label(0, 20, "east"));
    const struct {
        Records cells;
        std::vector<std::string> pages;
    } sheets[] = {
        {three, {"north", "61 south", "east"}},
        {Records(three).add(blank(60, 20, Boxed)), {"north", "61 south", "east", "61"}},
        {label(0, 0, "west" + std::string(300, ' ')), {"west"}}, // its blanks run on into the next page
        {label(0, 0, "west" + std::string(300, ' ') + "end"), {"west", "end"}},
    };
    for (const auto& [cells, expected] : sheets) {
        Engine engine;
        open(engine, {{"One", cells}});
        const Path pdf = engine.printToPdf();
        const QStringList pages = QString::fromStdString(pdfText(pdf)).split('\f', Qt::SkipEmptyParts);
        ASSERT_EQ(pages.size(), std::ssize(expected)) << expected[0];
        for (int page = 0; page < pages.size(); ++page)
            EXPECT_THAT(pages[page].simplified().toStdString(), HasSubstr(expected[page]));
        // pdfPage() draws one pixel a point, so the left margin is 576 twips, or 28.8 points.
        EXPECT_NEAR(inkOf(pdfPage(pdf)).left(), 576 / 20.0, 2);
    }
}

TEST(SheetView, ShowsWhatIsLeftOfADamagedFile)
{
    Bytes file = wk::file(0x1000, wk::label3(0, 0, "'kept").add(wk::label3(1, 0, "'lost")));
    // The cut spoils the second label and leaves the first. Engine::open() still waits for 100
    // percent, so a damaged file has to finish loading as well.
    file.resize(file.size() - 6);
    Engine engine;
    engine.open(makeFile("cut.wk3", file), FormatCode::Lotus123);
    EXPECT_EQ(engine.problem(), "This is not a valid file\nthe data ends early");
    EXPECT_EQ(copied(engine), "kept");
}

} // namespace
} // namespace glancer::test
