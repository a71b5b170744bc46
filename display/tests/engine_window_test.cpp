#include "display/tests/engine.h"
#include "include/qbres.h"

namespace glancer::test {
namespace {

using namespace vapi;

TEST(EngineWindow, SaysSoWhenItCannotShowAFileAndOffersOnlyLaunch)
{
    for (const Path& file : {makeFile("junk.bmp", "BM and no more"), Path("missing")}) {
        Engine engine;
        engine.open(file, FormatCode::Bmp);
        EXPECT_EQ(engine.problem(), "This is not a valid file");
        EXPECT_TRUE(engine.can(VAPI_LAUNCH, CanLaunch));
        EXPECT_FALSE(engine.can(VAPI_LAUNCH, CanRunPresentation) || engine.can(VAPI_PRINT, CanPrint)
                     || engine.can(VAPI_EDIT, CanCopy) || engine.can(VAPI_VIEW, CanZoom));
        EXPECT_FALSE(engine.send(VAPI_VIEW, SetAngle, 90) || engine.send(VAPI_SHEET, NextSheet) || engine.find("BM"));
    }
}

TEST(EngineWindow, ShowsAnyFileAsText)
{
    Engine engine;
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
    EXPECT_THAT(engine.commands, testing::ElementsAre(qbres::CommandProperties));
}

} // namespace
} // namespace glancer::test
