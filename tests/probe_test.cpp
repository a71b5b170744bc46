// probe passes on what a module complained of when it refused or failed, as the second line of its own complaint.

#include "archive/tests/archive_files.h"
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
    ByteWriter cut;
    cut.text("BM").fill(8).u32(54);
    writeDibHeader(cut, 4, 4, 24, {});
    makeFile("cut.bmp", cut.fill(4 * 12 - 1, 0x55).view());
    // A deflated member whose first block is of the reserved type, and an archive that lost its last byte.
    makeFile("damaged.zip", zipFile({{.name = "a", .data = "abc", .method = zip::Method::Deflated, .packed = "\7"}}));
    const Bytes sound = zipFile({{"a", "abc"}});
    makeFile("cut.zip", ByteView(sound).first(sound.size() - 1));
    makeFile("later.zip", zipFile({{.name = "a", .data = "abc", .versionNeeded = 63}}));
    makeFile("notes.txt", "Only words, and no workbook.\n");
    makeFile("drawing.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n0 0 moveto 10 10 lineto stroke\n");
    constexpr std::string_view why = "the bitmap's depth or compression is not supported\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"objects", "bmp", "deep.bmp"},
         "probe objects: the reader refuses the file\nprobe objects: " + std::string(why)},
        {{"convert", "bmp", "gif", "deep.bmp", "out.gif"},
         "probe convert: no reader takes the source (-3)\nprobe convert: " + std::string(why)},
        {{"objects", "bmp", "missing.bmp"}, "probe objects: the file cannot be opened\n"},
        // The writer gives up only because the reader did.
        {{"convert", "bmp", "bmp", "cut.bmp", "out.bmp"},
         "probe convert: the picture could not be written (-8)\nprobe convert: the data ends early\n"},
        {{"extract", "damaged.zip", "0", "out"}, "probe extract: A block is of an unknown type.\n"},
        {{"extract", "later.zip", "0", "out"}, "probe extract: The member needs version 6.3 of ZIP.\n"},
        {{"list", "cut.zip"},
         "probe list: This is not a valid file\nprobe list: the archive has no end of central directory record\n"},
        // Reading the text as records runs off its end, which only tells that it is no workbook.
        {{"sheet", "notes.txt"}, "probe sheet: not an Excel file\n"},
        // The detector asks the EPS reader whether the drawing is an image, and takes its refusal for a no.
        {{"list", "drawing.eps"}, "probe list: This is not a valid file\n"},
    };
    for (auto [arguments, errors] : cases) {
        arguments.insert(arguments.begin(), programPath("probe"));
        const RunResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments[1];
        EXPECT_EQ(result.errors, errors);
    }
}

TEST(Probe, ListsNamesAsTheViewerShowsThem)
{
    makeFile("named.tar", tarFile({{"tab\tbell\a\x7F", "abc"}}));
    EXPECT_EQ(run({programPath("probe"), "list", "named.tar"}).output, "3\ttab bell  \n");
}

} // namespace
} // namespace glancer::test
