#include "netsuite/launcher/tests/fixtures.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "tests/support/desktop.h"

namespace glancer::test {
namespace {

TEST(LauncherProgram, StartsAnEntryOnceUntilItHasEnded)
{
    Desktop desktop;
    const Path stay = makeFile("stay", "");
    const Path profile =
        makeFile("my.ini", "[default]\ncurrent-section=launcher\n[launcher]\ntitle0=A\nexe0=" + makeProgram("first")
                               + " $HOME \"a b\"\ntitle1=B\nexe1=" + makeProgram("second"));
    desktop.start({"launcher", profile});
    const auto window = desktop.window("Launcher");
    EXPECT_EQ(exitCodeOf(desktop.start({"launcher", profile})), 0);

    desktop.press(window, "Return Return Right Return Left");
    ASSERT_TRUE(eventually([] { return isRegularFile("second.log") && !textOf("first.log").empty(); }));
    EXPECT_EQ(textOf("first.log"), "$HOME|a b\n");

    std::filesystem::remove(stay);
    EXPECT_TRUE(eventually([&] {
        desktop.press(window, "Return");
        return lines(textOf("first.log")).size() > 1;
    }));
}

TEST(LauncherProgram, KeepsModeAndPositionAmongTheUsersSettings)
{
    Desktop desktop;
    Process& first = desktop.start({"launcher"});
    desktop.click(desktop.window("Launcher"), 20, 20);
    auto pad = desktop.window("Launch Pad");
    run({"xdotool", "windowmove", "--sync", pad.id, "300", "200"});
    desktop.press(pad, "Home");
    pad = desktop.window("Launch Pad");
    desktop.close(pad);
    ASSERT_EQ(exitCodeOf(first), 0);
    EXPECT_THAT(Profile::load("LAUNCHER.INI").value("launchpad", "launchpad-position").value_or(""),
                testing::StartsWith("300 200 "));

    desktop.start({"launcher"});
    EXPECT_TRUE(eventually([&] {
        const auto again = desktop.window("Launch Pad");
        return again.x == pad.x && again.y == pad.y;
    }));
}

TEST(LauncherProgram, BringsForwardAProgramThatShowsOnlyADialog)
{
    Desktop desktop;
    // Without a target the packer asks for one, and has no window but that dialog.
    const Path profile =
        makeFile("my.ini", "[default]\ncurrent-section=launcher\n[launcher]\ntitle0=Pack\nexe0=qbencap -t "
                               + makeFile("letter", "words").native() + "\n");
    desktop.start({"launcher", profile});
    const auto launcher = desktop.window("Launcher");
    desktop.press(launcher, "Return");
    const auto dialog = desktop.windowBesides({launcher});

    desktop.press(launcher, "Return");
    const auto isActive = [](const Desktop::Window& window) {
        return std::stoul(run({"xdotool", "getactivewindow"}).output) == std::stoul(window.id, nullptr, 16);
    };
    EXPECT_TRUE(eventually([&] { return isActive(dialog); }, 5));
    EXPECT_EQ(desktop.windows().size(), 2u);
}

TEST(LauncherProgram, ShowsTheConnectionInItsMinimizedTitle)
{
    Desktop desktop;
    configureSuite(pppOnly, twoConnections);
    makeFile("answer", "");
    desktop.start({"launcher"});
    const auto window = desktop.window("Launcher");
    desktop.click(window, 310, 20);
    run({"xdotool", "windowminimize", window.id});
    desktop.window("Launcher (Connected)    0:00:");
    // A key reaches the button even while the window is still on its way back.
    desktop.press(window, "Return");
    run({"xdotool", "windowminimize", window.id});
    desktop.window("Launcher (Disconnected)");
}

} // namespace
} // namespace glancer::test
