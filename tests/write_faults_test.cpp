// Whatever goes wrong while a program of ours writes, the source and an existing target stay as they were.

#include "codec/dib.h"
#include "platform/registry.h"
#include "tests/support/support.h"

#include <csignal>
#include <fmt/format.h>
#include <random>
#include <unistd.h>

namespace glancer::test {
namespace {

// One command line that ends in writing place/target, run against every fault in turn.
struct Road {
    // Becomes the last part of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    const char* commandLine;
    bool namesTheFault = false; ///< says that the disk is full, or that the folder may not be written
};

constexpr Road roads[] = {
    {"Driver", "probe convert bmp tiff noise.bmp place/target"},
    {"DriverToJpeg", "probe convert bmp jpeg noise.bmp place/target"},
    {"RasterEngine", "qbraster -stiff -traw -o noise.tif place/target"},
    {"VectorEngine", "qbvector -swmf -teps -o noise.wmf place/target"},
    {"ZipMember", "probe extract noise.zip 0 place/target", true},
    {"TarMember", "probe extract noise.tar 0 place/target", true},
    {"UuencodedMember", "probe extract noise.uue 0 place/target", true},
    {"BinHex", "qbencap -h -oplace/target noise.bmp", true},
    {"Compress", "qbencap -z -oplace/target noise.bmp", true},
    {"Tar", "qbencap -t -oplace/target noise.bmp", true},
    {"Uuencode", "qbencap -u -oplace/target noise.bmp", true},
};

/// A bilevel BMP of random pixels.
void makeNoise(const char* name, int width, int height)
{
    // The pixels start at byte 62: 14 bytes of file header, 40 of bitmap header and two palette
    // colours of 4 bytes.
    ByteWriter bitmap;
    bitmap.text("BM").fill(8).u32(62);
    writeDibHeader(bitmap, width, height, 1, std::array{Rgb{0, 0, 0}, Rgb{255, 255, 255}});
    // The default seed makes the same picture in every run. Random pixels hardly compress, so the
    // converted files stay large enough to hit the size limit.
    std::minstd_rand random;
    // Eight pixels to a byte: 256 by 256 gives 8,192 bytes. Rows get no padding, so the width must
    // be a multiple of 32.
    for (int i = 0; i < width * height / 8; ++i)
        bitmap.u8(int64_t(random() >> 8));
    makeFile(name, bitmap.view());
}

/// Runs a command line of the installation's programs.
RunResult attempt(const std::string& preparation, const std::string& commandLine)
{
    // The preparation runs in the same shell as the command, so its limits and traps reach the
    // program. It must end in "; " or be a prefix command such as env, followed by a space.
    return shell("PATH=" + installationDirectory().native() + ":$PATH; " + preparation + commandLine);
}

class WriteFaults : public testing::TestWithParam<Road> {
protected:
    void SetUp() override
    {
        makeNoise("noise.bmp", 256, 256);
        // The sources for the other roads are made here, before any limit is in force.
        ASSERT_EQ(attempt("",
                          "probe convert bmp tiff noise.bmp noise.tif && probe convert bmp wmf noise.bmp noise.wmf && "
                          "zip noise.zip noise.bmp && tar cf noise.tar noise.bmp && uuencode noise.bmp n >noise.uue")
                      .exitCode,
                  0);
        makeFile("place/target", "precious");
    }

    // The default argument is evaluated at each call, and so gives the command line of the road
    // under test.
    static RunResult attempt(const std::string& preparation, const std::string& commandLine = GetParam().commandLine)
    {
        // Qualified, since the plain name would find this member again.
        return test::attempt(preparation, commandLine);
    }
};

TEST_P(WriteFaults, AreReportedAndDestroyNothing)
{
    const std::string sources = shell("cksum noise.*").output;
    const auto expectReported = [](const RunResult& result, const char* fault, const char* named) {
        EXPECT_EQ(result.exitCode, 1) << fault;
        EXPECT_NE(result.errors, "") << fault;
        if (GetParam().namesTheFault) {
            EXPECT_THAT(result.errors, testing::HasSubstr(named)) << fault;
        }
        // A partial file left beside the target would show up here.
        EXPECT_THAT(filesIn("place"), testing::ElementsAre("target")) << fault;
        EXPECT_THAT(filesIn(temporaryDirectory()), testing::IsEmpty()) << fault;
    };

    // No file may grow beyond 2 KB. The signal for that kills in mid-write; ignored, it leaves a full disk.
    expectReported(attempt("ulimit -f 2; trap '' XFSZ; "), "full disk", "disk is full");
    // Root passes over permission bits through this capability, so the read-only folder would stop
    // nothing. Dropping it makes root fail like any other user.
    const std::string asMortal = ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override " : "";
    expectReported(attempt("chmod a-w place; " + asMortal), "unwritable directory", "folder");
    // Here the signal does kill, in mid-write. The folder is made writable again first, and "-c 0"
    // prevents a core dump. Only the exit status is checked at this point; the target's contents
    // follow below.
    EXPECT_EQ(attempt("chmod u+w place; ulimit -f 2 -c 0; env --default-signal=XFSZ ").exitCode, 128 + SIGXFSZ);

    EXPECT_EQ(textOf("place/target"), "precious");
    EXPECT_EQ(shell("cksum noise.*").output, sources);
    // Comes last because it replaces the target, which the checks above need untouched.
    EXPECT_EQ(attempt("").exitCode, 0) << "the road works when nothing is in its way";
    // A result of 2 KB or less would never have met the limit, and the full disk test would have
    // proved nothing.
    EXPECT_GT(textOf("place/target").size(), 2048u);
}

INSTANTIATE_TEST_SUITE_P(Roads, WriteFaults, testing::ValuesIn(roads),
                         [](const auto& road) { return road.param.name; });

TEST(EngineFaults, AreNamedForWhatTheyAre)
{
    // Its bitmap's record is too large for the vector engine's own road, which a fault of the target must not blame.
    makeNoise("noise.bmp", 2048, 512);
    ASSERT_EQ(
        attempt("", "probe convert bmp tiff noise.bmp noise.tif && probe convert bmp wmf noise.bmp noise.wmf").exitCode,
        0);
    const std::string asMortal = ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override " : "";
    const struct {
        const char* preparation;
        // SOURCE gives way to the file name of each engine road, so "gone/SOURCE" becomes
        // "gone/noise.tif".
        const char* paths;
        const char* said;
    } faults[] = {
        {"ulimit -f 2; trap '' XFSZ; ", "SOURCE place/target", "place/target cannot be written: the disk is full"},
        {"chmod a-w place; ", "SOURCE place/target", "the folder place cannot be written"},
        {"", "SOURCE gone/target", "the folder gone does not exist"},
        {"", "gone/SOURCE place/target", "the folder gone of the source does not exist"},
    };
    constexpr std::pair<const char*, const char*> engineRoads[] = {
        {"qbraster -stiff -tgif", "noise.tif"}, {"qbraster -stiff -tg4", "noise.tif"},
        {"qbraster -stiff -traw", "noise.tif"}, {"qbraster -sbmp -tpcx", "noise.bmp"},
        {"qbvector -swmf -teps", "noise.wmf"},  {"qbvector -swmf -tcgm", "noise.wmf"},
        {"qbvector -swmf -twmf", "noise.wmf"},
    };
    for (const auto& [road, source] : engineRoads) {
        for (const auto& fault : faults) {
            // Renewed for each fault, so that one failure does not spoil the rounds after it.
            makeFile("place/target", "precious");
            std::string paths = fault.paths;
            paths.replace(paths.find("SOURCE"), 6, source);
            const std::string line = fmt::format("{} -w -o {}", road, paths);
            // Only the chmod preparation begins with 'c', and only that fault needs root's
            // override taken away.
            const RunResult result = attempt(fault.preparation + (*fault.preparation == 'c' ? asMortal : ""), line);
            EXPECT_EQ(result.exitCode, 1) << line;
            // The added line break lets the expected text match as a whole line even when it is
            // all the output.
            EXPECT_THAT("\n" + result.output, testing::EndsWith(fmt::format("\nConversion failed: {}\n", fault.said)))
                << fault.preparation << line;
            // Limits end with their shell, but a folder's mode stays. Without this the next round
            // would inherit the fault.
            shell("chmod u+w place");
            EXPECT_EQ(textOf("place/target"), "precious") << line;
        }
    }
    EXPECT_THAT(filesIn(temporaryDirectory()), testing::IsEmpty());
}

TEST(EngineFaults, AreUsageWithoutArguments)
{
    for (const char* engine : {"qbraster", "qbvector"}) {
        // With empty input, an engine that tried to read would reach the end at once instead of
        // waiting.
        const RunResult result = attempt("", fmt::format("{} </dev/null", engine));
        EXPECT_EQ(result.exitCode, 1) << engine;
        EXPECT_EQ(result.output, "") << engine;
        EXPECT_EQ(result.errors, fmt::format("{0}: usage: {0} -sFORMAT -tFORMAT [OPTION]... SOURCE TARGET\n", engine));
    }
}

TEST(Settings, SurviveAFullDisk)
{
    ASSERT_TRUE(registry::setValue("Key", "old"));
    // Set only after the old value is stored. The new value alone has 200 bytes, so it cannot fit
    // in a file of 100.
    const FullDisk full(100);
    EXPECT_FALSE(registry::setValue("Key", std::string(200, 'x')));
    EXPECT_EQ(registry::value("Key"), "old");
}

} // namespace
} // namespace glancer::test
