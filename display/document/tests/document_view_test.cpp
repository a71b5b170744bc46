/*
 * Opens small Ami Pro documents in a real engine window and judges what comes out: where patches
 * of pure colour land on the picture, what is selected or copied, the page counter and the text of
 * a printed PDF. A test loads a document through the fixture, measures, then changes options or
 * sends a message and measures again. Option changes made after loading count only once
 * applyOptions() has run. Expected places are given in twips and turned into pixels, with a few
 * pixels of tolerance.
 */
#include "display/tests/engine.h"
#include "include/qbres.h"
#include "readers/amipro/tests/amipro_files.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

namespace glancer::test {
namespace {

using namespace vapi;
using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

/// Big enough for its strokes to have their full colour.
const std::string red = "<:f480,,255,0,0>";
const std::string blue = "<:f480,,0,0,255>";

/// Red above blue.
std::string flag()
{
    // Pixel i is at column i % 8 and row i / 8, so the 32 red ones fill the upper four rows.
    QImage image(8, 8, QImage::Format_RGB888);
    for (int i = 0; i < 64; ++i)
        image.setPixelColor(i % 8, i / 8, i < 32 ? Qt::red : Qt::blue);
    QBuffer buffer;
    image.save(&buffer, "BMP");
    return buffer.data().toStdString();
}

std::string repeated(std::string_view text, size_t times)
{
    return replaced(std::string(times, '*'), "*", text);
}

struct DocumentView : testing::Test, Engine {
    void load(const std::string& document, TextMode mode = TextMode::WrapToWindow)
    {
        // This has to come before open(), as the window fetches its options from its parent before
        // it makes the view.
        options.wpViewMode = mode;
        open(makeFile("a.sam", document), FormatCode::AmiPro);
    }

    QRect area(QColor color) { return areaOf(picture(), color); }
    // At 96 dots per inch, 180 twips make 180 * 96 / 1440 = 12 pixels; fractions are cut off.
    int pixels(int twips) { return twips * logicalDpiY() / 1440; }
};

TEST_F(DocumentView, SelectsCopiesAndFinds)
{
    load(amipro::sampler(flag()));
    EXPECT_FALSE(can(VAPI_EDIT, CanCopy));
    QTest::keyClick(&view(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(send(VAPI_EDIT, Copy));
    EXPECT_THAT(QGuiApplication::clipboard()->text().toStdString(),
                AllOf(HasSubstr("Café au lait"), HasSubstr("2.\tTwo\n"), HasSubstr("\nWide\nApples\t12\n")));

    // The heading's colour is 0x800000 in the model, with red in the lowest byte, so it is painted
    // as this dark blue.
    const QRect heading = area(QColor(0, 0, 0x80));
    QTest::mouseDClick(&viewport(), Qt::LeftButton, {}, heading.center());
    EXPECT_EQ(selection(), "Report");
    EXPECT_TRUE(find("apples"));
    EXPECT_EQ(selection(), "Apples");
    // "Point" stands before "Apples", where the selection now is, so a forward search must fail
    // instead of wrapping round.
    EXPECT_FALSE(find("Point"));
    EXPECT_TRUE(find("Point", {.down = 0}));
}

TEST_F(DocumentView, AlignsAndIndents)
{
    load(amipro::file("", "<+A>" + red + "H\n\n<+B>" + blue + "H\n\n<:I1440,0,0,0><:f480,,0,255,0>\tH"));
    EXPECT_NEAR(area(Qt::red).right(), viewport().width() - pixels(180), 4);
    EXPECT_NEAR(area(Qt::blue).center().x(), viewport().width() / 2.0, 3);
    // The tab carries the H on from 1440 to 2160, counted from the left side of the text, which
    // itself begins 180 twips in.
    EXPECT_NEAR(area(Qt::green).left(), pixels(180 + 2160), 5);
}

TEST_F(DocumentView, JustifiesAndKeepsTabStops)
{
    load(amipro::file("", "<+C>" + red + repeated("HHHH ", 12) + "\n\n<:R1,1,3,4000>" + blue + "\tHHH"));
    EXPECT_NEAR(area(Qt::red).right(), viewport().width() - pixels(180), 4);
    // The text ends at the stop instead of starting there, so its right edge is what gets
    // measured.
    EXPECT_NEAR(area(Qt::blue).right(), pixels(180 + 4000), 4);
}

TEST_F(DocumentView, ShowsPicturesByOption)
{
    makeFile("flag.bmp", flag());
    // Picture 0 is stored in the document, while picture 1 names a path on another system, of
    // which only the file name, in other case, matches the flag.bmp written above.
    load(amipro::file(amipro::picture(0, ".X1") + amipro::picture(1, "C:\\FLAG.BMP"), "<:A0><:A1>", {flag()}));
    // The two flags stand side by side, each 2880 twips wide. Red is the top half and blue the
    // bottom half, so the next line measures a whole height of 1440.
    EXPECT_NEAR(area(Qt::red).width(), pixels(2 * 2880), 3);
    EXPECT_NEAR(area(Qt::blue).bottom() - area(Qt::red).top(), pixels(1440), 3);
    options.wpShowPictures = 0;
    applyOptions();
    EXPECT_TRUE(area(Qt::red).isEmpty());
}

TEST_F(DocumentView, ScalesTablesByOption)
{
    load(amipro::file(amipro::table(0, 1, 8, amipro::cell(0, 7, red + "H")), "<:A0>"));
    // The H is in the last of eight columns, so at full width it lies beyond the right side and
    // can only be reached by scrolling.
    EXPECT_TRUE(area(Qt::red).isEmpty());
    EXPECT_GT(static_cast<QAbstractScrollArea&>(view()).horizontalScrollBar()->maximum(), 0);
    options.wpScaleTables = 1;
    applyOptions();
    EXPECT_FALSE(area(Qt::red).isEmpty());
}

TEST_F(DocumentView, SetsColumnsAndHeadersByOption)
{
    load(amipro::file(amipro::layout(amipro::marginText("hrght", blue + "H"), 2), "a<:c>\n\n" + red + "H"),
         TextMode::PageLayout);
    // With two columns the red H starts beyond two fifths of the width; with the option off it
    // moves into the left fifth.
    EXPECT_GT(area(Qt::red).left(), viewport().width() * 2 / 5);
    EXPECT_LT(area(Qt::blue).bottom(), area(Qt::red).top());
    options.wpMultiColumns = options.wpHeadersFooters = 0;
    applyOptions();
    EXPECT_LT(area(Qt::red).left(), viewport().width() / 5);
    EXPECT_TRUE(area(Qt::blue).isEmpty());
}

TEST_F(DocumentView, CountsPagesAndKeepsItsPlaceInEitherMode)
{
    load(amipro::file("", repeated("line\n\n", 110) + red + "Target\n\n" + repeated("line\n\n", 10)));
    EXPECT_EQ(pageCounter, std::pair(1, 1));
    EXPECT_TRUE(send(VAPI_VIEW, SetTextMode, 1));
    // The target follows 110 lines and has to be on page 3, so a page may hold at most 55 of them.
    // Wrapped to the window, the same text counts as one page.
    EXPECT_EQ(pageCounter, std::pair(1, 3));
    EXPECT_TRUE(find("Target"));
    EXPECT_EQ(pageCounter, std::pair(3, 3));
    // The click drops the selection left by find(), whose highlight could hide the red.
    QTest::mouseClick(&viewport(), Qt::LeftButton);
    EXPECT_FALSE(area(Qt::red).isEmpty());
    EXPECT_TRUE(send(VAPI_VIEW, SetTextMode, 0));
    EXPECT_FALSE(area(Qt::red).isEmpty());
}

TEST_F(DocumentView, ZoomsItsPages)
{
    load(amipro::file("", "a"));
    EXPECT_FALSE(can(VAPI_VIEW, CanZoom));
    options.wpViewMode = TextMode::PageLayout;
    applyOptions();
    EXPECT_EQ(ask(VAPI_VIEW, GetZoom), ZoomPageWidth);
    EXPECT_NEAR(area(Qt::white).width(), viewport().width(), 25);
    EXPECT_TRUE(chooseFromContextMenu(qbres::CommandFullPage));
    // A letter page is 8.5 by 11 inches; shown whole, its height follows the viewport and its
    // width comes from that ratio.
    EXPECT_NEAR(area(Qt::white).width(), viewport().height() * 8.5 / 11, 12);
    options.wpZoomMode = WpZoomMode::Custom;
    options.wpZoomPercent = 25;
    applyOptions();
    // 12240 twips are 8.5 inches, and a quarter of that is 3060 twips, or 204 pixels at 96 dots
    // per inch.
    EXPECT_NEAR(area(Qt::white).width(), pixels(12240 / 4), 2);
}

TEST_F(DocumentView, PrintsPagesWithTheirHeadersAndFooters)
{
    const std::string texts = amipro::marginText("hrght", "Head") + amipro::marginText("frght", "\tPage <:Pi>");
    const std::string tallRow = amipro::table(0, 1, 2, amipro::cell(0, 1, repeated("tall\n\n", 60) + "end"));
    load(amipro::file(amipro::layout(texts, 1, 0xA00) + tallRow, "First\n\n<:p<* >>\n\nOn <:P1><:A0>"));
    const std::string text = pdfText(printToPdf());
    const auto pages = split(text, '\f');
    // A form feed ends each page, so three pages split into four parts.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_THAT(std::string(pages[0]), AllOf(Not(HasSubstr("Head")), ContainsRegex("First.*Page i\n")));
    EXPECT_THAT(std::string(pages[1]), ContainsRegex("Head.*On 2.*tall.*Page ii\n"));
    EXPECT_THAT(std::string(pages[2]), ContainsRegex("Head.*tall.*end.*Page iii\n"));
    // The row is taller than a page and is divided between the second and third; the count proves
    // that no line is lost or printed twice at the cut.
    EXPECT_EQ(QString::fromStdString(text).count("tall"), 60);
}

TEST_F(DocumentView, ShowsWhatCameBeforeTheDamage)
{
    load(amipro::file("", "Good<:t3>"));
    // The first line is the general refusal and the second the reader's reason, as showProblem()
    // joins them.
    EXPECT_EQ(problem(), "This is not a valid file\nthe document is damaged");
    EXPECT_TRUE(find("Good"));
}

} // namespace
} // namespace glancer::test
