/*
 * Drives the text view through the engine with keys, mouse, commands and options, and checks the
 * result in the clipboard, the selection, the painted picture or a printed PDF. Options set before
 * open() apply to the load, while later changes need applyOptions(). Margins are set in twips and
 * the PDF is measured in points, so expected positions are the option values divided by 20.
 */
#include "display/tests/engine.h"
#include "platform/text.h"
#include "platform/ui/templates.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

namespace glancer::test {
namespace {

using namespace vapi;
using testing::HasSubstr;

// Selects with the keyboard and then copies, so it replaces both the view's selection and the
// shared clipboard.
QString copyAll(Engine& engine)
{
    QTest::keyClick(&engine.view(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(engine.send(VAPI_EDIT, Copy));
    return QGuiApplication::clipboard()->text();
}

TEST(TextView, DecodesAsTheOptionsSay)
{
    Engine engine;
    // Byte 0x01 is dropped while the filter is on and becomes a box without it. Bytes 0xEB and
    // 0x89 read as ë and ‰ at first, but as δ and ë in the OEM set. CR and LF together give one
    // line feed.
    engine.open(makeFile("letter", "Zo\xEB\x01\tand\r\n\x89"), FormatCode::Text);
    EXPECT_EQ(copyAll(engine), "Zoë\tand\n‰");
    engine.options.textFilterNonPrintable = 0;
    engine.applyOptions();
    EXPECT_EQ(copyAll(engine), "Zoë□\tand\n‰");
    engine.options.textCharSet = TextCharSet::Oem;
    engine.applyOptions();
    EXPECT_EQ(copyAll(engine), "Zoδ□\tand\në");
}

TEST(TextView, SelectsWithTheMouse)
{
    Engine engine;
    engine.open(makeFile("letter", "first line\nsecond line"), FormatCode::Text);
    // At 96 dpi the border around the text is 9.6 pixels wide, so this point lies just inside the
    // first row.
    QTest::mouseDClick(&engine.viewport(), Qt::LeftButton, {}, {16, 16});
    EXPECT_EQ(engine.selection(), "first");
    // Below the last row a click counts as the end of the text, so the selection grows from the
    // first word to there.
    QTest::mouseClick(&engine.viewport(), Qt::LeftButton, Qt::ShiftModifier, {600, 400});
    EXPECT_EQ(engine.selection(), "first line\nsecond line");
}

TEST(TextView, FindsInEitherDirectionAcrossALongText)
{
    // The second match lies across the edge of the first megabyte.
    std::string text =
        "Caf\xC9s" + std::string((1 << 20) - 7, '\n') + "caf\xE9" + std::string(3 << 20, '\n') + "CAF\xC9";
    // Five bytes and 1,048,569 line feeds come before the second match, so it starts at 1,048,574,
    // two bytes before the edge.
    Engine engine;
    engine.open(makeFile("long", text), FormatCode::Text);
    EXPECT_GT(engine.progress.size(), 1u);
    for (const char* expected : {"CafÉ", "café", "CAFÉ"}) {
        ASSERT_TRUE(engine.find("café"));
        EXPECT_EQ(engine.selection(), expected);
        // Nothing but line feeds lies between the matches, so black pixels must come from the
        // match.
        EXPECT_FALSE(areaOf(engine.picture(), Qt::black).isEmpty()) << "the match is in sight";
    }
    EXPECT_FALSE(engine.find("café"));
    // The failed search left the last match selected, and from there these searches go up. With
    // matchCase both earlier spellings are passed over; with wholeWord the middle one matches, and
    // then Cafés does not.
    EXPECT_FALSE(engine.find("CAFÉ", {.matchCase = 1}));
    EXPECT_TRUE(engine.find("café", {.wholeWord = 1}));
    EXPECT_FALSE(engine.find("café", {.wholeWord = 1}));
}

TEST(TextView, ShowsAndPrintsPagesWithTheOptionsMarginsFontAndOrientation)
{
    Engine engine;
    engine.options.textMarginLeft = 2880;
    engine.options.textFontSize = 36;
    engine.options.textOrientation = PageOrientation::Landscape;
    engine.open(makeFile("letter", "HH one\ftwo\fthree"), FormatCode::Text);
    ASSERT_TRUE(engine.send(VAPI_VIEW, SetTextMode, 1));
    EXPECT_EQ(engine.pageCounter, std::pair(1, 3));
    QTest::keyClick(&engine.view(), Qt::Key_End);
    EXPECT_EQ(engine.pageCounter, std::pair(3, 3));

    const Path pdf = engine.printToPdf();
    EXPECT_THAT(pdfText(pdf), HasSubstr("HH one\n\ftwo\n\fthree"));
    const QImage page = pdfPage(pdf);
    EXPECT_GT(page.width(), page.height());
    // 2880 twips are 144 points.
    EXPECT_NEAR(areaOf(page, Qt::black).left(), 144, 5);
    EXPECT_NEAR(areaOf(page, Qt::black).height(), 24, 4);
}

TEST(TextView, PrintsWithinTheOptionsMarginsInTheOptionsFace)
{
    Engine engine;
    engine.options.textMarginLeft = 1440;
    engine.options.textMarginTop = 2880;
    engine.options.textMarginRight = 4320;
    engine.options.textMarginBottom = 4320;
    engine.options.textFontSize = 36;
    copyText(engine.options.textFaceName, "DejaVu Sans Mono");
    std::string words;
    // Enough words to fill the first page, so that the ink comes close to the right and bottom
    // margins.
    for (int word = 0; word < 200; ++word)
        words += "HH ";
    engine.open(makeFile("letter", words), FormatCode::Text);

    const Path pdf = engine.printToPdf();
    EXPECT_THAT(run({"pdffonts", pdf}).output, HasSubstr("DejaVuSansMono"));
    const QRect ink = areaOf(pdfPage(pdf), Qt::black);
    // In points the margins are 72, 144, 216 and 216 on a page of 595 by 842. Rows break after a
    // blank, so the ink may fall short on the right by nearly one word, about 65 points for three
    // characters of this size, and at the bottom by about one row.
    EXPECT_NEAR(ink.left(), 72, 4);
    EXPECT_TRUE(ink.top() >= 144 && ink.top() < 160) << ink.top();
    EXPECT_TRUE(ink.right() <= 595 - 216 && ink.right() > 595 - 216 - 70) << ink.right();
    EXPECT_TRUE(ink.bottom() <= 842 - 216 && ink.bottom() > 842 - 216 - 50) << ink.bottom();
}

TEST(TextView, StopsPrintingWhenCancelled)
{
    Engine engine;
    // Each form feed is a row that ends its page, which makes 100 pages.
    engine.open(makeFile("letter", std::string(100, '\f')), FormatCode::Text);
    ASSERT_TRUE(engine.send(VAPI_VIEW, SetTextMode, 1));
    QString status;
    // The handlers follow the order in which the windows open: first the print dialog, then the
    // progress window. The cast to a reference throws if some other window comes first.
    const ModalScript user({[](QWidget& window) {
                                auto& dialog = dynamic_cast<QPrintDialog&>(window);
                                dialog.printer()->setOutputFileName("printed.pdf");
                                dialog.done(QDialog::Accepted);
                            },
                            [&](QWidget& progress) {
                                status = progress.findChild<QLabel*>()->text();
                                click(progress, ui::IDCANCEL);
                            }});
    ASSERT_TRUE(engine.send(VAPI_PRINT, Print));
    EXPECT_THAT(status.toStdString(), testing::StartsWith("Printing page "));
    EXPECT_FALSE(exists(Path("printed.pdf"))) << "a file of the first pages would pass for the whole printout";
}

} // namespace
} // namespace glancer::test
