/*
 * Opens files in an engine window and checks what it reports and offers: its problem text, the
 * commands it allows, its progress and its dialogs. Some tests use the helper's open(); those that
 * need a load still under way, or a separate source path, fill in an OpenRequest and send it
 * themselves. The latter run the event loop through QTest until the state they expect is reached.
 * Progress has to end with 100 whether the load completes or is cancelled.
 */
#include "display/tests/engine.h"
#include "include/qbres.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/templates.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <thread>

namespace glancer::test {
namespace {

using namespace vapi;

TEST(EngineWindow, SaysSoWhenItCannotShowAFileAndOffersOnlyLaunch)
{
    // The 14 bytes of junk.bmp fill a bitmap's file header and leave nothing for the image header
    // that has to follow. No file is made for the second path, so bad content and a failed open
    // are both covered.
    const std::pair<Path, QString> files[] = {
        {makeFile("junk.bmp", "BM and no more"), "the data ends early"},
        {"missing", "the file cannot be opened"},
    };
    for (const auto& [file, reason] : files) {
        Engine engine;
        engine.open(file, FormatCode::Bmp);
        EXPECT_EQ(engine.problem(), "This is not a valid file\n" + reason);
        EXPECT_TRUE(engine.can(VAPI_LAUNCH, CanLaunch));
        EXPECT_FALSE(engine.can(VAPI_LAUNCH, CanRunPresentation) || engine.can(VAPI_PRINT, CanPrint)
                     || engine.can(VAPI_EDIT, CanCopy) || engine.can(VAPI_VIEW, CanZoom));
        // Finding "BM" fails although the file begins with it, since the rejected bytes are not
        // shown as text here.
        EXPECT_FALSE(engine.send(VAPI_VIEW, SetAngle, 90) || engine.send(VAPI_SHEET, NextSheet) || engine.find("BM"));
    }
}

TEST(EngineWindow, ShowsAnyFileAsText)
{
    Engine engine;
    // The last argument makes the same broken bitmap open as text in spite of its format code.
    engine.open(makeFile("junk.bmp", "BM and no more"), {.formatCode = FormatCode::Bmp}, true);
    EXPECT_TRUE(engine.find("no more"));
}

TEST(EngineWindow, HandsTheViewersCommandsToTheViewer)
{
    Engine engine;
    engine.open(makeFile("letter", "text"), FormatCode::Text);
    EXPECT_FALSE(engine.chooseFromContextMenu(qbres::CommandCopy)) << "nothing is selected";
    EXPECT_FALSE(engine.chooseFromContextMenu(qbres::CommandPageWidth));
    EXPECT_TRUE(engine.chooseFromContextMenu(qbres::CommandProperties));
    // The exact list also proves that the two refused commands were not passed on.
    EXPECT_THAT(engine.commands, testing::ElementsAre(qbres::CommandProperties));
}

TEST(EngineWindow, OffersToStopALoadThatTakesLong)
{
    // TextView reads this in ten slices of 2 MiB and an eleventh for the last seven bytes, so the
    // closing words can be found only if the load ran to its end.
    const Path file = makeFile("long", std::string(20 << 20, '\n') + "the end");
    // The request points at this record and at the path's characters, so both have to outlive it.
    const DetectionRecord detection{.formatCode = FormatCode::Text};
    for (const bool cancel : {false, true}) {
        Engine engine;
        OpenRequest request{.path = file.c_str(), .detection = &detection};
        engine.send(VAPI_DOCUMENT, Open, &request);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        // Looked up afresh on each call, because the dialog goes away when the load ends and a
        // kept pointer could dangle.
        const auto dialog = [&] { return engine.findChild<QDialog*>("dialog12"); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->isVisible(); }));
        EXPECT_FALSE(dialog()->isModal()) << "what has been loaded can be read meanwhile";
        if (cancel)
            click(*dialog(), ui::IDCANCEL);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !dialog() && !engine.progress.empty() && engine.progress.back() == 100; }));
        // Cancelling must not report completion a second time.
        EXPECT_EQ(std::ranges::count(engine.progress, 100), 1);
        EXPECT_EQ(engine.problem(), cancel ? "Only the part that was read before you cancelled is shown." : "");
        EXPECT_EQ(engine.find("the end"), !cancel);
    }
}

TEST(EngineWindow, KeepsAMenuOpenThroughALongLoadAndOffersToStopItOnceTheMenuCloses)
{
    const Path file = makeFile("long", std::string(20 << 20, '\n') + "the end");
    const DetectionRecord detection{.formatCode = FormatCode::Text};
    Engine engine;
    engine.show();
    OpenRequest request{.path = file.c_str(), .detection = &detection};
    engine.send(VAPI_DOCUMENT, Open, &request);
    QMenu menu;
    menu.addAction("Exit");
    // popup() returns at once, unlike exec(), so the test goes on while the menu is open.
    menu.popup(engine.mapToGlobal(QPoint()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Runs the event loop, so that an offer that is due has its chance to appear and disturb the
    // menu.
    QTest::qWait(100);
    const auto dialog = [&] { return engine.findChild<QDialog*>("dialog12"); };
    ASSERT_LT(engine.progress.back(), 100) << "the file loads too fast to show it";
    EXPECT_TRUE(menu.isVisible()) << "the offer to stop the load closed the menu";
    menu.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->isVisible(); }));
    click(*dialog(), ui::IDCANCEL);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog() && engine.progress.back() == 100; }));
    EXPECT_FALSE(engine.find("the end"));
}

TEST(EngineWindow, LaunchesTheFileThatThePersonOpened)
{
    Engine engine;
    const Path original = std::filesystem::absolute(makeFile("letter.txt", "text"));
    const Path converted = makeFile("converted", "text");
    const DetectionRecord detection{.formatCode = FormatCode::Text};
    OpenRequest request{.path = converted.c_str(), .detection = &detection, .sourcePath = original.c_str()};
    engine.send(VAPI_DOCUMENT, Open, &request);
    QStringList shown;
    // The script has to be in place before Launch is sent, as the collected texts are checked
    // straight after.
    const ModalScript user({[&](QWidget& dialog) {
        shown << dialog.windowTitle();
        for (const auto* label : dialog.findChildren<QLabel*>())
            shown << label->text();
        dialog.close();
    }});
    ASSERT_TRUE(engine.can(VAPI_LAUNCH, CanLaunch));
    engine.send(VAPI_LAUNCH, Launch);
    // A long path is shortened to its start and the file's name.
    const QString path = ui::toQt(original.native());
    // For /tmp/a/letter.txt the short form accepted here is /tm.../letter.txt.
    EXPECT_TRUE(shown.contains("Glancer - Launch Manager")
                && (shown.contains(path) || shown.contains(path.left(3) + ".../letter.txt")))
        << shown.join('|').toStdString();
}

} // namespace
} // namespace glancer::test
