// probe passes on what a module complained of when it refused or failed, as the second line of its own complaint.

#include "codec/dib.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

TEST(Probe, SaysWhyAModuleRefusedTheFile)
{
    ByteWriter deep;
    deep.text("BM").fill(8).u32(54);
    writeDibHeader(deep, 1, 1, 32, {});
    makeFile("deep.bmp", deep.u32(0x00FFFFFF).view());
    constexpr std::string_view why = "the bitmap's depth or compression is not supported\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"objects", "bmp", "deep.bmp"},
         "probe objects: the reader refuses the file\nprobe objects: " + std::string(why)},
        {{"convert", "bmp", "gif", "deep.bmp", "out.gif"},
         "probe convert: no reader takes the source (-3)\nprobe convert: " + std::string(why)},
        {{"objects", "bmp", "missing.bmp"}, "probe objects: the file cannot be opened\n"},
    };
    for (auto [arguments, errors] : cases) {
        arguments.insert(arguments.begin(), programPath("probe"));
        const RunResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments[1];
        EXPECT_EQ(result.errors, errors);
    }
}

} // namespace
} // namespace glancer::test
