/*
 * Opens a member from an archive in the real program and checks that its window bears the member's
 * name and that its temporary file lives just as long as the document.
 */
#include "archive/tests/archive_files.h"
#include "tests/support/desktop.h"

namespace glancer::test {
namespace {

TEST(ViewedMember, HasItsOwnTitleAndGoesWithItsDocument)
{
    Desktop desktop;
    const std::vector<std::string> before = filesIn(temporaryDirectory());
    desktop.start({programPath("glancer2"), makeFile("a.zip", zipFile({{"docs/readme.txt", "Some plain words.\n"}}))});
    desktop.press(desktop.window("A.ZIP"), "Return");
    const Desktop::Window window = desktop.window("README.TXT");
    EXPECT_EQ(filesIn(temporaryDirectory()).size(), before.size() + 1);
    desktop.press(window, "alt+f c");
    // Closing happens in another process, so the check has to wait.
    EXPECT_TRUE(eventually([&] { return filesIn(temporaryDirectory()) == before; }));
}

} // namespace
} // namespace glancer::test
