/*
 * Drives the raster engine from end to end, through its entry points, its host program and its
 * dialog, and checks results, printed text and the files left behind. The fixture stores one 16 by
 * 2 black and white picture as pict, pbm and bmp, so that different routes can be held against the
 * same pixels. Netpbm's tools serve as independent encoders and decoders. The exact folder
 * listings need a working folder that holds nothing but the fixture's files when a test starts.
 */
#include "codec/dib.h"
#include "engines/framework/dialog.h"
#include "engines/raster/tests/source_files.h"
#include "filters/raster/tests/raster_files.h"
#include "include/engines.h"
#include "include/mrifcnvt.h"
#include "platform/interrupt.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "tests/support/folder_watch.h"
#include "tests/support/support.h"

#include <csignal>
#include <sstream>

namespace glancer::test {

namespace {

using engine::Words;
using testing::ElementsAre;
using testing::HasSubstr;

class RasterEngine : public testing::Test {
protected:
    void SetUp() override
    {
        // Rows of two bytes are too short for PICT to pack, so they are stored plain. The two rows
        // differ and 1234 is not its own mirror image, so a flipped, mirrored or inverted result
        // cannot pass for the right one.
        makeFile("in.pict", Pict().bitmap({16, 2, 2, {0xF0, 0x0F, 0x12, 0x34}}).file());
        ASSERT_EQ(shell(R"(printf 'P4\n16 2\n\xF0\x0F\x12\x34' | tee in.pbm | ppmtobmp >in.bmp)").exitCode, 0);
    }

    static int16_t convert(const std::string& line, ServiceRecord* service = nullptr)
    {
        const Words words = engine::splitCommandLine("qbraster.dll " + line);
        // The pointers borrow from words, which must stay alive and unchanged until the call
        // returns.
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        return QBRASTER(int16_t(argv.size()), argv.data(), service);
    }

    /// What a conversion printed on its standard output, with what it returned.
    struct Printed {
        int16_t result;
        std::string text;
    };
    static Printed printedBy(const std::string& line)
    {
        // Googletest allows one capture of standard output at a time, so a caller must not hold
        // one of its own.
        testing::internal::CaptureStdout();
        const int16_t result = convert(line);
        return {result, testing::internal::GetCapturedStdout()};
    }

    // The decoder is a shell command that writes a portable map. Its output is brought down to one
    // bit per pixel and compared byte for byte with in.pbm; the pipeline's exit code is that of
    // cmp, its last command.
    static bool holdsThePicture(const std::string& decoder)
    {
        return shell(decoder + " | ppmtopgm | pgmtopbm -threshold | cmp - in.pbm").exitCode == 0;
    }

    const Bytes m_rows = fromHex("F00F 1234");
};

struct StatusWindow : Receiver {
    intptr_t receive(const Message& message) override
    {
        // Other messages may arrive here too, so the number is compared first. The percentage is
        // in the upper half of lParam.
        if (message.id == registerMessage(mrifcnvt::statusMessage))
            percentages.push_back(message.lParam >> 16);
        // Raised while the sender is still at work, so the interrupt falls in the middle of a
        // conversion.
        if (interrupts)
            std::raise(SIGINT);
        return 0;
    }

    std::vector<intptr_t> percentages;
    bool interrupts = false;
    // Declared last, so that it is built after, and destroyed before, the members that receive()
    // uses.
    Mailbox mailbox{"status", *this};
};

} // namespace

TEST_F(RasterEngine, TakesEveryRouteAndLeavesNoWorkFile)
{
    // The steps build on each other: a is read again for d, and e passes through f to g. A step
    // that fails therefore ends the test.
    ASSERT_EQ(convert("-sbmp -tgif in.bmp a"), 0);
    EXPECT_TRUE(holdsThePicture("giftopnm a"));
    ASSERT_EQ(PICTTOTIFF("in.pict", "b"), 0);
    EXPECT_TRUE(holdsThePicture("tifftopnm b"));
    ASSERT_EQ(convert("-spict -traw -c -iinfo in.pict c"), 0);
    EXPECT_EQ(bytesOf("c"), m_rows);
    // The size in pixels, then in inches at the 72 dots per inch of a pict: 16 / 72 = 0.222222 and
    // 2 / 72 = 0.027778.
    EXPECT_EQ(textOf("info"), "16 2 \n0.222222 0.027778\n");
    ASSERT_EQ(convert("-sgif -traw a d"), 0);
    EXPECT_EQ(bytesOf("d"), m_rows);
    ASSERT_EQ(convert("-spict -tsiif in.pict e"), 0);
    ASSERT_EQ(convert("-ssiif -tg4 e f"), 0);
    // Group 4 data does not state its own size, so the command line has to give width and height.
    ASSERT_EQ(convert("-sg4 -tbmp -l16 -h2 f g"), 0);
    EXPECT_TRUE(holdsThePicture("bmptopnm g"));
    // Seven targets, the info file and the three files of the fixture; a forgotten work file would
    // be one name too many.
    EXPECT_THAT(filesIn("."), ElementsAre("a", "b", "c", "d", "e", "f", "g", "in.bmp", "in.pbm", "in.pict", "info"));
}

TEST_F(RasterEngine, NamesNoWorkFileBesideABareTarget)
{
    const FolderWatch watch;
    ASSERT_EQ(convert("-sbmp -tg4 in.bmp out.g4"), 0);
    // Without a listing the loop below would pass without having checked anything.
    ASSERT_FALSE(watch.listings.empty());
    for (const auto& listing : watch.listings)
        EXPECT_THAT(listing, ElementsAre("in.bmp", "in.pbm", "in.pict"));
}

TEST_F(RasterEngine, HandsTheShapeOfABareSourceToPhaseOne)
{
    makeFile("padded.rtf", "{0f80 ff, F0 7F ff}");
    makeFile("deep.rtf", "6E");
    // Ones are white in the source, so bits come out inverted. Rows of 10 pixels take 2 bytes:
    // 0F80 and FFF0 become F07F and 000F. With 14 unused bits a row takes 3 bytes, so the ff is
    // passed over and F07F becomes 0F80. With -R4, 6E is two pixels of 4 bits, a dark colour and a
    // light one, which gives the bits 10, or 80.
    const std::pair<const char*, const char*> cases[] = {
        {"-l10 -h2 padded.rtf", "F07F 000F"},
        {"-l10 -h2 -u14 padded.rtf", "F07F 0F80"},
        {"-l2 -h1 deep.rtf", "91"},
        {"-l2 -h1 -R4 deep.rtf", "80"},
    };
    for (const auto& [line, rows] : cases) {
        ASSERT_EQ(convert("-srtf -traw -o " + std::string(line) + " out"), 0) << line;
        EXPECT_EQ(bytesOf("out"), fromHex(rows)) << line;
    }
}

TEST_F(RasterEngine, RefusesBadCommandLines)
{
    // The line is valid without the added options, so each refusal is owed to them alone. They
    // come after -spict and -traw, which lets a second -s or -t replace the first.
    for (const std::string options : {"-A361", "-m2", "-j3", "-p-1", "-W-1", "-Wnan", "-l70000", "-lx", "-ox", "-i",
                                      "-q", "-sPICT", "-srtf -l8", "-sg4", "-tili -W1 -H1", "-tddif", "-tnote"})
        EXPECT_EQ(convert("-spict -traw " + options + " in.pict out"), -1) << options;
    EXPECT_EQ(convert("-spict -o in.pict out"), -1);
    EXPECT_EQ(convert("-spict in.pict out"), -1);
    // A refused line must not leave even an empty target.
    EXPECT_THAT(filesIn("."), ElementsAre("in.bmp", "in.pbm", "in.pict"));

    // The ends of the ranges are accepted: 360 passes where 361 was refused above, and so does a
    // height of 0. The later -H1 then decides, as the info file shows.
    ASSERT_EQ(convert("-spict -traw -H0 -A360 -W2 -H1 -iinfo in.pict out"), 0);
    EXPECT_EQ(textOf("info"), "16 2 \n2.000000 1.000000\n");
    // The same conversion without -W and -H must fall back to the picture's own size, so nothing
    // may be carried over from the call before. It needs -o because out exists by now.
    ASSERT_EQ(convert("-spict -traw -o -iinfo in.pict out"), 0);
    EXPECT_THAT(textOf("info"), HasSubstr("0.222222")) << "the size outlived its call";
}

TEST_F(RasterEngine, ReplacesAFileOnlyWhenAskedAndWithAFinishedOne)
{
    makeFile("old", "old");
    // A hard link is the source under another name, which a comparison of paths would not notice.
    // Writing to it would destroy the source, so even -o must not allow it.
    std::filesystem::create_hard_link("in.pict", "link");
    const Bytes source = bytesOf("in.pict");
    for (const char* line :
         {"-spict -traw in.pict old", "-spict -tbmp in.pict old", "-sbmp -traw in.bmp old", "-sbmp -tgif in.bmp old",
          "-sbmp -tpcx in.bmp old", "-sbmp -ttiff in.bmp old", "-spict -traw -o missing old",
          "-spict -traw -o in.bmp old", "-sgif -tbmp in.bmp old", "-spict -traw -o in.pict link",
          "-spict -tbmp -o in.pict ./in.pict", "-spict -traw -o -iin.pict in.pict /dev/null"})
        EXPECT_EQ(convert(line), -1) << line;
    {
        // The shortage ends with this block, so the conversions further down can write again.
        const FullDisk full(1000);
        EXPECT_EQ(convert("-sbmp -tmac -o in.bmp old"), -1);
    }
    EXPECT_EQ(textOf("old"), "old");
    EXPECT_EQ(bytesOf("in.pict"), source);
    EXPECT_THAT(filesIn("."), ElementsAre("in.bmp", "in.pbm", "in.pict", "link", "old"));

    // The same targets are accepted once -o is given and the source is good, on both the road to
    // raw and the road to gif.
    EXPECT_EQ(convert("-spict -traw -o in.pict old"), 0);
    EXPECT_EQ(bytesOf("old"), m_rows);
    EXPECT_EQ(convert("-sbmp -tgif -o in.bmp old"), 0);
    EXPECT_TRUE(holdsThePicture("giftopnm old"));
}

TEST_F(RasterEngine, SaysWhyAConversionFailsWhenWarningsAreOn)
{
    makeFile("old", "old");
    makeFile("bad.gif", "GIF89a");
    ByteWriter deep;
    // A BMP file starts with 14 bytes: the letters, 8 bytes that do not matter here, and the
    // offset of the pixels. Without a palette they follow the 40 bytes of the next header, at 14 +
    // 40 = 54.
    deep.text("BM").fill(8).u32(54);
    writeDibHeader(deep, 1, 1, 32, {});
    makeFile("deep.bmp", deep.u32(0x00FFFFFF).view());
    ByteWriter cut;
    cut.text("BM").fill(8).u32(54);
    writeDibHeader(cut, 4, 4, 24, {});
    // Four pixels of 3 bytes make rows of 12 bytes, so the last of the four rows lacks a single
    // byte.
    makeFile("cut.bmp", cut.fill(4 * 12 - 1, 0x55).view());
    // Where several things are wrong, the expected sentence also settles which check speaks first:
    // in.bmp as its own target exists as well, yet the answer is about the source.
    const std::pair<const char*, const char*> cases[] = {
        {"-sgif -tbmp missing.gif out", "the source missing.gif cannot be read"},
        // The writer gives up only because the reader did: the reader's sentence is the one to say.
        {"-sbmp -tgif cut.bmp out", "could not write it (result -8): the data ends early\n"},
        {"-spict -traw missing.pict out", "the source missing.pict cannot be read"},
        {"-sbmp -tgif in.bmp old", "old exists, and only -o lets it be replaced"},
        {"-spict -tbmp in.pict old", "old exists, and only -o lets it be replaced"},
        {"-sbmp -tgif in.bmp in.bmp", "the source is its own target"},
        {"-sgif -tbmp -o bad.gif out", "did not convert gif into bmp: no filter reads gif, or its reader refused the "
                                       "file (result -3)"},
        {"-sbmp -tgif deep.bmp out", "no filter reads bmp, or its reader refused the file (result -3): the bitmap's "
                                     "depth or compression is not supported\n"},
        {"-sbmp -tddif in.bmp out", "did not convert bmp into ddif: no filter writes ddif, or its writer would not "
                                    "start (result -5)"},
        {"-sbmp -tg4 in.bmp missing/out", "the folder missing does not exist"},
        {"-sbmp -tgif in.bmp missing/out", "the folder missing does not exist"},
        {"-spict -tbmp in.bmp out", "phase one could not convert pict into siif"},
        {"-sbmp -tbmp -q in.bmp out", "-q is not an option, or its value is out of range"},
        {"-spcx -tbmp -A400 in.bmp out", "-A400 is not an option, or its value is out of range"},
        {"-sbmp in.bmp out", "no -t names the target's format"},
        {"-sBMP -tgif in.bmp out", "this engine knows no format named BMP"},
        {"-sraw -tgif -l8 in.bmp out", "a raw source needs -l and -h"},
        {"-spict -traw -iold/info in.pict out", "the info file old/info cannot be written"},
    };
    for (const auto& [line, cause] : cases) {
        const auto [result, said] = printedBy("-w " + std::string(line));
        EXPECT_EQ(result, -1) << line;
        EXPECT_THAT(said, testing::EndsWith("\n")) << line;
        // Takes the last line only, since a reader may have printed lines of its own before. The
        // search starts in front of the final line break; if there is no other, rfind gives npos,
        // and adding 1 wraps it to 0, the start of the text.
        EXPECT_THAT(said.substr(said.rfind('\n', said.size() - 2) + 1),
                    testing::AllOf(testing::StartsWith("Conversion failed: "), HasSubstr(cause)))
            << line;
    }
    // Several of the cases above name old as their target, and none may have touched it.
    EXPECT_EQ(textOf("old"), "old");

    const Printed quiet = printedBy("-sgif -tbmp missing.gif out");
    EXPECT_EQ(quiet.result, -1);
    EXPECT_EQ(quiet.text, "") << "without -w, nothing";
}

TEST_F(RasterEngine, SaysWithWarningsOnWhatTheReaderPutUpWith)
{
    // Two strips of two rows each, of which the first holds one.
    using enum tiff::Tag;
    makeFile("cut.tif", tiffFile({tiffImage({{0xF0}, {0x12, 0x34}}, {{ImageLength, {4}}, {RowsPerStrip, {2}}})}));
    // The two targets take different roads through the engine, and both must give the same
    // warning, once, and still succeed.
    for (const std::string target : {"bmp", "raw"}) {
        const Printed warned = printedBy(fmt::format("-stiff -t{} -w cut.tif out.{}", target, target));
        EXPECT_EQ(warned.result, 0) << target;
        EXPECT_EQ(warned.text, "tiff Conversion: the image's data ends early\n") << target;
    }
    // The missing second row is filled with 00, and the second strip still begins at the third
    // row, so a short strip does not shift what follows it.
    EXPECT_EQ(bytesOf("out.raw"), fromHex("F0 00 12 34"));

    const Printed quiet = printedBy("-stiff -tbmp -o cut.tif out.bmp");
    EXPECT_EQ(quiet.result, 0);
    EXPECT_EQ(quiet.text, "") << "without -w, nothing";
}

TEST_F(RasterEngine, SaysWhichOptionsTheDriversRoadDoesNotApply)
{
    // An option that is not applied brings a notice, not a failure. The last case shows that the
    // same options are taken without a word where they do apply.
    const std::pair<const char*, const char*> cases[] = {
        {"-sbmp -tgif -b -iinfo in.bmp a",
         "-b and -i are not applied: the conversion driver alone converts bmp into gif\n"},
        {"-sbmp -tgif -b in.bmp b", "-b is not applied: the conversion driver alone converts bmp into gif\n"},
        {"-sbmp -tgif -iinfo in.bmp c", "-i is not applied: the conversion driver alone converts bmp into gif\n"},
        {"-sbmp -tgif in.bmp d", ""},
        {"-sbmp -traw -b -iinfo in.bmp e", ""},
    };
    for (const auto& [line, said] : cases) {
        const Printed printed = printedBy(line);
        EXPECT_EQ(printed.result, 0) << line;
        EXPECT_EQ(printed.text, said) << line;
    }
    EXPECT_TRUE(holdsThePicture("giftopnm a"));
    // At 96 dots per inch, 16 / 96 = 0.166667 and 2 / 96 = 0.020833.
    EXPECT_EQ(textOf("info"), "16 2 \n0.166667 0.020833\n") << "written by the phases' road alone";
}

TEST_F(RasterEngine, LoadsThroughTheServiceRecordOfThisCallOnly)
{
    // Static, because the lambda below captures nothing and could not reach a local variable
    // otherwise.
    static Words loaded;
    ServiceRecord service{.loadLibrary = [](ServiceRecord*, const char* name, ModuleHandle* module) -> int16_t {
        loaded.emplace_back(name);
        // release() gives up ownership, so the module stays loaded after this function returns and
        // belongs to whoever receives the handle.
        return (*module = Module::load(name).release()) != nullptr;
    }};
    EXPECT_EQ(convert("-sbmp -tgif in.bmp out", &service), 0);
    // This call has no service record. Its modules must not show up in the list, which would
    // otherwise hold more than the three names of the first call.
    EXPECT_EQ(convert("-sbmp -tgif -o in.bmp out"), 0);
    EXPECT_THAT(loaded, ElementsAre("mrifcnvt.dll", "mrbmprdr.dll", "mrgifwrt.dll"));
}

TEST_F(RasterEngine, BroadcastsProgressAndStopsAtAnInterrupt)
{
    StatusWindow window;
    ASSERT_EQ(convert("-spict -traw in.pict out"), 0);
    EXPECT_THAT(window.percentages, ElementsAre(25, 50, 74, 98));

    // In a process of its own, since an interrupt is never forgotten.
    const auto interrupted = [&] {
        // Must come before the signal is raised: by default SIGINT kills the process, which would
        // then not end with an exit code at all.
        catchInterrupts();
        window.interrupts = true;
        ::_exit(-convert("-spict -traw -c in.pict stopped"));
    };
    // The conversion returns -1, which the child negates into exit code 1. Had it run to its end,
    // the code would be 0.
    EXPECT_EXIT(interrupted(), testing::ExitedWithCode(1), "");
    // The child worked in this same folder, so its target and its work files would show here if
    // the interrupt had left them behind.
    EXPECT_THAT(filesIn("."), ElementsAre("in.bmp", "in.pbm", "in.pict", "out"));
}

TEST_F(RasterEngine, ReadsCommandFilesAndAnswerFiles)
{
    // The file's first word takes the place of the program's name. Blanks and tabs separate words,
    // quotes keep a blank inside a name, and nothing after the first line counts.
    makeFile("command", " qbraster -spict\t-traw in.pict \"with blank\" \r\nnot read\n");
    EXPECT_EQ(convert("command"), 0);
    EXPECT_EQ(bytesOf("with blank"), m_rows);
    // An empty command file asks for nothing, and that is a success.
    makeFile("empty", "");
    EXPECT_EQ(convert("empty"), 0);

    // The inverse of the fixture's rows, since ones are white in this source: 0FF0 becomes F00F
    // and EDCB becomes 1234.
    makeFile("hex", "0FF0 EDCB");
    // Seven empty lines, one for each optional question, which keep the defaults.
    const std::string defaults = "\n\n\n\n\n\n\n";
    // The first gif is thrown away by restart. Only rtf is asked for its shape, here 16 by 2 and
    // two more questions left empty. The yes at the end leads to a second round of questions, and
    // the no ends the dialog.
    makeFile("answers", "gif\nrestart\nrtf\nraw\n16\n2\n\n\n" + defaults + "hex\none\nyes\n" //
                            + "pict\nraw\n" + defaults + "in.pict\ntwo\nno\n");
    EXPECT_EQ(convert("@answers"), 0);
    EXPECT_EQ(bytesOf("one"), m_rows);
    EXPECT_EQ(bytesOf("two"), m_rows);
    // One empty line more than the optional questions need, so the question for the source gets no
    // name.
    makeFile("answers", "pict\nraw\n" + defaults + "\nin.pict\nthree\nno\n");
    EXPECT_EQ(convert("@answers"), -1) << "a name is required";
}

TEST_F(RasterEngine, AnswersTakeTheRoadsOfTheCommandLine)
{
    // The fixture has no gif, so Netpbm makes one.
    ASSERT_EQ(shell("ppmtogif <in.pbm >in.gif").exitCode, 0);
    const std::string defaults = "\n\n\n\n\n\n\n";
    makeFile("answers", "gif\nbmp\n" + defaults + "in.gif\na\nyes\n"         // to the driver alone
                            + "pict\ngif\n" + defaults + "in.pict\nb\nyes\n" // from the phases to the driver
                            + "bmp\nraw\n" + defaults + "in.bmp\nc\nno\n");  // from the driver to the phases
    EXPECT_EQ(convert("@answers"), 0);
    EXPECT_TRUE(holdsThePicture("bmptopnm a"));
    EXPECT_TRUE(holdsThePicture("giftopnm b"));
    EXPECT_EQ(bytesOf("c"), m_rows);
    EXPECT_THAT(filesIn("."), ElementsAre("a", "answers", "b", "c", "in.bmp", "in.gif", "in.pbm", "in.pict"));
}

TEST_F(RasterEngine, HasAHostThatReportsFailure)
{
    const std::string host = programPath("qbraster");
    // in.pbm is no pict, so the first phase refuses it. The engine's -1 becomes exit code 1; the
    // engine's messages go to standard output, the host's own line to standard error.
    const RunResult failed = run({host, "-spict", "-traw", "-w", "in.pbm", "out"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.output, "pict Conversion: ERROR: pict header\npict Conversion: (-1) aborted\n"
                             "Conversion failed: phase one could not convert pict into siif\n");
    EXPECT_EQ(failed.errors, "qbraster: the conversion failed\n");
    // Without -w the engine is silent, so the host's line adds the hint.
    EXPECT_EQ(run({host, "-spict", "-traw", "in.pbm", "out"}).errors,
              "qbraster: the conversion failed (-w tells why; -o replaces a target)\n");
    const RunResult missing = run({host, "@missing"});
    EXPECT_THAT(missing.output,
                testing::MatchesRegex("Raster picture converter version 2.10.*Could not open command file\n"));
    EXPECT_EQ(missing.errors, "qbraster: the conversion failed\n") << "-w is no option here";

    // Without arguments the host reads answers from its standard input. As that is a pipe here, no
    // question is printed, and a plain n is enough for no.
    const RunResult piped = shell(R"(printf 'pict\nraw\n\n\n\n\n\n\n\nin.pict\nout\nn\n' | )" + host);
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.output + piped.errors, "");
}

TEST(EngineDialog, HelpsAfterABadAnswerAndWhenAsked)
{
    // Eight answers for eight prompts. 400 is out of range and brings the help, and -1 only
    // repeats the question. From the ? on, the later questions show their help before they ask.
    // YES in capitals is not understood, y is, and quit throws.
    std::istringstream answers("400\n-1\n90\n?\n\nYES\ny\nquit\n");
    engine::Dialog dialog(answers, true, false);
    int angle = 0;
    testing::internal::CaptureStdout();
    dialog.askNumber({"angle", "degrees"}, angle, {0, 360});
    dialog.askNumber({"again", "more", true}, angle);
    EXPECT_TRUE(dialog.askYesNo({"sure", "say"}));
    EXPECT_THROW(dialog.askWord({"name", "word"}), engine::Dialog::Ended);

    const std::string help = "\nInstruction: enter <quit> to exit; <restart> to restart\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\tangle : " + help + "degrees\n\tangle : \tangle : \tagain : " + help
                  + "more\n    optional field; hit <return> to skip over\n\tagain : " + help + "say\n\tsure : " + help
                  + "say\n\tsure : " + help + "word\n\tname : ");
    // The optional question was skipped with an empty line, so the 90 from the first question
    // stays.
    EXPECT_EQ(angle, 90);
}

} // namespace glancer::test
