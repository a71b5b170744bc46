#include "convmgr/tests/fixture.h"

#include <fmt/core.h>

namespace glancer::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using PictureRoad = Installation;

TEST_F(PictureRoad, RunsTheEngineIntoATemporaryTarget)
{
    setProfile("IMGCnv", {"GIF,gif,gif,2,0,1,1", "TIFF,tiff,tiff,2,0,1,1", "Other,abcd,wxyz,2,0,1,1"});
    for (const auto& [id, name, written] : {std::tuple("tiff", "MRT\\..+-.{6}\\.tif", "qbraster.dll -sgif -ttiff"),
                                            std::tuple("wxyz", "MRT\\..+-.{6}\\.WXY", "qbraster.dll -sgif -tabcd")}) {
        ConvertRequest request = requestFor(DocumentClass::RasterImage, "GIF", id);
        request.temporaryTarget = true;
        ASSERT_EQ(Manager::instance().convertDocument(request), ConvertStatus::Succeeded) << textOf("log");
        EXPECT_THAT(Path(target).filename().native(), testing::MatchesRegex(name));
        EXPECT_EQ(textOf(target), written);
        std::filesystem::remove(target);
    }
}

TEST_F(PictureRoad, TakesAFaxForARasterPicture)
{
    setProfile("IMGCnv", {"TIFF,tiff,tiff,2,0,1,1", "G4,g4,g4,2,0,0,1"});
    for (const char* to : {"tiff", "g4"}) {
        ConvertRequest request = requestFor(DocumentClass::Fax, "TIFF", to);
        ASSERT_EQ(Manager::instance().convertDocument(request), ConvertStatus::Succeeded) << textOf("log");
        EXPECT_EQ(textOf(target), fmt::format("qbraster.dll -stiff -t{}", to));
    }
}

TEST_F(PictureRoad, AFailureIsLoggedAndLeavesTheTargetAlone)
{
    const auto expectFailure = [&](ConvertRequest request, const char* reason) {
        EXPECT_EQ(Manager::instance().convertDocument(request), ConvertStatus::Failed);
        EXPECT_THAT(textOf("log"), HasSubstr(reason));
        EXPECT_EQ(textOf("target"), "old");
    };
    ConvertRequest request = requestFor(DocumentClass::RasterImage, "GIF", "bmp");
    makeFile(source, "fail");
    expectFailure(request, "could not be converted");
    EXPECT_THAT(textOf("log"), Not(HasSubstr("complaint")));
    makeFile(source, "refuse");
    expectFailure(request, "could not be converted. It is damaged, or holds something that the two formats do not "
                           "share.\nThe engine's complaint: the double refuses the file\n");
    makeFile(source, "crash");
    expectFailure(request, "crashed");

    std::filesystem::remove(home / "qbraster.so");
    makeFile(home / "qbraster.so", "no library");
    expectFailure(request, "qbraster.dll is missing");

    request.sourcePath = "./target";
    expectFailure(request, "four different files");
    request.sourcePath = "nowhere";
    request.detection = nullptr;
    request.temporaryTarget = true;
    expectFailure(request, "does not exist");
}

} // namespace
} // namespace glancer::test
