/*
 * Tests the packers twice over: as the qbencap program, run with a command line, and as the
 * functions QB2BX, QB2TAR and QB2UUE, called directly. The program's tests look at exit codes, the
 * error line and the files left behind, and let common Unix tools unpack the results. The direct
 * calls compare the output with exact text, where 1 means success and 0 a refusal. Files have
 * relative names, so the tests work in the current directory.
 */
#include "include/encoders.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tests/support/support.h"

#include <random>

namespace glancer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

RunResult encap(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), programPath("qbencap"));
    return run(arguments);
}

/// Noise after text fills the compressor's table and then has it cleared.
std::string mixedData()
{
    // The fixed seed gives the same data on each call, so a test may make it twice and compare.
    // The result is exactly 600,000 bytes, as the noise is added one byte at a time.
    std::mt19937 chance(1);
    std::string data = std::string(700, '\x90') + std::string(600, 'A');
    while (data.size() < 400'000)
        data += std::to_string(chance() % 100'000) + " again ";
    while (data.size() < 600'000)
        data += char(chance());
    return data;
}

TEST(Encap, PacksWhatOtherToolsRestore)
{
    const std::pair<const char*, const char*> modes[] = {
        {"-z", "gzip -dc <packed"},
        {"-uuencode", "uudecode -o /dev/stdout packed"},
        {"-t", "tar -xOf packed 'in file'"},
        {"-h", "hexbin -d packed && cat in_file.data && rm in_file.data"},
    };
    for (const std::string& data : {mixedData(), std::string("x")}) {
        const Path source = makeFile("in file", data);
        for (const auto& [mode, restore] : modes) {
            // The mode comes after a -t, so the last mode given has to win, and the unknown -x
            // must not stop the job.
            ASSERT_EQ(encap({"-t", "-x", mode, "-opacked", source}).exitCode, 0) << mode;
            const RunResult restored = shell(restore);
            // Compared outside the macro, so that a mismatch does not print 600,000 bytes.
            EXPECT_TRUE(restored.exitCode == 0 && restored.output == data) << mode << restored.errors;
        }
    }
}

TEST(Encap, FailsWithOneLineAndDestroysNothing)
{
    const std::string data = mixedData();
    makeFile("source", data);
    makeFile("target", "before");
    // Checks that the run fails with exactly one line of error, that both files keep their
    // contents, and that no partial output stays in the folder.
    const auto expectFailure = [&](const std::vector<std::string>& arguments, const char* reason) {
        const RunResult result = encap(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments[0] << reason;
        EXPECT_THAT(result.errors, testing::AllOf(HasSubstr(reason), testing::MatchesRegex("[^\n]*\n")));
        EXPECT_TRUE(textOf("source") == data && textOf("target") == "before");
        EXPECT_THAT(filesIn("."), ElementsAre("source", "target"));
    };
    for (const char* mode : {"-h", "-z", "-t", "-u"}) {
        expectFailure({mode, "-o./source", "source"}, "into itself");
        expectFailure({mode, "-otarget", ".", "source"}, "not a file");
        // Lives until the end of the round, so the two refusals above it run without it.
        const FullDisk disk(100'000);
        expectFailure({mode, "-otarget", "source"}, "cannot be written");
    }
    expectFailure({"-t", "-otarget", "source", "target"}, "into itself");
    // Comes last, since these settings stay changed and keep the packer from loading.
    registry::setValue(registry::suiteKey("General", "HOME"), "/nowhere");
    registry::remove(registry::suiteKey("General", "SERVER"));
    expectFailure({"-t", "-otarget", "source"}, "qb2tar.so cannot be loaded");
}

TEST(Encap, TakesEveryFileOrTheFirst)
{
    std::vector<std::string> arguments(1030, makeFile("empty", ""));
    arguments.insert(arguments.end(), {"-t", "-oout"});
    EXPECT_EQ(encap(arguments).exitCode, 0);
    // One block for the header of each of the 1030 empty files, and one closing block.
    EXPECT_EQ(std::filesystem::file_size("out"), 1031 * 512u);

    // Only the first file is packed in this mode, so the missing second one does no harm.
    EXPECT_EQ(encap({"-z", "-oout", makeFile("one", "A"), "missing"}).exitCode, 0);
    EXPECT_EQ(bytesOf("out"), fromHex("1F 9D 90 41 00"));
    EXPECT_EQ(encap({"-z"}).exitCode, 0);

    const std::pair<std::vector<std::string>, const char*> refusals[] = {
        {{"-z", "-oout", "empty"}, "qbencap: empty cannot be packed: it is empty\n"},
        {{"-t", "-oout", "one", makeFile(std::string(100, 'n'), "")}, "its name is too long for TAR"},
        {{"-u", "-oout", "one", makeFile("large", Bytes(1439686))}, "large cannot be packed: it is larger than"},
    };
    for (const auto& [refused, reason] : refusals) {
        const RunResult result = encap(refused);
        EXPECT_EQ(result.exitCode, 1) << reason;
        EXPECT_THAT(result.errors, testing::AllOf(HasSubstr(reason), testing::MatchesRegex("[^\n]*\n")));
    }
}

TEST(BinHexEncoder, WritesTheNameAndTheRuns)
{
    // Chosen for the edges: a name of 70 letters, a run of 300 that one count byte cannot hold, a
    // mere pair, and 0x90, which BinHex itself uses to mark runs.
    const Path source = makeFile(std::string(70, 'n'), std::string(300, 'A') + "BB\x90\x90");
    ASSERT_EQ(QB2BX(source.c_str(), "out"), 1);
    EXPECT_EQ(textOf("out"), "(This file must be converted with BinHex 4.0)\n"
                             R"x(:2fk32`"849K82j!%!*!%!6!!N!4Sj8'3rd'3,8*#N!#3!-h,!!!!:)x");
    ASSERT_EQ(QB2BX(makeFile("long", mixedData()).c_str(), "out"), 1);
    // The opening line takes 46 bytes. Each line after it has 64 characters and a line end of two;
    // the colon counts as one of the first 64.
    EXPECT_THAT(textOf("out").substr(46, 2 * 66), testing::MatchesRegex(":.{63}\r\n.{64}\r\n"));
}

TEST(TarEncoder, WritesVersion7Headers)
{
    const Path file = makeFile("a", std::string(1000, 'x'));
    ASSERT_EQ(shell("chmod 600 a && touch -d @8 a").exitCode, 0);
    const char* sources[] = {file.c_str(), nullptr};
    makeFile("out", std::string(5000, '#')); // a longer archive of before leaves nothing behind
    ASSERT_EQ(QB2TAR(0, sources, "out"), 1);
    // Zeros become underscores so that the pattern can show them. The numbers are octal: 1000
    // bytes are 1750, and second 8 is 10.
    const std::string archive = replaced(textOf("out"), {"\0", 1}, "_");
    EXPECT_THAT(archive.substr(0, 512),
                testing::MatchesRegex("a_{99}   600 _([ 0-7]{6} _){2}       1750          10 [ 0-7]{6}_ _{356}"));
    EXPECT_EQ(archive.substr(512), std::string(1000, 'x') + std::string(24 + 512, '_'));

    const Path longName = makeFile(std::string(100, 'n'), "");
    sources[0] = longName.c_str();
    EXPECT_EQ(QB2TAR(0, sources, "out"), 0);
}

TEST(Uuencoder, WritesCheckLettersUpToItsLimit)
{
    makeFile("a", "");
    makeFile("b", "Cat" + std::string(42, '\0') + "D");
    const char* sources[] = {"a", "./b", nullptr};
    ASSERT_EQ(QB2UUE(0, sources, "out"), 1);
    EXPECT_EQ(textOf("out"), "begin 644 a\r\n z\r\nend\r\n\r\nbegin 644 b\r\nM0V%T" + std::string(56, ' ')
                                 + "z\r\n!1&%Ty\r\n x\r\nend\r\n");

    // 31,993 full lines of 45 bytes. The check letters start at z in each section and go down,
    // repeating after 26: the last full line has index 31,992, which leaves 12 and gives n, and
    // the empty line after it gets m.
    makeFile("b", Bytes(1439685));
    EXPECT_EQ(QB2UUE(0, sources, "out"), 1);
    EXPECT_THAT(textOf("out"), testing::EndsWith(" n\r\n m\r\nend\r\n"));
    makeFile("b", Bytes(1439686));
    EXPECT_EQ(QB2UUE(0, sources, "out"), 0);
}

} // namespace
} // namespace glancer::test
