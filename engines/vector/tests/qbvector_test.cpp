/*
 * Tests the converter from outside, mostly by running the qbvector program through a shell and
 * checking its exit code, messages and output files, and in two tests by loading its module and
 * calling the exported entries. Sources are built in memory and written to the current folder,
 * which has to start empty because several tests compare its whole contents to prove that no work
 * file stays behind. Some results are drawn by Ghostscript, which has to be installed, as does
 * ImageMagick's convert.
 */
#include "engines/vector/tests/chart_files.h"
#include "engines/vector/tests/listing.h"
#include "include/engines.h"
#include "include/mrifcnvt.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "tests/support/folder_watch.h"

#include <fmt/format.h>

namespace glancer::test {
namespace {

// The comment in the middle of the second line is a decoy: a box counts only at the start of a
// line. The fraction in 792.5 shows what becomes of a height that is not whole.
constexpr std::string_view program =
    "%!PS-Adobe-3.0 EPSF-3.0\n% not %%BoundingBox: 1 1 2 2\n%%BoundingBox: 0 0 612 792.5\n";
// Fills the left half of a page 2000 wide and 1500 high, from 0 0 to 1000 1500, in colour 0.
const Data presentation =
    harvardPresentation({opRecord(0x1110, u8(0, 0, 0, 0)), opRecord(0x1071, le16(0, 0, 0, 0, 1000, 1500))});

RunResult engine(const std::string& arguments)
{
    return shell(programPath("qbvector").string() + " " + arguments);
}

TEST(QbVector, CarriesPostScriptThroughWpgAndBack)
{
    for (const size_t size : {100, 40000}) {
        // Pads with blanks to the exact size. The size must not be below the program's 82
        // characters, or the unsigned subtraction wraps.
        const std::string eps = std::string(program).append(size - program.size(), ' ');
        makeFile("in.eps", eps);
        ASSERT_EQ(engine("-seps -twpgeps -o in.eps out.wpg").exitCode, 0);
        const std::string wpg = textOf("out.wpg");
        // The page size is in 1200ths of an inch: 612 points are 8.5 inches or 10200 units, and
        // 13200 comes from 792, the height without its fraction.
        EXPECT_EQ(wpg.substr(16, 8), asText(Data{u8(15, 6, 1, 1), le16(10200, 13200)}));
        // The record's length covers the program and the 8 bytes of its box. 100 gives a plain
        // word of 108; 40000 does not fit 15 bits, so a word with the top bit set goes first and
        // 40008 follows.
        const Data head{u8(17, 0xFF), size > 32767 ? le16(0x8000) : Data(), le16(size + 8, 0, 0, 612, 792)};
        EXPECT_EQ(wpg.substr(104, head.size()), asText(head));

        for (const char* source : {"-swpgeps", "-swpgepsx -p16 -c"}) {
            ASSERT_EQ(engine(std::string(source) + " -tps -o out.wpg back.ps").exitCode, 0);
            EXPECT_EQ(textOf("back.ps"), eps);
        }
    }
    EXPECT_THAT(filesIn("."), ElementsAre("back.ps", "in.eps", "out.wpg"));
}

TEST(QbVector, SaysWhyItFailsAndLeavesTheTargetAlone)
{
    makeFile("plain.wpg", wpgFile({}));
    // Three bytes are too few for the box of 8 bytes that opens a PostScript record.
    makeFile("short.wpg", wpgFile(wpgRecord(wpg::Record::PostScript, zeros(3))));
    // Phase one accepts this program, so the rows that use it reach phase two. The box in the
    // header is deferred, and the real one that follows does not help the wpgeps target.
    makeFile("atend.eps", "%!PS-Adobe-3.0\n%%BoundingBox: (atend)\n%%BoundingBox: 0 0 1 1\n");
    makeFile("chart", presentation);
    // Rows with -w expect the reason as output; the rows without it, and the one with -W0, must
    // fail in silence. The target's name is appended to each row, so the last one names a single
    // file as both source and target.
    const std::pair<const char*, const char*> cases[] = {
        {"-swpgeps -teps -w -o plain.wpg", "wpgeps Conversion: not a graphics WPG file; conversion aborted\n"
                                           "Conversion failed: phase one could not convert wpgeps into sgif\n"},
        {"-swpgeps -teps -o short.wpg", ""},
        {"-seps -tps -w -o chart",
         "eps Conversion: epsSrcInit() failed\nConversion failed: phase one could not convert eps into sgif\n"},
        {"-seps -twpgeps -w -o atend.eps",
         "wpgeps Conversion: wepTrgInit() failed\nConversion failed: phase two could not convert sgif into wpgeps\n"},
        {"-seps -tcgm -w -o atend.eps",
         "cgm Conversion: source format error\nConversion failed: phase two could not convert sgif into cgm\n"},
        {"-seps -tddif -w -o atend.eps",
         "Graphic Conversion: UNKNOWN trg format\nConversion failed: the conversion driver did not convert eps into "
         "ddif: no filter reads eps, or its reader refused the file (result -3): the program does not draw one "
         "hexadecimal image\n"},
        {"-shg -twmf -w chart", "Conversion failed: target exists, and only -o lets it be replaced\n"},
        {"-swmf -tps -w -o chart",
         "Conversion failed: ps takes only PostScript sources (eps, wpgepsx, wpgeps, or SGIF that holds PostScript)\n"},
        {"-shg -twpgeps -w -o chart", "Conversion failed: wpgeps takes only PostScript sources (eps, wpgepsx, "
                                      "wpgeps, or SGIF that holds PostScript)\n"},
        {"-ssgif -tsgif -w -o chart", "Conversion failed: there is nothing to convert from sgif into sgif\n"},
        {"-sxl -twmf -w -o chart", "xl Conversion: the chart is cut short\nxl Conversion: xlSrcInit() failed\n"
                                   "Conversion failed: phase one could not convert xl into sgif\n"},
        {"-shg -twmf chart", ""},
        {"-shg -twmf -o -W0 chart", ""},
        {"-shg -tbmp -o chart", ""},
        {"-s -twmf -o plain.wpg", ""},
        {"-shg -twmf -o ./target", ""},
    };
    // The target holds a readable presentation, so the row that also uses it as its source cannot
    // fail for its contents.
    makeFile("target", presentation);
    for (const auto& [arguments, message] : cases) {
        const RunResult result = engine(std::string(arguments) + " target");
        EXPECT_NE(result.exitCode, 0) << arguments;
        EXPECT_EQ(result.output, message);
        // A failed run must leave the old target byte for byte, even where -o would have let it be
        // replaced.
        EXPECT_EQ(bytesOf("target"), Bytes(presentation));
    }
    // The four sources and the target; a sixth file would be a work file left behind.
    EXPECT_EQ(filesIn(".").size(), 5u);
}

TEST(QbVector, NamesAFullDiskAndBlamesNoSource)
{
    makeFile("in.wmf", wmfFile({wmfRecord(wmf::Function::Rectangle, le16(4, 3, 2, 1))}));
    // The device exists already, so -o is needed to get as far as writing, and each write to it
    // fails for lack of space.
    EXPECT_EQ(engine("-swmf -teps -w -o in.wmf /dev/full").output,
              "Conversion failed: /dev/full cannot be written: the disk is full\n");
    // Stays in force until the end of the test, so the source has to be written before it.
    const FullDisk full(4096);
    const RunResult result = engine("-swmf -teps -w in.wmf out.eps");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "Conversion failed: out.eps cannot be written: the disk is full\n");
    // No partly written out.eps may remain.
    EXPECT_THAT(filesIn("."), ElementsAre("in.wmf"));
}

TEST(QbVector, DrawsAsEpsAMetafileThatOnlyItReads)
{
    // A bitmap of 32 bits, which the filter refuses and the engine passes over.
    const Data bitmap = wmfRecord(wmf::Function::StretchDiBits, {le32(wmf::sourceCopy), le16(0, 1, 1, 0, 0, 1, 1, 0, 0),
                                                                 dibHeader(1, 1, 32), zeros(4)});
    const Data file = wmfFile({wmfRecord(wmf::Function::SetWindowExt, le16(100, 100)),
                               wmfRecord(wmf::Function::Rectangle, le16(90, 90, 10, 10)), bitmap});
    makeFile("in.wmf", file);
    ASSERT_EQ(engine("-swmf -teps in.wmf out.eps").exitCode, 0);
    // Ghostscript reports the box on its error stream, hence the redirection. An empty page gives
    // 0 0 0 0, so a third number that starts with 1 to 9 proves that something was drawn.
    const RunResult ink = shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox out.eps 2>&1");
    EXPECT_THAT(ink.output, testing::ContainsRegex("%%BoundingBox: [0-9]+ [0-9]+ [1-9]"));

    // When the engine cannot read it either, the driver says why.
    makeFile("cut.wmf", ByteView(file).first(file.size() - 6));
    EXPECT_THAT(engine("-swmf -teps -w -o cut.wmf out.eps").output,
                testing::HasSubstr("Conversion failed: the conversion driver did not convert wmf into eps"));
}

TEST(QbVector, ReplacesATargetOnlyWhenAsked)
{
    makeFile("in.wmf", wmfFile({wmfRecord(wmf::Function::Rectangle, le16(4, 3, 2, 1))}));
    for (const char* target : {"cgm", "eps", "wmf", "wpg", "sgif"}) {
        // Written afresh for each format, since the run with -o replaces it.
        makeFile("old", "old");
        const std::string formats = fmt::format("-swmf -t{} ", target);
        EXPECT_EQ(engine(formats + "in.wmf old").exitCode, 1) << target;
        EXPECT_EQ(textOf("old"), "old") << target;
        EXPECT_EQ(engine(formats + "-o in.wmf old").exitCode, 0) << target;
        EXPECT_NE(textOf("old"), "old") << target;
    }
    EXPECT_THAT(filesIn("."), ElementsAre("in.wmf", "old"));
}

TEST(QbVector, GivesTheTextOfItsOwnMetafilesTheirAngleAndFace)
{
    const auto font = [](int angle, int weight, int italic, int charSet, int pitchAndFamily, const char* face) {
        // Angles are in tenths of a degree, so 900 is a quarter turn. The face gets one or two
        // zeros, which ends the string and keeps the record at whole words: "Arial" takes one,
        // "Symbol" two. Deleting object 0 straight after selecting it frees the slot for the next
        // font, so the text has to be drawn with values kept from the selection.
        return Data{wmfRecord(wmf::Function::CreateFontIndirect,
                              {le16(-100, 0, angle, angle, weight), u8(italic, 0, 0, charSet, 0, 0, 0, pitchAndFamily),
                               face, zeros(2 - std::string_view(face).size() % 2)}),
                    wmfRecord(wmf::Function::SelectObject, le16(0)), wmfRecord(wmf::Function::DeleteObject, le16(0))};
    };
    // The coordinates come as y, then x: the text stands at x 100, y 500.
    const auto text = wmfRecord(wmf::Function::TextOut, {le16(2), "ab", le16(500, 100)});
    const Data file = wmfFile({wmfRecord(wmf::Function::SetWindowExt, le16(1000, 1000)),
                               font(900, 700, 1, 0, 0x22, "Arial"), text, font(0, 400, 0, 2, 0x12, "Symbol"), text});
    // The rtfw source is the metafile as hexadecimal digits, two for each byte.
    makeFile("in.hex", fmt::format("{:02x}", fmt::join(file, "")));
    ASSERT_EQ(engine("-srtfw -teps in.hex out.eps").exitCode, 0);
    // Helvetica, bold and italic, and turned by a quarter; then Symbol.
    EXPECT_THAT(
        textOf("out.eps"),
        testing::ContainsRegex(
            R"(100 SFS F3BI SFN[[:space:]]+[^\n]* M (89\.9|90\.0) R[[:space:]]+\(ab\) PLT [^\n]*[[:space:]]+100 SFS F4 SFN)"));
}

TEST(QbVector, NamesNoWorkFileBesideABareTarget)
{
    // Has to exist before the conversion starts, because it collects the folder's listings while
    // the engine works.
    const FolderWatch watch;
    const Data file = wmfFile({wmfRecord(wmf::Function::Rectangle, le16(4, 3, 2, 1))});
    makeFile("in.hex", fmt::format("{:02x}", fmt::join(file, "")));
    const char* const arguments[] = {"qbvector", "-srtfw", "-twmf", "in.hex", "out.wmf"};
    const Module module = Module::load(qbvector::fileName);
    ASSERT_EQ(module.entry<EngineEntry>(engineEntryOrdinal)(std::size(arguments), arguments, nullptr), 0);
    // Without this the loop below would pass with nothing observed.
    ASSERT_FALSE(watch.listings.empty());
    for (const auto& listing : watch.listings)
        EXPECT_THAT(listing, ElementsAre("in.hex"));
}

TEST(QbVector, FindsHarvardGraphicsAndDrawsItForGhostscript)
{
    makeFile("chart", presentation);
    // The empty format after -s leaves it to the program to recognise the file.
    ASSERT_EQ(engine("-s -teps chart out.eps").exitCode, 0);
    // Cropping to the bounding box makes the image exactly the page, which is then squeezed into
    // two pixels, one for each half. In the bitmap text 1 is black and 0 white, so "1 0" means a
    // dark left and an empty right half.
    const RunResult halves = shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r10 -sDEVICE=pgm -o - out.eps"
                                   " | convert - -scale '2x1!' -threshold 50% -compress none pbm:-");
    EXPECT_THAT(halves.output, testing::HasSubstr("\n1 0"));
}

TEST(QbVector, PlacesAChartInPointsAtItsSize)
{
    // Six inches by four, in points with 16 bits of fraction; a size in no known unit fits a letter page.
    for (const auto& [size, box] :
         {std::pair(le32(432 << 16, 288 << 16), "0 0 432 288"), std::pair(le32(8500, 6000), "0 0 612 432")}) {
        makeFile("chart.xlc", ExcelChart{.series = {{1, 2}}, .size = size}.file());
        // The command has no -o, so the file of the previous round would make it fail.
        std::filesystem::remove("chart.eps");
        ASSERT_EQ(engine("-sxl -teps chart.xlc chart.eps").exitCode, 0);
        EXPECT_THAT(textOf("chart.eps"), testing::HasSubstr(std::string("%%BoundingBox: ") + box + "\r\n"));
    }
}

TEST(QbVector, ExportsConvertForTheViewerAndKeepNothingBetweenCalls)
{
    const Module module = Module::load(qbvector::fileName);
    // Both exports share one signature. The result is tested first because out.wmf may still be
    // there from an earlier call; the size then rules out an empty metafile, whose placeable
    // header, header and end record take 22 + 18 + 6 = 46 bytes.
    const auto toWmf = [&](int ordinal, const Data& file) {
        const int result = module.entry<decltype(HGTOWMF)>(ordinal)(makeFile("source", file).c_str(), "out.wmf");
        return result == 0 && asText(bytesOf("out.wmf")).size() > 50;
    };
    EXPECT_TRUE(toWmf(qbvector::excelChartToWmfOrdinal, ExcelChart{{{1, 2}}}.file()));
    EXPECT_TRUE(toWmf(qbvector::harvardGraphicsToWmfOrdinal, presentation));

    const Data symbols = harvardSymbols(harvardElement(3, le16(5, 1, 3, 2, 0, 0, 0, 9, 9)));
    makeFile("symbols", symbols);
    // -n1 picks symbol 1. The call after it passes no number and must fail on symbol 0, which
    // shows that the choice does not outlive its call.
    const char* const arguments[] = {"qbvector", "-shg", "-tcgm", "-n1", "symbols", "out.cgm"};
    EXPECT_EQ(module.entry<EngineEntry>(engineEntryOrdinal)(std::size(arguments), arguments, nullptr), 0);
    EXPECT_THAT(listing(bytesOf("out.cgm"), {"POLY"}), ElementsAre("POLYLINE 0 0 9 9"));
    EXPECT_FALSE(toWmf(qbvector::harvardGraphicsToWmfOrdinal, symbols)); // symbol 0 is missing
}

TEST(QbVector, TakesAnswersAndTracesOnRequest)
{
    makeFile("in.wmf", wmfFile({wmfRecord(wmf::Function::CreatePenIndirect, zeros(10)),
                                wmfRecord(wmf::Function::SelectObject, le16(0)),
                                wmfRecord(wmf::Function::Rectangle, le16(4, 3, 2, 1))}));
    // The answers are read in a fixed order, formats first and file names later, and the blank
    // lines count as answers too. The second run finds the out.cgm of the first, so they must also
    // permit replacing it.
    makeFile("answers", "wmf\ncgm\n\n\nYES\nin.wmf\nout.cgm\nno\n");
    const RunResult quiet = engine("@answers");
    EXPECT_EQ(std::pair(quiet.exitCode, quiet.output), std::pair(0, std::string()));
    // The source gives bottom 4, right 3, top 2, left 1. With y turned upward on a height of 1440,
    // bottom becomes 1436 and top 1438.
    EXPECT_THAT(listing(bytesOf("out.cgm"), {"RECT"}), ElementsAre("RECTANGLE 3 1436 1 1438"));

    // Set after the quiet run, because the program inherits the environment and then reports each
    // record and element it handles.
    setenv("GRPSRC", "DEBUG", true);
    setenv("GRPTRG", "DEBUG", true);
    EXPECT_THAT(
        engine("@answers").output,
        testing::ContainsRegex(
            "command is: grpsrcqb.*\\(Rectangle\\).*conversion OK.*\\(4, 11\\) \\[RECTANGLE\\].*conversion OK"));
}

} // namespace
} // namespace glancer::test
