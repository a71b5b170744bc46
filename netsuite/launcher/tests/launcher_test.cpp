#include "netsuite/launcher/core/launcher.h"

#include "netsuite/launcher/core/layout.h"
#include "netsuite/launcher/core/status.h"
#include "netsuite/launcher/tests/fixtures.h"

#include <arpa/inet.h>

namespace glancer::launcher {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string builtIns =
    "title0=C\nexe0=launcher.exe -c\ntitle1=L\nexe1=/x/LAUNCHER -l\ntitle2=R\nexe2=launcher -r\n";
const std::string twoPrograms = "title3=A\nexe3=true\ntitle4=B\nexe4=false\n";

class LauncherTest : public testing::Test, public Shell {
protected:
    bool start(const std::string& sections, const std::string& mode = "launcher")
    {
        launcher.emplace(*this, processes, [] { return std::tm{.tm_min = 5, .tm_hour = 13}; });
        const Path file = makeFile("my.ini", "[default]\nVRNstack=Yes\ncurrent-section=" + mode + "\n" + sections);
        return launcher->start(file) == Launcher::Start::Running;
    }

    std::string stored(const char* section, const char* key) const
    {
        return launcher->profile().read().value(section, key).value_or("absent");
    }

    void press(Source source, int entry)
    {
        launcher->select(source, entry);
        launcher->activate(source);
        serveMail();
    }

    bool runsUntil(const std::function<bool()>& condition)
    {
        return eventually([&] {
            launcher->watchTasks();
            launcher->pollLine();
            serveMail();
            return condition();
        });
    }

    StatusPane pane(PaneIndex index) const
    {
        return statusPanes(launcher->network().line(), launcher->now(), 500)[index];
    }

    void tell(Severity, const std::string& message) override { told.push_back(message); }
    std::optional<Extent> pictureSize(const Path& file) override
    {
        return isRegularFile(file) ? std::optional(Extent{50, 30}) : std::nullopt;
    }
    void bringForward(pid_t process) override { raised.push_back(process); }
    void showHourglass(bool) override {}
    void showMode() override {}
    void refresh() override {}

    SystemProcesses processes;
    std::optional<Launcher> launcher;
    std::vector<std::string> told;
    std::vector<pid_t> raised;
};

TEST_F(LauncherTest, AcceptsOnlyEntriesThatApply)
{
    makeFile("up.bmp", "x");
    makeProgram("My Tool");
    ASSERT_TRUE(
        start("[launcher]\nicon-width=0\n" + builtIns
              + "title5=Tool\nexe5=\"./My Tool\" -a \"b c\"\nup-ismap5=up.bmp\ndown-ismap5=gone.bmp\n"
                "exe6=true\ntitle7=Gone\nexe7=no-such-program\ntitle8=Odd\nexe8=launcher -z\n"
                "title9=Pictured\nexe9=TRUE.EXE\nup-ismap9=up.bmp\ndown-ismap9=up.bmp\ntitle32=Late\nexe32=true\n"));
    const auto& entries = launcher->table().entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].kind, EntryKind::SwitchView);
    EXPECT_EQ(entries[1].program, "./My Tool.EXE");
    EXPECT_THAT(entries[1].arguments, ElementsAre("-a", "b c"));
    EXPECT_FALSE(entries[1].up);
    EXPECT_TRUE(entries[2].down);
    EXPECT_EQ(launcher->selection(FromMainWindow), 1);
    EXPECT_FALSE(launcher->hasStatusBar());
    EXPECT_EQ(stored("default", "maximum-apps"), "32");
    EXPECT_EQ(stored("launcher", "icon-width"), "60");
}

TEST_F(LauncherTest, SaysWhyItCannotStart)
{
    for (const auto& [mode, complaint] : {std::pair{"", "current-section entry"},
                                          {"desk", "[desk] not recognized"},
                                          {"launchpad", "no valid application entries"}}) {
        EXPECT_FALSE(start("[launcher]\n" + twoPrograms, mode));
        EXPECT_THAT(std::exchange(told, {}), ElementsAre(HasSubstr(complaint)));
    }
}

TEST_F(LauncherTest, SwitchesModeOrStaysWhole)
{
    ASSERT_TRUE(start("[launcher]\nwindow-title=Mine\n" + twoPrograms + "[launchpad]\n" + builtIns, "startup"));
    for (const char* name : {"LAUNCHER", "desk", "startup"}) {
        launcher->receive({.id = VRN_SWITCHSCREEN, .text = name});
        EXPECT_EQ(launcher->mode(), Mode::Launcher);
        EXPECT_EQ(launcher->table().count(), 2);
        EXPECT_EQ(stored("default", "current-section"), "launcher");
    }
    EXPECT_THAT(told, ElementsAre(HasSubstr("[desk]"), HasSubstr("no valid")));

    launcher->select(FromLaunchPad, 1);
    launcher->receive({.id = VRN_SWITCHSCREEN, .text = "launchpad"});
    EXPECT_EQ(stored("launchpad", "window-title"), "Mine");
    EXPECT_EQ(launcher->selection(FromLaunchPad), 0);
    launcher->activate(FromLaunchPad);
    EXPECT_TRUE(runsUntil([&] { return launcher->mode() == Mode::Launcher; }));
}

TEST_F(LauncherTest, StartsNoSecondCopyWhoeverStartedTheFirst)
{
    const std::string program = makeProgram("tool");
    ASSERT_TRUE(start("[launcher]\ntitle0=Tool\nexe0=" + program + "\n"));
    makeFile("stay", "");
    Process other = Process::start({program}).value();
    ASSERT_TRUE(eventually([] { return isRegularFile("tool.log"); }));
    press(FromMainWindow, 0);
    EXPECT_THAT(raised, ElementsAre(other.id()));
    other.kill();
    std::filesystem::remove("stay");

    std::filesystem::remove(program);
    press(FromMainWindow, 0);
    EXPECT_THAT(told, ElementsAre(HasSubstr("tool.EXE\" failed")));
}

TEST_F(LauncherTest, LeavesStartupModeOnceSetUpHasMadeAConnection)
{
    configureSuite(pppOnly);
    ASSERT_TRUE(start("[launcher]\n" + builtIns + "[launchpad]\n" + builtIns
                      + "[startup]\ntitle0=Set Up\nexe0=" + makeProgram("ostrel") + "\ntitle1=Go\nexe1=launcher -g\n"));
    EXPECT_EQ(stored("default", "current-section"), "startup");
    press(FromMainWindow, 0);
    ASSERT_TRUE(runsUntil([&] { return launcher->table().entries[0].instance == 0; }));
    EXPECT_EQ(launcher->mode(), Mode::Startup);

    configureSuite(pppOnly, twoConnections);
    press(FromMainWindow, 0);
    ASSERT_TRUE(runsUntil([&] { return launcher->mode() == Mode::Launcher; }));
    EXPECT_EQ(launcher->selection(FromMainWindow), std::nullopt);

    press(FromToolBar, 1);
    press(FromLaunchPad, 2);
    EXPECT_EQ(launcher->buttonTitleOf(launcher->table().entries.at(1)), "Go To Launch Pad");
    press(FromMainWindow, 1);
    EXPECT_EQ(launcher->mode(), Mode::LaunchPad);
}

TEST_F(LauncherTest, StartupModeOffersTheDialerThatConnectStarts)
{
    configureSuite(pppOnly);
    ASSERT_TRUE(
        start("[launcher]\n" + builtIns + "[startup]\ntitle0=Set Up\nexe0=phonix\ntitle1=Go\nexe1=launcher -g\n"));
    EXPECT_EQ(launcher->mode(), Mode::Startup);
    ASSERT_EQ(launcher->table().entries.size(), 2u);
    EXPECT_EQ(launcher->table().entries[0].file, std::filesystem::absolute("phonix"));
}

TEST_F(LauncherTest, DialsBesideALanAndHangsUp)
{
    configureSuite(
        "[ranza kernel]\ninterface=lo\ninterface=ppp0\n[ranza lo]\nframe-type=IEEE\n[ranza ppp0]\nframe-type=PPP\n",
        twoConnections);
    makeFile(komline::stateFileName, "2 7"); // nobody holds it
    ASSERT_TRUE(start("[launcher]\n" + builtIns));
    EXPECT_EQ(pane(LinkPane).text, "IEEE");
    EXPECT_EQ(launcher->windowTitle(true), "Launcher\n   1:05 PM");

    press(FromToolBar, 0);
    ASSERT_TRUE(runsUntil([&] { return pane(PhasePane).text == "Connecting..."; }));
    EXPECT_EQ(textOf("phonix.log"), "-c|Head Office -q|-x\n");
    EXPECT_EQ(pane(LinkPane).text, "PPP");
    makeFile("answer", "");
    ASSERT_TRUE(runsUntil([&] { return pane(PhasePane).text == "Connected" && !processes.find("phonix"); }));
    for (int second = 0; second < 3725; ++second)
        launcher->countSecond();
    EXPECT_EQ(launcher->windowTitle(true), "Launcher (Connected)    1:02:05");
    launcher->chooseConnection("Home");
    EXPECT_EQ(launcher->network().connection(), "Head Office -q");

    const FileDescriptor socket(::socket(AF_INET, SOCK_DGRAM, 0));
    const sockaddr_in discard{AF_INET, htons(9), {htonl(INADDR_LOOPBACK)}};
    EXPECT_TRUE(runsUntil([&] {
        ::sendto(socket.get(), "x", 1, 0, reinterpret_cast<const sockaddr*>(&discard), sizeof discard);
        return pane(ReceivePane).colours == StatusPane::WhiteOnRed && pane(SendPane).colours == StatusPane::WhiteOnRed;
    }));

    press(FromToolBar, 0);
    EXPECT_TRUE(runsUntil([&] { return pane(LinkPane).text == "IEEE"; }));
    launcher->chooseConnection("Home");
    EXPECT_EQ(launcher->network().line().protocol, Protocol::Slip);
}

TEST_F(LauncherTest, HangsUpTheLineThatTheDialerHolds)
{
    configureSuite(pppOnly, twoConnections);
    makeScript("phonix", "exec '" + doublePath("line_double").native() + "'");
    makeFile("answer", "");
    ASSERT_TRUE(start("[launcher]\n" + builtIns));
    press(FromToolBar, 0);
    ASSERT_TRUE(runsUntil([&] { return pane(PhasePane).text == "Connected"; }));
    const Path dialer = std::filesystem::absolute("phonix");
    EXPECT_TRUE(processes.find(dialer));

    press(FromToolBar, 0);
    EXPECT_TRUE(runsUntil([&] { return pane(PhasePane).text == "Not connected" && !processes.find(dialer); }));
    EXPECT_THAT(raised, testing::IsEmpty());
    press(FromToolBar, 0);
    EXPECT_TRUE(runsUntil([&] { return pane(PhasePane).text == "Connected"; }));
}

TEST(Line, FollowsTheFlags)
{
    using enum Text;
    const std::tuple<Protocol, std::vector<uint16_t>, Text> cases[] = {
        {Protocol::Ppp, {1}, Connecting},          {Protocol::Ppp, {3, 7}, Connected},
        {Protocol::Ppp, {3, 7, 5}, Disconnecting}, {Protocol::Ppp, {7, 3}, NotConnected},
        {Protocol::Ppp, {3, 0}, NotConnected},     {Protocol::Ppp, {6}, NotConnected},
        {Protocol::Slip, {1, 3}, Connected},       {Protocol::Slip, {1, 0}, NotConnected},
    };
    for (const auto& [protocol, steps, phase] : cases) {
        LineState line{.protocol = protocol};
        for (const uint16_t flags : steps)
            line.follow(flags);
        EXPECT_EQ(line.phase, phase) << testing::PrintToString(steps);
    }
}

TEST(Status, LaysOutPanesAndTellsTheTime)
{
    std::vector<int> lefts;
    for (const StatusPane& pane : statusPanes({}, {}, 500))
        lefts.push_back(pane.x);
    EXPECT_THAT(lefts, ElementsAre(3, 92, 308, 391, 422, 453));
    const auto narrow = statusPanes({.linkName = "$$ab"}, {.tm_min = 30}, 140);
    EXPECT_EQ(narrow[PhasePane].width, 0);
    EXPECT_EQ(narrow[LinkPane].bitmap, StatusPane::NoBitmap);
    EXPECT_EQ(narrow[ClockPane].text, "   12:30 AM");
    EXPECT_EQ(clockText({}, {.tm_hour = 12}), "   12:00 PM");
}

TEST(Layout, WrapsIconsAndHitsTheirTitles)
{
    const Layout layout({.entries = std::vector<LauncherEntry>(7)}, {.width = 400, .measure = [](auto&, int) {
                                                                         return Extent{30, 14};
                                                                     }});
    EXPECT_EQ(layout.cells()[5].face, (Box{320, 20, 44, 42}));
    EXPECT_EQ(layout.cells()[6].face, (Box{20, 132, 44, 42}));
    EXPECT_EQ(layout.entryAt({100, 70}), 1);
    EXPECT_EQ(layout.entryAt({70, 30}), std::nullopt);
}

TEST(Layout, MovesAmongButtonsAndPictures)
{
    using enum Move;
    LauncherTable table{.columns = 2, .entries = std::vector<LauncherEntry>(6)};
    const std::tuple<int, Move, int> cases[] = {{2, Down, 4},   {5, Down, 5},    {4, Down, 4}, {1, Left, 5},
                                                {5, Right, 1},  {3, Up, 1},      {4, Home, 1}, {1, PageDown, 5},
                                                {5, PageUp, 1}, {2, PageDown, 2}};
    for (const auto& [from, move, to] : cases)
        EXPECT_EQ(Layout(table, {.firstEntry = 1, .buttonSize = {100, 40}, .selected = from}).after(move), to) << from;

    for (const int pictured : {0, 2})
        table.entries[pictured].up = table.entries[pictured].down = Picture{.size = {50, 30}};
    const Layout pictures(table, {.top = toolBarHeight});
    EXPECT_EQ(pictures.entryAt({70, 192}), 2);
    EXPECT_EQ(pictures.after(Right), 1);
}

TEST(Layout, SpacesTheLaunchPad)
{
    const ToolRow pad{.count = 5, .isLaunchPad = true, .hasConnectionBox = true};
    EXPECT_EQ(pad.launchPadSize(true), (Extent{502, 64}));
    for (int index = 0; const int left : {292, 336, 374, 422, 460})
        EXPECT_EQ(pad.button(index++).x, left);
    EXPECT_EQ(pad.after(Move::Right, 4), 4);
    EXPECT_EQ(pad.after(Move::Next, 4), 0);
}

} // namespace
} // namespace glancer::launcher
