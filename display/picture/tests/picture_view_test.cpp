/*
 * Drives the picture and fax views through an Engine: a test makes a file, opens it, sends
 * messages or changes options, and then measures where a plain colour lies in what was painted,
 * copied or printed. Expected sizes follow from the resolution of the made files, so a size in
 * inches can be checked on the screen and in points on a PDF page. The tests under ScarceMemory
 * limit the memory for a scope and expect either a picture or a clear message; they are skipped
 * where such a limit is impossible. What a test does before that scope, such as opening a file or
 * turning it, still has plenty of memory.
 */
#include "codec/byte_writer.h"
#include "display/tests/engine.h"
#include "include/qbres.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QThreadPool>

namespace glancer::test {
namespace {

using namespace vapi;

/// 192 x 96, which is two inches by one: red on the left, blue on the right.
Path flag(const char* format)
{
    QImage image(192, 96, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The temporary painter ends with this statement, so the image is finished before it is saved.
    QPainter(&image).fillRect(0, 0, 96, 96, Qt::red);
    // The file name has no suffix, so the format argument alone picks the encoder; quality 100
    // keeps JPEG losses small.
    EXPECT_TRUE(image.save("flag", format, 100));
    return "flag";
}

// The red half of the flag is a square, so width and height should agree at whatever zoom keeps
// the proportions.
QSize redSize(Engine& engine)
{
    return areaOf(engine.picture(), Qt::red).size();
}

MATCHER_P2(IsAbout, width, height, "")
{
    *result_listener << arg.width() << " x " << arg.height();
    // Three dots of slack either way allow for rounding and for blended edges.
    return std::abs(arg.width() - width) <= 3 && std::abs(arg.height() - height) <= 3;
}

TEST(PictureView, Zooms)
{
    for (const auto& [name, format] : {std::pair{"bmp", FormatCode::Bmp}, {"jpeg", FormatCode::Jpeg}}) {
        Engine engine({1000, 220});
        engine.open(flag(name), format);
        EXPECT_THAT(redSize(engine), IsAbout(96, 96));
        engine.send(VAPI_VIEW, SetZoom, ZoomWholePage);
        // The window's height is the limit: 220 / 96 is about 2.3, while 1000 / 192 is about 5.2.
        // A red square of 200 leaves 20 rows free.
        EXPECT_THAT(redSize(engine), IsAbout(200, 200));
        // This step is 50 percent, so 96 dots become 48. GetZoom has no value for such a
        // percentage and reports ZoomCustom.
        engine.chooseFromContextMenu(qbres::CommandFirstZoomStep + 4);
        EXPECT_THAT(redSize(engine), IsAbout(48, 48));
        EXPECT_EQ(engine.ask(VAPI_VIEW, GetZoom), ZoomCustom);

        // Applying options replaces the zoom chosen from the menu: the red is 25 percent of 96
        // dots, not of the 48 shown before.
        engine.options.rasterDisplayMode = ScaleMode::Custom;
        engine.options.rasterDisplayPercent = 25;
        engine.applyOptions();
        EXPECT_THAT(redSize(engine), IsAbout(24, 24));
    }
}

TEST(PictureView, AsksForACustomZoomUntilItIsInRange)
{
    Engine engine;
    engine.open(flag("bmp"), FormatCode::Bmp);
    // The complaint about 401 comes up while the first step is still inside its click, so the
    // second step answers it before the loop goes on to enter 150, which is in range and gives 96
    // * 1.5 = 144.
    const ModalScript script({[](QWidget& dialog) {
                                  for (const char* percent : {"401", "150"}) {
                                      dialog.findChild<QLineEdit*>()->setText(percent);
                                      click(dialog, 1);
                                  }
                              },
                              answerMessage("between 10 and 400")});
    EXPECT_TRUE(engine.send(VAPI_VIEW, SetZoom, ZoomCustom));
    EXPECT_THAT(redSize(engine), IsAbout(144, 144));
}

TEST(PictureView, RotatesClockwiseAndCopiesWhatItShows)
{
    Engine engine;
    engine.open(flag("bmp"), FormatCode::Bmp);
    ASSERT_TRUE(engine.send(VAPI_VIEW, SetAngle, 90) && engine.send(VAPI_EDIT, Copy));
    // CanRotate is answered with the current angle and not with a yes or no.
    EXPECT_EQ(engine.ask(VAPI_VIEW, CanRotate), 90);
    // A clockwise quarter turn brings the left side to the top, so red ends above blue. The copy
    // is 96 x 192 in the picture's own dots, with blue in its lower half.
    EXPECT_LT(areaOf(engine.picture(), Qt::red).bottom(), areaOf(engine.picture(), Qt::blue).top());
    EXPECT_EQ(areaOf(QGuiApplication::clipboard()->image(), Qt::blue), QRect(0, 96, 96, 96));
}

TEST(PictureView, PrintsAtTheOptionsSizeAndPlace)
{
    Engine engine;
    engine.open(flag("bmp"), FormatCode::Bmp);
    const QRect centred = areaOf(pdfPage(engine.printToPdf()), Qt::red);
    // One inch of red is 72 points. The flag is centred, so its red half ends at the middle of an
    // A4 page 595 points wide.
    EXPECT_THAT(centred, IsAbout(72, 72));
    EXPECT_NEAR(centred.right(), 595 / 2.0, 2);

    engine.options.rasterPrintMode = PrintMode::Custom;
    engine.options.rasterPrintPercent = 200;
    engine.options.rasterHAlign = PageAlignment::Near;
    engine.options.rasterVAlign = PageAlignment::Far;
    engine.applyOptions();
    // At 200 percent the red inch takes 144 points. Near and Far put the flag in the lower left
    // corner, inside a margin of at least 18 points: on a page 842 points high the bottom edge can
    // reach about 824.
    const QRect corner = areaOf(pdfPage(engine.printToPdf()), Qt::red);
    EXPECT_THAT(corner, IsAbout(144, 144));
    EXPECT_TRUE(corner.left() < 30 && corner.bottom() > 810);
}

TEST(PictureView, ShowsWhatThereIsOfADamagedPicture)
{
    const std::string whole = textOf(flag("bmp"));
    Engine engine;
    // The rows of a BMP run from the bottom up, so the lower half survives. Of 54 + 96 * 576 =
    // 55350 bytes, 27675 are kept, which hold 47 whole rows; the matcher's slack covers the
    // difference from 48. The view must report the problem and still show those rows.
    engine.open(makeFile("cut", whole.substr(0, whole.size() / 2)), FormatCode::Bmp);
    EXPECT_EQ(engine.problem(), "This is not a valid file\nthe data ends early");
    EXPECT_THAT(redSize(engine), IsAbout(96, 48));
}

TEST(PictureView, SaysWhyItShowsNothing)
{
    // Converts a strip TIFF into one with 16 x 16 tiles, a valid file of a kind the reader
    // refuses. The message has to carry the reader's own reason.
    ASSERT_EQ(shell("ppmmake red 32 32 | pnmtotiff >strips.tif && tiffcp -t -w 16 -l 16 strips.tif tiles.tif").exitCode,
              0);
    Engine engine;
    engine.open("tiles.tif", FormatCode::Tiff, DocumentClass::RasterImage);
    EXPECT_EQ(engine.problem(), "This is not a valid file\ntiles are not supported");
}

TEST(PictureView, APictureTooLargeForTheMemoryLeftIsNoInvalidFile)
{
    if (!ScarceMemory::isPossible())
        GTEST_SKIP();
    Engine engine;
    {
        // Only the opening runs short of memory; the message is read once the limit is lifted.
        const ScarceMemory scarce(256 << 20);
        engine.open(makeFile("large", largestBitmap()), FormatCode::Bmp);
    }
    EXPECT_EQ(engine.problem(), "Out of Memory");
}

/// A 24-bit BMP of that size whose rows all read as black, made without writing them.
Path blackBitmap(int side)
{
    // Rows of a BMP are padded to four bytes, which is not done here, so the side must be a
    // multiple of 4. The product is formed in int, which holds it up to a side of 26754.
    const uint32_t pixelBytes = 3 * side * side;
    ByteWriter out;
    // The pixels start at byte 54, after a file header of 14 bytes and an info header of 40.
    out.text("BM").u32(54 + pixelBytes).u32(0).u32(54);
    out.u32(40).u32(side).u32(side).u16(1).u16(24).u32(0).u32(pixelBytes).u32(2835).u32(2835).u32(0).u32(0);
    Path file = makeFile("black", out.data());
    // Growing the file fills it with zero bytes, which are black pixels.
    std::filesystem::resize_file(file, 54 + pixelBytes);
    return file;
}

TEST(PictureView, TakesAPictureOnlyWithRoomLeftForTheRest)
{
    if (!ScarceMemory::isPossible())
        GTEST_SKIP();
    constexpr int side = 4000;                             // 48 MB
    Engine({100, 100}).open(flag("bmp"), FormatCode::Bmp); // with threads to paint it, once they have started
    Engine engine;
    {
        // The pixels alone would fit into 64 MB, but too little would remain for painting and the
        // rest, so the picture must be refused when it is opened and not fail later.
        const ScarceMemory scarce(64 << 20);
        engine.open(blackBitmap(side), FormatCode::Bmp);
    }
    EXPECT_EQ(engine.problem(), "Out of Memory");
}

TEST(PictureView, ShowsALargePictureWhereMemoryIsShortForAReducedCopy)
{
    if (!ScarceMemory::isPossible())
        GTEST_SKIP();
    Engine engine({600, 600});
    const ScarceMemory scarce(300 << 20);
    engine.open(blackBitmap(6000), FormatCode::Bmp); // 108 MB, and 144 MB in the colours that Qt reduces
    engine.send(VAPI_VIEW, SetZoom, ZoomWholePage);
    EXPECT_EQ(engine.problem(), "");
    // Failing to make the reduced copy must not count as a problem with the file: the black square
    // still has to fill most of the 600 x 600 window.
    const QSize black = areaOf(engine.picture(), Qt::black).size();
    EXPECT_TRUE(black.width() > 500 && black.width() == black.height()) << black.width() << " x " << black.height();
}

TEST(PictureView, PaintsOnceNoMoreThreadsCanStart)
{
    if (!ScarceMemory::isPossible())
        GTEST_SKIP();
    Engine({100, 100}).open(flag("bmp"), FormatCode::Bmp);
    QImage image(2000, 1000, QImage::Format_RGB888);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, 1000, 1000, Qt::red);
    ASSERT_TRUE(image.save("large", "bmp"));

    // With stacks of 3 GB under a limit of 512 MB, a new pool thread cannot start, so painting has
    // to manage without one. The literal is unsigned because 3 << 30 does not fit an int.
    QThreadPool::globalInstance()->setStackSize(3u << 30);
    const ScarceMemory scarce(512 << 20);
    Engine engine({1000, 600});
    engine.open("large", FormatCode::Bmp);
    EXPECT_EQ(engine.problem(), "");
    engine.send(VAPI_VIEW, SetZoom, ZoomWholePage);
    const QSize red = redSize(engine);
    // The width is the limit here: 2000 dots in a window of 1000 halve the picture at best, so the
    // red half stays below 500.
    EXPECT_TRUE(red.width() > 400 && red.width() < 500) << red.width();
    EXPECT_EQ(red.width(), red.height());
}

TEST(PictureView, SaysSoWhenMemoryCannotHoldWhatItCopiesOrPrints)
{
    if (!ScarceMemory::isPossible())
        GTEST_SKIP();
    Engine engine;
    engine.open(blackBitmap(6000), FormatCode::Bmp); // 108 MB, which turned on its side is a copy
    // The turn is made before memory is limited, so that the failures below belong to copying and
    // printing alone.
    ASSERT_TRUE(engine.send(VAPI_VIEW, SetAngle, 90));
    const Path pdf = std::filesystem::absolute("printed.pdf");
    // The steps follow the order of the two requests: the message about the copy, the print
    // dialog, then the message about the printout.
    const ModalScript script({answerMessage("Out of Memory"),
                              [&](QWidget& window) {
                                  auto& dialog = dynamic_cast<QPrintDialog&>(window);
                                  // Printing to a file gives discard() a name to remove when the
                                  // page cannot be made, which the last check relies on.
                                  dialog.printer()->setOutputFileName(pdf.c_str());
                                  dialog.done(QDialog::Accepted);
                              },
                              answerMessage("Out of Memory")},
                             "dialog15");
    const ScarceMemory scarce(64 << 20);
    EXPECT_FALSE(engine.send(VAPI_EDIT, Copy));
    EXPECT_FALSE(engine.send(VAPI_PRINT, Print));
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "a printout without its picture";
}

TEST(PictureView, PaintsWithTheThreadsThatCouldStartWhileMemoryWasShort)
{
    if (!ScarceMemory::isPossible())
        GTEST_SKIP();
    const Path picture = flag("bmp");
    // The limit is set before the engine exists, so pool threads that its painting still needs
    // must start under it. The flag is saved earlier, with memory to spare.
    const ScarceMemory scarce(96 << 20);
    Engine engine({1000, 700}); // Qt fills an area this large in many threads at once
    engine.open(picture, FormatCode::Bmp);
    engine.send(VAPI_VIEW, SetZoom, ZoomWholePage);
    // Two squares of 480 side by side take 960 of the window's 1000 dots.
    EXPECT_THAT(redSize(engine), IsAbout(480, 480));
}

/// Three pages of 400 x 200 dots at 200 x 100 dots an inch. Page n has a black bar n half inches long, one inch high.
Path threePageFax()
{
    for (const int page : {1, 2, 3}) {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).fillRect(0, 0, 100 * page, 100, Qt::black);
        image.save(QString("%1.pbm").arg(page));
    }
    // The three images in one stream become three pages. The unequal resolutions make the dots
    // twice as high as wide, which the aspect tests need.
    EXPECT_EQ(shell("cat 1.pbm 2.pbm 3.pbm | pnmtotiff -g4 -xresolution 200 -yresolution 100 >fax").exitCode, 0);
    return "fax";
}

TEST(FaxView, TurnsPagesAtTheirTrueAspect)
{
    Engine engine({400, 220});
    engine.options.faxScaleMode = ScaleMode::OriginalSize;
    engine.open(threePageFax(), FormatCode::Tiff, DocumentClass::Fax);
    const int inch = engine.logicalDpiX();
    // Searches only the top left corner, so that nothing dark elsewhere in the window is measured
    // with the bar.
    const auto bar = [&] { return areaOf(engine.picture().copy(0, 0, 300, 150), Qt::black); };
    EXPECT_EQ(engine.pageCounter, std::pair(1, 3));
    EXPECT_THAT(bar(), IsAbout(inch / 2, inch));

    ASSERT_TRUE(engine.can(VAPI_SHEET, CanChangeSheet) && engine.send(VAPI_SHEET, NextSheet));
    EXPECT_EQ(engine.pageCounter, std::pair(2, 3));
    // The second page's bar is 200 dots at 200 an inch, hence one inch square.
    EXPECT_THAT(bar(), IsAbout(inch, inch));
    ASSERT_TRUE(engine.chooseFromContextMenu(qbres::CommandAspectByScanlines));
    QTest::keyClick(&engine.view(), Qt::Key_Home);
    // Counted by scanlines, the bar's 100 rows take as much room as 100 columns, half an inch. The
    // whole page is then one inch high, so the crop ends where the page does.
    EXPECT_THAT(areaOf(engine.picture().copy(0, 0, 300, inch), Qt::black), IsAbout(inch / 2, inch / 2));
    QTest::keyClick(&engine.view(), Qt::Key_End);
    EXPECT_EQ(engine.pageCounter, std::pair(3, 3));
}

TEST(FaxView, InvertsCopiesAndPrintsEveryPage)
{
    Engine engine({220, 220});
    engine.open(threePageFax(), FormatCode::Tiff, DocumentClass::Fax);
    // The third page's bar is 300 dots long, or 1.5 inches: 108 points. It is printed although the
    // view stands at the first page.
    EXPECT_THAT(areaOf(pdfPage(engine.printToPdf(), 3), Qt::black), IsAbout(108, 72));

    ASSERT_TRUE(engine.send(VAPI_VIEW, ToggleInversion) && engine.send(VAPI_EDIT, Copy));
    EXPECT_TRUE(engine.can(VAPI_VIEW, IsInverted));
    // The first dot lies in the bar and the second on the paper beside it, so inversion swaps
    // their colours.
    EXPECT_EQ(engine.picture().pixelColor(20, 20), Qt::white);
    EXPECT_EQ(engine.picture().pixelColor(150, 20), Qt::black);
    // The copy is inverted too, and has the true aspect: 100 rows at 100 an inch become 200 to
    // match the 200 columns an inch.
    EXPECT_THAT(areaOf(QGuiApplication::clipboard()->image(), Qt::white), IsAbout(100, 200));
}

TEST(FaxView, ReducesThinStrokesToGrey)
{
    // Four inches square, with a black line down every fourth column.
    QImage image(800, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < image.width(); x += 4)
        QPainter(&image).fillRect(x, 0, 1, image.height(), Qt::black);
    image.save("lines.pbm");
    ASSERT_EQ(shell("pnmtotiff -g4 -xresolution 200 -yresolution 200 lines.pbm >fax").exitCode, 0);

    Engine engine({300, 300});
    engine.options.faxScaleMode = ScaleMode::Custom;
    engine.options.faxScalePercent = 25;
    engine.open("fax", FormatCode::Tiff, DocumentClass::Fax);
    const int shown = engine.logicalDpiX();
    // A quarter of the columns are black, so an even average is 255 * 3 / 4 = 191. Picking single
    // columns would leave pure black and white instead. Four inches at 25 percent make one inch.
    EXPECT_THAT(areaOf(engine.picture(), QColor(191, 191, 191)), IsAbout(shown, shown));
}

TEST(FaxView, RotatesAndPrintsAtTheOptionsSizeAndPlace)
{
    Engine engine;
    engine.options.faxPrintMode = PrintMode::Custom;
    engine.options.faxPrintPercent = 50;
    engine.options.faxHAlign = PageAlignment::Far;
    engine.options.faxVAlign = PageAlignment::Near;
    engine.open(threePageFax(), FormatCode::Tiff, DocumentClass::Fax);
    ASSERT_TRUE(engine.send(VAPI_VIEW, SetAngle, 270));
    EXPECT_EQ(engine.ask(VAPI_VIEW, GetAngle), 270);

    // The page is two inches wide and two high; on its side, the first page's bar stands at its lower left.
    const QRect bar = areaOf(pdfPage(engine.printToPdf()), Qt::black);
    // At 50 percent the turned bar, one inch by a half, prints as 36 x 18 points.
    EXPECT_THAT(bar, IsAbout(36, 18));
    // The page itself prints 72 points square. Far sets its right edge 18 points from the paper's
    // edge, and Near its top 18 points down, so the bar at its lower left starts at 505 and ends
    // at 90.
    EXPECT_NEAR(bar.left(), 595 - 18 - 72, 3);
    EXPECT_NEAR(bar.bottom(), 18 + 72, 3);
}

} // namespace
} // namespace glancer::test
