/*
 * Drives the viewer through commands, keys and engine notifications, and checks what comes out in
 * its windows and at its neighbours. FakeEngine plays the engine: a test fills its answers in
 * first and reads its orders, searches or options afterwards. The libraries for options and
 * managed documents are played by doubles, which take their answers from setAnswer and note their
 * calls for takeCalls. Reading the calls also removes them, so a second look shows just what
 * happened since. Modal dialogs block the code that opens them, so the steps that answer them are
 * set up beforehand.
 */
#include "include/viewer_window.h"
#include "viewer/tests/fixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QTextBrowser>
#include <QWindow>

namespace glancer::test {
namespace {

// The name is captured by value because the step runs later, when the dialog is up.
ModalScript::Step pickFile(const QString& name)
{
    // "fileNameEdit" is the object name of the input field in Qt's own file dialog, so a native
    // dialog would not do here. QFileDialog declares accept() protected; the call through QDialog,
    // where it is public, still reaches the override.
    return [=](QWidget& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(name);
        static_cast<QDialog&>(dialog).accept();
    };
}

TEST_F(Viewer, CommandsBecomeEngineRequests)
{
    start({makeFile("letter", letter)});
    // Some of the requests are worked out from what the engine answers. With the text mode
    // 0x30000, command 6621 has to send 196609, which is 0x30001: the low bit is set and the high
    // word is kept.
    engine().words = {{{VAPI_VIEW, vapi::GetAngle}, 270}, {{VAPI_VIEW, vapi::GetKeepAspect}, 0}};
    engine().textMode = 0x30000;
    menuItem(CommandPageLayout);

    // A request reads as FakeEngine notes it: message, function, argument. "5030 6 180" is message
    // 5030 with function 6 and argument 180.
    const std::pair<int, const char*> requests[] = {
        {6510, "5028 3 0"},  {6511, "5027 2 0"},       {6522, "5026 2 0"}, {6549, "5029 3 0"},  {6550, "5029 2 0"},
        {6601, "5030 3 0"},  {6607, "5030 6 180"},     {6609, "5030 6 0"}, {6630, "5030 15 1"}, {6709, "5030 9 100"},
        {6715, "5030 9 -1"}, {6716, "5030 9 -2"},      {6717, "5030 9 0"}, {6719, "5030 9 -2"}, {6780, "5028 5 0"},
        {6781, "5025 4 0"},  {6621, "5030 12 196609"},
    };
    for (const auto& [command, request] : requests) {
        app->OnCommand(command);
        // The exchange empties the list, so the next command is compared with its own request
        // alone. ElementsAre also fails when a command sends a second one.
        EXPECT_THAT(std::exchange(engine().orders, {}), ElementsAre(request)) << command;
    }
}

TEST_F(Viewer, MenusButtonsAndKeysFollowTheEnginesAnswers)
{
    // The spec has to be in the registry before start, which opens the document and looks up its
    // viewer.
    setRegistry("VAPI", "2", "Fax 1");
    start({makeFile("letter", letter)});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // These entries are the engine's answers to queries. A query without an entry gets the result
    // 0 from FakeEngine, and CommandInvert, for which nothing is entered, is expected to be
    // disabled.
    engine().words = {{{VAPI_VIEW, vapi::CanRotate}, 0},
                      {{VAPI_VIEW, vapi::CanZoom}, 1},
                      {{VAPI_VIEW, vapi::GetZoom}, vapi::ZoomPageWidth},
                      {{VAPI_EDIT, vapi::CanCopy}, 0}};
    // The two flags are enabled and checked, in that order.
    const std::tuple<int, bool, bool> states[] = {
        {CommandRotateTo0, true, true},   {CommandRotateTo90, true, false}, {CommandPageWidth, true, true},
        {CommandCustomZoom, true, false}, {CommandCopy, false, false},      {CommandInvert, false, false},
        {CommandToolbar, true, true},
    };
    for (const auto& [command, enabled, checked] : states) {
        EXPECT_EQ(menuItem(command).isEnabled(), enabled) << command;
        EXPECT_EQ(menuItem(command).isChecked(), checked) << command;
    }

    const QToolBar& toolbar = *window().findChild<QToolBar*>();
    // Ctrl+C comes while copying is not possible and must send nothing. After the answer changes
    // to 1, Ctrl+Insert sends the request, so exactly one order is found.
    QTest::keyClick(&window(), Qt::Key_C, Qt::ControlModifier);
    engine().words[{VAPI_EDIT, vapi::CanCopy}] = 1;
    QTest::keyClick(&window(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_THAT(engine().orders, ElementsAre("5026 2 0"));
    EXPECT_TRUE(ui::findAction(toolbar, CommandPageWidth)->isChecked());
    EXPECT_FALSE(ui::findAction(toolbar, CommandPrint)->isEnabled());

    // Ctrl+F4 closes the last document. Its actions are then gone from the menu bar and the tool
    // bar, not just disabled, while the tool bar itself stays and can still be hidden.
    QTest::keyClick(&window(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_THAT(frames(), IsEmpty());
    EXPECT_FALSE(ui::findAction(*window().menuBar(), CommandClose));
    EXPECT_FALSE(ui::findAction(toolbar, CommandPrint));
    choose(CommandToolbar);
    EXPECT_TRUE(toolbar.isHidden());
}

TEST_F(Viewer, CaptionAndCounterFollowTheActiveDocument)
{
    // Five names make three frames, since the last two are open already and are merely activated
    // again. That leaves "page" active and "book [*]" as the one before it, although "other" was
    // opened later.
    start({makeFile("book [*]", letter), makeFile("other", letter), makeFile("page", letter), "book [*]", "page"});
    engine().notify(VAPIN_TITLE, 1, "Only page");
    // The high word is the number of pages and the low word the current one: 5 << 16 | 2 is 327682
    // and shows as "2 of 5". This frame is not active, so its page and title must not show yet.
    engine(frames()[0]).notify(VAPIN_PROGRESS, vapi::PageCounter, 5 << 16 | 2);
    engine(frames()[0]).notify(VAPIN_TITLE, 1, "Costs");
    EXPECT_EQ(window().windowTitle(), "Glancer - PAGE");
    EXPECT_EQ(field("page"), "1 of 1");

    // The engine itself asks for its document to be closed. The frame goes away later, from the
    // event loop, hence the wait.
    engine().notify(VAPIN_COMMAND, 1, int(CommandClose));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames().size() == 2; }));
    // Qt treats "[*]" in a window title as the place for its modified mark. The title of the
    // window handle is the one that is really displayed, so it shows whether the brackets of the
    // file name survive.
    EXPECT_EQ(window().windowHandle()->title(), "Glancer - BOOK [*] - Costs");
    EXPECT_EQ(field("page"), "2 of 5");
    EXPECT_TRUE(frames()[0]->isMaximized());
    EXPECT_FALSE(frames()[1]->isMaximized());
}

TEST_F(Viewer, TheFieldsStayInSightInANarrowWindow)
{
    start({makeFile("page", letter)});
    // The first round of events lets the layout settle at its usual size, the second carries out
    // the resize.
    QCoreApplication::processEvents();
    window().resize(100, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window().findChild<QLabel*>("format")->isVisible());
}

TEST_F(Viewer, OpeningAndClosingDocumentsLeavesTheMemoryLevel)
{
    start();
    const auto openAndCloseTen = [&] {
        openLetters(1, 10);
        QCoreApplication::processEvents();
        choose(CommandCloseAll);
        QCoreApplication::processEvents();
        // processEvents does not carry out deletions that deleteLater has put off, when called
        // outside a running event loop. Without this line closed windows could stay on the heap
        // and be counted as growth.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The allocator's caches, and Qt's, fill in the first rounds.
    constexpr int firstRounds = 5;
    for (int round = 0; round < firstRounds; ++round)
        openAndCloseTen();
    const size_t before = heapInUse();
    for (int round = 0; round < 100; ++round)
        openAndCloseTen();
    // The measured rounds open 1000 documents, so a steady loss of 66 bytes for each, 66000 in
    // all, would already exceed the 65536 allowed.
    constexpr size_t margin = 64 * 1024;
    EXPECT_LT(heapInUse(), before + margin) << "from " << before;
}

TEST_F(Viewer, FindStartsFromTheSelectionAndFindNextRepeatsIt)
{
    start({makeFile("letter", letter)});
    // The selection is both the text that the dialog should propose and the only text that
    // FakeEngine finds. With no earlier search, Find Next has to open the dialog.
    engine().selection = "Zoë";
    app->OnCommand(CommandFindNext);
    QDialog& dialog = *window().findChild<QDialog*>();
    click(dialog, FindMatchCaseBox);
    click(dialog, FindUpRadio);
    click(dialog, ui::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    click(dialog, ui::IDCANCEL);

    // With the selection gone the fake finds nothing, so the repeated search ends in a message.
    // The script has to exist before the command, which does not return until the message is
    // answered.
    engine().selection.clear();
    const ModalScript user({answerMessage("Search text \"Zoë\" not found.")});
    app->OnCommand(CommandFindNext);
    // The digits are down, match case and whole word: 010 is an upward search that matches case.
    // The second entry shows that Find Next kept these choices without a dialog.
    EXPECT_THAT(engine().searches, ElementsAre("Zoë 010", "Zoë 010"));

    open({makeFile("other", letter)});
    app->OnCommand(CommandFind);
    EXPECT_EQ(frames()[1]->findChild<QLineEdit*>()->text(), "Zoë");
}

TEST_F(Viewer, OptionsReachTheEngineAndTheFrameOnlyWhenSaved)
{
    start({makeFile("letter", letter)});
    // The 7 must not come through to the options dialog; the calls below list confirm as 1 or 0.
    engine().options.confirmDelete = 7;
    // Result 0 changes nothing, 1 reaches the engine alone, and 2 reaches the frame as well. The
    // third call therefore starts from zoom 101 while the frame still has 100.
    for (const int result : {0, 1, 2}) {
        setAnswer("options", result);
        choose(CommandProperties);
        EXPECT_EQ(engine().options.wpZoomPercent, 100 + result);
        EXPECT_EQ(window().options().wpZoomPercent, result == 2 ? 102 : 100);
    }
    // No message is scripted, because the options saved last turned the confirmation off. With the
    // document gone, the next options call names "-" in place of "Text".
    choose(CommandDelete);
    EXPECT_FALSE(isRegularFile("letter"));
    choose(CommandProperties);
    choose(CommandLaunchOptions);
    EXPECT_THAT(takeCalls(),
                ElementsAre("options Text zoom=100 confirm=1", "options Text zoom=100 confirm=1",
                            "options Text zoom=101 confirm=1", "options - zoom=102 confirm=0", "launch options"));

    openLetters(1, 2);
    // The changed registry takes effect through a message to the viewer's mailbox. The letters
    // then have to lie side by side: the second frame starts where the first ends, and the third
    // reaches the corner of the viewport.
    setRegistry("Options", "General", "1 3 1");
    EXPECT_EQ(sendMessage(findMailbox(viewerWindowClass).value(), {GLM_RELOADOPTIONS}), 1);
    openLetters(3, 3);
    EXPECT_EQ(frames()[1]->x(), frames()[0]->width());
    EXPECT_EQ(frames()[2]->geometry().bottomRight(), window().documents().viewport()->rect().bottomRight());
}

TEST_F(Viewer, FileOpenTakesSeveralNamesAndAboutLeadsToTheHelp)
{
    makeFile("a b", letter);
    makeFile("c", letter);
    start();
    // Quotes around the names let one input field hold several files, including one with a space.
    // The recent files list the last opened first, so "c" leads.
    choose(CommandOpen, {pickFile(R"("a b" "c")")});
    EXPECT_THAT(app->recentFiles().files(), ElementsAre(directory / "c", directory / "a b"));

    choose(CommandAbout, {[](QWidget& about) { click(about, HelpButton); }});
    const QString help = window().findChild<QTextBrowser*>()->toHtml();
    // The help is searched for an anchor named after each context number; a context without one
    // would have no place to jump to.
    for (const int context :
         {ViewerHelp, OptionsHelp, LaunchDialogHelp, LaunchOptionsHelp, ApplicationSearchHelp, ApplicationChoiceHelp})
        EXPECT_TRUE(help.contains(QString("name=\"%1\"").arg(context))) << context;
}

TEST_F(Viewer, ManagedDocumentsGoThroughTheirSystem)
{
    const Path manager = doublePath("odma_double.so");
    makeFile(homeFile("managed"), letter);
    start({"::ODMA\\1"}, manager);
    EXPECT_EQ(window().windowTitle(), "Glancer - Item 4");
    choose(CommandLaunch);
    choose(CommandSaveAs);
    openLetters(1, 1);
    choose(CommandSaveAs);
    // An entry that was never set answers 0, which the doubles use for success, so 1 makes this
    // close fail.
    setAnswer("close", 1);
    choose(CommandCloseAll, {answerMessage("Error closing document")});
    EXPECT_THAT(takeCalls(), ElementsAre("register 100 Glancer", "open 2 ::ODMA\\1", "activate 5 ::ODMA\\1",
                                         "save as ::ODMA\\1 -", "save existing 2", "close ::ODMA\\1 -1 -1"));

    // The answers stay set until they are changed. The failed open still had its document
    // selected, hence "open 2 ::chosen"; the later choices end before any open call, and Cancelled
    // does so without a message.
    setAnswer("open", 1);
    choose(CommandOpen, {answerMessage("Error opening file")});
    setAnswer("select", odma::Cancelled);
    choose(CommandOpen);
    setAnswer("select", 1);
    choose(CommandOpen, {answerMessage("Error trying to select")});
    // Here the system leaves the choice to the viewer, so the viewer's own file dialog appears and
    // has to be answered.
    setAnswer("select", odma::ApplicationSelects);
    choose(CommandOpen, {pickFile("letter1")});
    choose(CommandSaveAs);
    open({"/V"});
    EXPECT_THAT(takeCalls(), ElementsAre("open 2 ::chosen", "new Text", "save as ::new Text", "unregister 77"));

    // There is one message for each of the three starts, in order. With the manager, "::2" is
    // tried as a document ID and fails, because "open" still answers 1. With a library that is no
    // manager, or with NOODMA set, it is taken for a file name.
    const ModalScript user({answerMessage("::2 as an ODMA document ID"), answerMessage("::2 cannot be found"),
                            answerMessage("::2 cannot be found")});
    EXPECT_EQ(start({"::2"}, manager), CGLApp::Start::Failed);
    start({"::2"}, doublePath("library_double.so"));
    setRegistry("Init", "NOODMA", "");
    start({"::2"}, manager);
}

} // namespace
} // namespace glancer::test
