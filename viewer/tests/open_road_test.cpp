/*
 * Follows files from the command line or a drop to an open document, a dialog or a refusal. A test
 * scripts the expected dialogs in a ModalScript, opens files through the Viewer fixture, then
 * checks frames, captions, the disk and the calls noted by the doubles. The order of the scripted
 * answers has to match the order in which the files raise their dialogs. /D marks a file as
 * temporary, so many checks ask whether it is gone at the right moment.
 */
#include "tests/support/registry_keys.h"
#include "viewer/tests/fixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

namespace glancer::test {
namespace {

// The detector is expected to find no format in these bytes and to report them as Unknown.
const Bytes noise = fromHex("f1 00 93 07 00 00 e2 81 01 00 00 9a fe 02 00 00 03 c8 00 00");

/// Expects the no-viewer dialog with this text and these buttons disabled, and presses one.
ModalScript::Step answerNoViewer(const std::string& text, int button, const std::vector<int>& disabled = {})
{
    // Captures by value, because the step runs long after the arguments of this function are gone.
    return [=](QWidget& dialog) {
        EXPECT_THAT(dialog.findChild<QLabel*>(QString::number(NoViewerText))->text().toStdString(),
                    testing::HasSubstr(text));
        // Checks both directions: a listed button has to be disabled and an unlisted one enabled.
        // The object name of a button is its number.
        for (const QPushButton* each : dialog.findChildren<QPushButton*>())
            EXPECT_EQ(each->isEnabled(), !std::ranges::count(disabled, each->objectName().toInt()));
        click(dialog, button);
    };
}

TEST_F(Viewer, EveryShippedViewerHasItsMenuIconAndButtons)
{
    start();
    // An empty script, as no dialog is expected from here on.
    const ModalScript noMessages({});
    for (const std::string& key : registry::subkeys(registry::suiteKey("VAPI")))
        EXPECT_TRUE(ReadRegString("Icon", ViewerSpec::read(key)->viewerName)) << key;
    for (const std::string& name : registry::subkeys(registry::suiteKey("Icon"))) {
        const CGLDocTemplate viewer(name);
        EXPECT_FALSE(viewer.icon.pixmap(16).isNull()) << name;
        EXPECT_TRUE(ReadRegString("Tab", name)) << name;
        auto buttons = viewer.toolbar.commands;
        // Separators have no picture. Once they are out, command i belongs to picture i, which the
        // size check and the loop below rely on.
        std::erase(buttons, ToolbarSpec::separator);
        ASSERT_EQ(std::ssize(buttons), viewer.toolbar.pictures.size()) << name;
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_FALSE(viewer.toolbar.pictures[i].pixmap(24).isNull()) << buttons[i];
            EXPECT_NE(resources().text(buttons[i]), "") << buttons[i];
        }
    }
}

TEST_F(Viewer, ABrokenInstallationIsReportedWithItsTag)
{
    makeFile("letter", letter);
    const struct {
        const char *section, *name, *tag;
        CGLApp::Start start;
    } cases[] = {
        {"GENERAL", "SERVER", "GL-012 occurred.\nThis MAY be due to a corrupt", CGLApp::Start::Failed},
        {"FrameMenu", "DEFAULT", "GL-017", CGLApp::Start::Failed},
        {"ToolBar", "DEFAULT", "GL-009", CGLApp::Start::Failed},
        {"Options", "Fax", "GL-057", CGLApp::Start::Failed},
        {"FrameMenu", "Text", "GL-024", CGLApp::Start::Running},
        {"Icon", "Text", "GL-025", CGLApp::Start::Running},
        {"ToolBar", "Text", "GL-044", CGLApp::Start::Running},
    };
    for (const auto& each : cases) {
        const std::string value = *ReadRegString(each.section, each.name);
        // One value is taken away for each case and put back at its end, so a case sees a single
        // defect. The first four stop the start; with the last three the application keeps
        // running.
        registry::remove(registry::suiteKey(each.section, each.name));
        const ModalScript user({answerMessage(each.tag)});
        EXPECT_EQ(start({"letter"}), each.start) << each.tag;
        setRegistry(each.section, each.name, value);
    }
    // Looks at the application left by the last case, the one without the Text tool bar.
    EXPECT_EQ(frames().size(), 1u) << "a document opens without its tool bar";

    // A complete entry reads like "Text 2 convert.dll 1". The first one here ends after the
    // viewer's name, the second lacks only the converter's number.
    for (const auto& [spec, tag] : {std::pair("Text", "GL-051"), {"Text 2 convert.dll", "GL-023"}}) {
        setRegistry("VAPI", "2", spec);
        const ModalScript user({answerMessage(tag)});
        open({"letter"});
    }
}

TEST_F(Viewer, SixDocumentsLoadAtOnceAndTenStayOpen)
{
    start();
    // With 60 percent still to come a new document stops at 40, so the first six all count as
    // loading and the seventh is refused.
    setAnswer("percent to come", 60);
    const ModalScript user({answerMessage("too many files at once"), answerMessage("Only 10 files")});
    openLetters(1, 6);
    open({"/D", makeFile("seventh", letter)});
    EXPECT_EQ(frames().size(), 6u);
    // Refused or not, a file opened with /D is deleted.
    EXPECT_FALSE(isRegularFile("seventh"));

    // Only the first document finishes. It loses the percentage in its title, while its neighbour
    // keeps the 40.
    engine(frames()[0]).notify(VAPIN_PROGRESS, vapi::PercentLoaded, 100);
    EXPECT_EQ(frames()[0]->windowTitle(), "LETTER1");
    EXPECT_EQ(frames()[1]->windowTitle(), "LETTER2 (40%)");
    // From here on documents load completely at once, so the limit on loading no longer gets in
    // the way and the limit of ten open files is the one that is met.
    setAnswer("percent to come", 0);
    openLetters(7, 10);
    open({"/D", makeFile("eleventh", letter)});
    EXPECT_FALSE(isRegularFile("eleventh"));

    // Closing one makes room for exactly one more: 10 - 1 + 1 is 10 again.
    app->OnCommand(CommandClose);
    openLetters(12, 12);
    EXPECT_EQ(frames().size(), 10u);
}

TEST_F(Viewer, AnOpenFileIsOnlyActivatedAndATemporaryOneGoesWithItsDocument)
{
    makeFile("kept", letter);
    makeFile("sub/temporary", letter);
    start({"/D", "sub/temporary"});
    open({"kept"});
    // Another spelling of the same path. It has to be recognised as the open file, so there are
    // still two frames, and the temporary document comes back to the front of "kept".
    open({"/D", "sub/../sub/temporary"});
    EXPECT_EQ(frames().size(), 2u);
    EXPECT_EQ(window().windowTitle(), "Glancer - TEMPORARY");
    // The second /D must not delete the file while the first document still shows it.
    EXPECT_TRUE(isRegularFile("sub/temporary"));

    choose(CommandCloseAll);
    EXPECT_THAT(filesIn("sub"), IsEmpty());
    // The temporary file is left out of the recent files, as it no longer exists.
    EXPECT_THAT(app->recentFiles().files(), ElementsAre(directory / "kept"));
    EXPECT_EQ(window().windowTitle(), "Glancer");

    // Two opens follow but only one message is scripted.
    const ModalScript user({answerMessage("missing cannot be found")});
    open({"missing"});
    open({"/V", "missing"});
}

TEST_F(Viewer, DroppedFilesOpenInOrder)
{
    start();
    QMimeData data;
    // The names are not in alphabetical order, so a sorted list would end with the wrong title
    // below. The semicolon and the blanks must not split a name.
    for (const char* name : {"b; one", "a two"})
        data.setUrls(data.urls() << QUrl::fromLocalFile(makeFile(name, letter).c_str()));
    // Shift asks for a move, but the window has to settle on a copy: after a move the source of
    // the drag could remove the files.
    QDragEnterEvent enter({9, 9}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QDropEvent drop({9, 9}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&window(), &enter);
    QCoreApplication::sendEvent(&window(), &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    // The documents may open after the drop event has returned, so the event loop has to run
    // before they are counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames().size() == 2; }));
    EXPECT_EQ(window().windowTitle(), "Glancer - A TWO");
}

TEST_F(Viewer, AFileWithoutAViewerIsOfferedOtherWays)
{
    makeFile("print.ps", postScript);
    makeFile("locked.sam", "[encrypt]\r\n\t1234\r\n");
    Bytes program = fromHex("4d 5a 40 00 01 00 00 00 02 00 00 00 ff ff");
    program.resize(64);
    start();
    // The first two answers and GL-021 belong to the two print.ps, the next two to locked.sam and
    // the program, then comes the noise, and the last waits for the print.ps opened at the end.
    const ModalScript user({
        answerNoViewer("print.ps (file format is Postscript)", NoViewerSaveButton),
        answerNoViewer("Postscript", NoViewerLaunchButton),
        answerMessage("GL-021"),
        answerNoViewer("password protected", ui::IDCANCEL, {NoViewerTextButton}),
        answerNoViewer("DOS/Windows Program", ui::IDCANCEL, {NoViewerLaunchButton}),
        answerNoViewer("(file format is Unknown)", ui::IDCANCEL),
        answerNoViewer("Postscript", NoViewerTextButton),
    });
    open({"print.ps", "print.ps", "locked.sam", makeFile("program", program)});
    EXPECT_THAT(takeCalls(), ElementsAre("save existing 61", "launch print.ps 61"));
    open({"/D", makeFile("noise", noise)});
    // Cancelling the dialog does not spare a file opened with /D.
    EXPECT_FALSE(isRegularFile("noise"));
    EXPECT_THAT(frames(), IsEmpty());

    open({"print.ps"});
    EXPECT_TRUE(engine().opened.viewAsText);
    // The suffix is added by CGLView::markAsUnformatted(), and the name of the detected format
    // stays in front of it.
    EXPECT_EQ(field("format"), "Postscript - Unformatted");
}

TEST_F(Viewer, TheHelperLibraryGetsItsChanceButNotForEver)
{
    // SetUp() leaves this library out, so the other tests run without it.
    installDouble("fly");
    makeFile("print.ps", postScript);
    const ModalScript user({answerNoViewer("Postscript", ui::IDCANCEL)});
    start({"print.ps"});

    // The one scripted dialog was used up by the first open. Now the double overwrites print.ps
    // with the letter, and the field can only read Text if the file is detected again after the
    // call.
    setAnswer("fly rewrites", true);
    open({"print.ps"});
    EXPECT_EQ(field("format"), "Text");
}

TEST_F(Viewer, AConvertedDocumentStandsForItsSource)
{
    setConverter("61", "Graphics 4", PathToLetter);
    const Path source = makeFile("Chart; 1.ps", postScript);
    // The same source twice has to give one document and one converted file: the comparison goes
    // by the source, not by the temporary copy.
    start({source, source});
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(temporaryFiles().size(), 1u);
    EXPECT_EQ(window().windowTitle(), "Glancer - Chart; 1.ps");
    EXPECT_EQ(field("format"), "Postscript");
    // The menu follows the viewer named in the converter entry, though the format shown is that of
    // the source.
    EXPECT_TRUE(ui::findAction(*window().menuBar(), CommandKeepAspect));
    EXPECT_EQ(engine().opened.sourcePath, source);
    EXPECT_THAT(app->recentFiles().files(), ElementsAre(source));

    const Path mailer = makeFile("bin/xdg-email", "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$HOME/mail\"\n");
    std::filesystem::permissions(mailer, std::filesystem::perms::owner_all);
    ::setenv("PATH", mailer.parent_path().c_str(), true);
    choose(CommandSendMail);
    // The source is attached, not the converted file.
    EXPECT_TRUE(eventually([&] { return textOf(homeFile("mail")) == "--attach\n" + source.native() + "\n"; }));
    makeFile(mailer, "#!/bin/sh\nexit 3\n"); // what it does when no mail program is set up
    choose(CommandSendMail, {answerMessage("Mail system not available.")});
    std::filesystem::remove(mailer);
    choose(CommandSendMail, {answerMessage("Mail system not available.")});

    choose(CommandDelete, {answerMessage("Chart; 1.ps ?", "No")});
    EXPECT_TRUE(isRegularFile(source));
    choose(CommandDelete, {answerMessage("Delete file", "Yes")});
    EXPECT_FALSE(isRegularFile(source));
    // Deleting the document removes the converted file along with its source.
    EXPECT_THAT(temporaryFiles(), IsEmpty());

    open({"/D", makeFile(source, postScript)});
    choose(CommandSaveAs);
    // The source is what gets saved: it still exists at the time of the call and has its own
    // format code, 61.
    EXPECT_THAT(takeCalls(), ElementsAre("save existing 61"));
    choose(CommandClose);
    EXPECT_FALSE(isRegularFile(source));
}

} // namespace
} // namespace glancer::test
