#include "tests/support/desktop.h"

namespace glancer::test {
namespace {

TEST(KeyMapperProgram, IsWorkedByRealKeystrokesAlone)
{
    const Path file = makeFile("my.key", "");
    Desktop desktop;
    Process& program = desktop.start({"kbdmap", "SKERY", "ONLINE", "R3270", file});
    const auto window = desktop.window("[ASSIGN MODE] - ");

    // Ctrl and A; on to the 3270's keys, from Home down to Attn; on to the command, and Assign; on to the menu.
    desktop.press(window, "Control_L a ctrl+Tab Down Down ctrl+Tab Return ctrl+Tab");
    desktop.press(window, "ctrl+Tab Control_L Alt_L Prior ctrl+Tab ctrl+Tab Return ctrl+Tab alt+f s");
    EXPECT_TRUE(eventually([&] { return !textOf(file).empty(); }));
    EXPECT_THAT(textOf(file), testing::EndsWith("3270    LC-A             KEY ATTN ;*Attention Key\r\n"
                                                "3270    LA-PGUP          KEY ATTN ;*Attention Key\r\n"));
    desktop.close(window);
    EXPECT_EQ(exitCodeOf(program), 0);
}

} // namespace
} // namespace glancer::test
