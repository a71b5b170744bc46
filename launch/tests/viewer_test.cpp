// The launch manager in the real viewer, on a desktop.

#include "launch/tests/fixtures.h"
#include "tests/support/desktop.h"

namespace glancer::test {
namespace {

TEST(InTheViewer, AGifSavedAsCompressedUuencodedTiffComesBackExactly)
{
    Desktop desktop;
    launch::storeSetting("SaveAs", "Conversion4", "4");
    launch::storeSetting("SaveAs", "Encoding", "2");
    launch::storeSetting("SaveAs", "Compression", "1");
    desktop.start({"glancer2", makeGif("rose.gif")});
    desktop.press(desktop.window("ROSE.GIF"), "alt+f a");
    desktop.press(desktop.window("Select target filename"), "Return");

    ASSERT_TRUE(eventually([] { return isRegularFile("rose.tif.Z.uue"); }));
    const RunResult judged = shell("uudecode rose.tif.Z.uue && gzip -d rose.tif.Z && tiffinfo rose.tif"
                                   " && compare -metric AE rose.gif rose.tif null:");
    EXPECT_EQ(judged.exitCode, 0) << judged.errors;
}

} // namespace
} // namespace glancer::test
