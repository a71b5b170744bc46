// The real programs, on a desktop.

#include "tests/support/desktop.h"
#include "viewer/core/settings.h"
#include "viewer/tests/installation.h"

#include <csignal>
#include <list>
#include <thread>

namespace glancer::test {
namespace {

using testing::IsEmpty;

// Loads the stored list afresh on each call, since it is the viewer processes that change it.
std::vector<Path> recentFiles()
{
    viewer::RecentFiles recent;
    recent.load();
    return recent.files();
}

class Programs : public testing::Test {
protected:
    // The title has to be the current one, as it is how the window is found. An exit code other
    // than 0 fails the test.
    void quit(Process& viewer, std::string_view title)
    {
        desktop.close(desktop.window(title));
        EXPECT_EQ(exitCodeOf(viewer), 0);
    }

    Desktop desktop;
};

TEST_F(Programs, ACopyOfTheInstallationNeedsNoSetUp)
{
    const Path copy = std::filesystem::absolute("moved here");
    std::filesystem::copy(installationDirectory(), copy, std::filesystem::copy_options::recursive);
    Process& viewer = desktop.start({copy / "glancer2", makeFile("letter", letter)});
    desktop.window("LETTER");
    EXPECT_EQ(desktop.windows().size(), 1u);
    // The maps file lists what the process has loaded. A single library from the original
    // installation would show up here by its path.
    EXPECT_THAT(textOf(fmt::format("/proc/{}/maps", viewer.id())),
                testing::Not(testing::HasSubstr(installationDirectory())));
    quit(viewer, "LETTER");
}

TEST_F(Programs, SimultaneousStartsMakeOneViewerAndDeleteNothing)
{
    // The viewer goes back to its last directory, where the same names mean other files. The last name is longer
    // than any fixed buffer of the old hand-off.
    const std::string names[] = {"two words", "\"quoted\" name",
                                 std::string(150, 'a') + " /D " + std::string(150, 'b')};
    std::vector<Path> files;
    for (const std::string& name : names) {
        files.push_back(makeFile("here/" + name, letter));
        makeFile("there/" + name, letter);
    }
    // Sets the remembered directory before any viewer starts. A name resolved there instead of in
    // "here" would open the wrong file, or with /D delete it.
    viewer::WriteRegString("WorkDir", std::filesystem::absolute("there").native());

    std::list<Process*> starts;
    for (const std::string& name : names)
        starts.push_back(&desktop.start({"glancer2", name}, "here"));
    // A start that handed its file over ends with success and leaves the list; the one that became
    // the viewer runs on. A start that failed stays in the list, so the count never gets down to 1
    // and the test fails.
    ASSERT_TRUE(eventually(
        [&] {
            starts.remove_if([](Process* start) { return start->exitStatus() && start->wait().succeeded(); });
            return starts.size() == 1;
        },
        60));

    makeFile("here/last", letter);
    makeFile("there/last", letter);
    EXPECT_EQ(exitCodeOf(desktop.start({"glancer", "/D", "last"}, "here")), 0);
    desktop.window("LAST");
    EXPECT_EQ(desktop.windows().size(), 1u);
    EXPECT_THAT(filesIn(*runtimeDirectory()), testing::Not(testing::Contains("GLN999.tmp")));
    quit(*starts.front(), "LAST");

    // The order in which the starts get through is not fixed. "last" is missing because it was
    // opened with /D.
    EXPECT_THAT(recentFiles(), testing::UnorderedElementsAreArray(files));
    EXPECT_FALSE(isRegularFile("here/last"));
    // The three names and "last": nothing in the other directory was touched.
    EXPECT_EQ(filesIn("there").size(), 4u);
}

TEST_F(Programs, TheStarterBringsUpANewViewerAfterOneWasKilled)
{
    Process& first = desktop.start({"glancer2", makeFile("first", letter)});
    desktop.window("FIRST");
    // Killed, the viewer has no chance to clean up or to save its recent files.
    first.kill();

    makeFile("second one", letter);
    EXPECT_EQ(exitCodeOf(desktop.start({"glancer", "second one"})), 0);
    // This viewer was brought up by the starter, so there is no Process to wait for. It is quit
    // through its menu, and the saved list shows when it is done: one entry, for the second file
    // alone.
    desktop.press(desktop.window("SECOND ONE"), "alt+f x");
    EXPECT_TRUE(eventually([] { return recentFiles().size() == 1; }));
}

TEST_F(Programs, AStarterThatGivesUpOnAStoppedViewerSaysSoAndTheViewerPassesOverIt)
{
    Process& viewer = desktop.start({"glancer2", makeFile("first", letter)});
    const Desktop::Window main = desktop.window("FIRST");
    ::kill(viewer.id(), SIGSTOP);

    Process& starter = desktop.start({"glancer", makeFile("second", letter)});
    // The stopped viewer still has its window on the screen, so the message box is found as the
    // window that is not the main one.
    const Desktop::Window box = desktop.windowBesides({main});
    EXPECT_EQ(box.title, "Glancer");
    desktop.press(box, "Return");
    EXPECT_EQ(exitCodeOf(starter), 1);
    EXPECT_THAT(filesIn(*runtimeDirectory()), testing::Not(testing::Contains("GLN999.tmp")));

    ::kill(viewer.id(), SIGCONT);
    EXPECT_EQ(exitCodeOf(desktop.start({"glancer"})), 0); // answered only after the withdrawn hand-off
    // That a window does not appear cannot be waited for, so a late opening of "second" gets two
    // seconds to show itself.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(desktop.windows().size(), 1u);
    quit(viewer, "FIRST");
    EXPECT_THAT(recentFiles(), testing::ElementsAre(std::filesystem::absolute("first")));
}

TEST_F(Programs, PlacementDirectoryAndRecentFilesSurviveARestart)
{
    makeFile("work/letter", letter);
    Process& first = desktop.start({"glancer2", "letter"}, "work");
    desktop.place(desktop.window("LETTER"), 130, 90, 700, 500);
    desktop.press(desktop.window("LETTER"), "ctrl+F4");
    Desktop::Window before;
    // The title changes only after the document has closed. The position is taken from the window
    // itself, not from the numbers above, as a window manager may adjust them.
    ASSERT_TRUE(eventually([&] { return (before = desktop.window("Glancer")).title == "Glancer"; }));
    quit(first, "Glancer");

    Process& second = desktop.start({"glancer2"});
    const Desktop::Window after = desktop.window("Glancer");
    EXPECT_EQ(std::tie(after.x, after.y, after.width, after.height),
              std::tie(before.x, before.y, before.width, before.height));
    desktop.press(after, "alt+f 1");
    desktop.window("LETTER");
    // The second viewer was started without a directory, so "work" can only come from the settings
    // saved by the first.
    EXPECT_TRUE(isSameFile(fmt::format("/proc/{}/cwd", second.id()), "work"));
}

TEST_F(Programs, AConverterThatCrashesLeavesTheViewerRunning)
{
    installDouble("convert");
    // Only format 61 crashes. The web page goes through a working converter, so a converted
    // document is already open when the crash comes.
    setConverter("61", "Text 2", Crashes);
    setConverter("210", "Text 3", StreamToLetter);
    Process& viewer = desktop.start({"glancer2", makeFile("page.htm", webPage)});
    const Desktop::Window main = desktop.window("page.htm");

    desktop.start({"glancer", makeFile("print.ps", postScript)});
    desktop.press(desktop.windowBesides({main}), "Return");
    // The message box is gone and the main window is still there.
    EXPECT_TRUE(eventually([&] { return desktop.windows().size() == 1; }));

    // Changed while the viewer runs: the next open has to read the entry again.
    setConverter("61", "Text 4", PathToLetter);
    desktop.start({"glancer", "print.ps"});
    quit(viewer, "print.ps");
    // Checked after the viewer has quit. What the crashed converter left half written has to be
    // gone as well.
    EXPECT_THAT(filesIn(temporaryDirectory()), IsEmpty());
}

} // namespace
} // namespace glancer::test
