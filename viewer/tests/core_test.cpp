/*
 * Checks the parts of the viewer that work without its windows: command line, viewer specs,
 * settings, hand-off and conversion chain. The tests write registry values and files first, call
 * the real functions, then look at the results and at what is left on disk. For the chain,
 * registry specs point to the converters of a library double, and these write known texts, so the
 * text of the result tells which steps ran.
 */
#include "include/viewer_window.h"
#include "viewer/core/command_line.h"
#include "viewer/core/conversion_chain.h"
#include "viewer/core/hand_off.h"
#include "viewer/core/settings.h"
#include "viewer/tests/installation.h"

#include <csignal>
#include <sys/wait.h>

namespace glancer::test {
namespace {

using namespace viewer;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(CommandLine, KnowsSwitchesOnlyAsWholeArguments)
{
    // A file is put under the start directory unless it is absolute, so "/Dir/f" stays as it is,
    // and "x /D y" is a name although it contains a switch. An empty argument yields no file. In
    // the third row "/D" itself comes out as a file.
    const struct {
        std::vector<std::string> arguments;
        bool temporary, standalone;
        std::vector<Path> files;
    } cases[] = {
        {{"a b", "x /D y", "/Dir/f"}, false, false, {"/start/a b", "/start/x /D y", "/Dir/f"}},
        {{"dropped", "/d", "/O", "a", "", "b"}, true, false, {"/start/a", "/start/b"}},
        {{"a", "/D"}, false, false, {"/start/a", "/D"}},
        {{"/D", "/v"}, true, true, {}},
    };
    for (const auto& each : cases) {
        const Invocation invocation({"/start", each.arguments});
        EXPECT_EQ(invocation.temporary, each.temporary) << each.arguments[0];
        EXPECT_EQ(invocation.standalone, each.standalone) << each.arguments[0];
        EXPECT_EQ(invocation.files, each.files);
    }
}

TEST(ViewerSpec, IsFoundByTheShortestKey)
{
    const DetectionRecord record{
        .documentClass = DocumentClass::WordProcessing, .formatCode = FormatCode(80), .majorVersion = 5};
    EXPECT_FALSE(FindViewerSpec(record));
    // Keys are added from the longest to the shortest and none is removed, so each new one has to
    // win over those already there. The viewer is named after its key, which shows the one that
    // was used.
    for (const char* key : {"80.1.05", "80.1.0", "80.1", "80"}) {
        setRegistry("VAPI", key, fmt::format("{} 1", key));
        EXPECT_EQ(FindViewerSpec(record).value().viewerName, key);
    }
}

TEST(Settings, RecentFilesCloseRanksAndNoKeyIsMade)
{
    const Path first = makeFile("first", ""), third = makeFile("third", "");
    WriteRegString("File1", first.native());
    // "/gone" does not exist, so loading drops it, moves the third file up to File2 and writes the
    // emptied File3 back to the registry.
    WriteRegString("File2", "/gone");
    WriteRegString("File3", third.native());
    RecentFiles recent;
    recent.load();
    EXPECT_EQ(ReadRegString("Settings", "File2"), third);
    EXPECT_EQ(ReadRegString("Settings", "File3"), "");

    // The newest file comes first and four are kept. Adding the first file again moves it up
    // instead of listing it twice, and the third drops off the end.
    for (const Path& file : {Path("/a"), Path("/b"), first, Path("/c")})
        recent.add(file);
    EXPECT_THAT(recent.files(), ElementsAre("/c", first, "/b", "/a"));

    EXPECT_FALSE(WriteRegString("File5", "/a"));
    // A placement of nine numbers is refused as a whole, not read in part.
    WriteRegString("wPos", "0 1 -1 -1 -1 -1 10 10 500");
    EXPECT_FALSE(Placement::read());
}

TEST(HandOff, AViewerThatDoesNotAnswerTakesNothingLater)
{
    struct : Receiver {
        intptr_t receive(const Message&) override { return 0; }
    } silent;
    // The silent viewer has to be another process: it owns a mailbox that can be found, but sleeps
    // in pause() and never handles a message.
    const pid_t busy = ::fork();
    if (busy == 0) {
        const Mailbox mailbox(viewerWindowClass, silent);
        ::pause();
    }
    // Without this wait the hand-off could run before the mailbox exists and report NoViewer
    // instead.
    ASSERT_TRUE(eventually([] { return findMailbox(viewerWindowClass).has_value(); }));

    const CommandLine line{std::filesystem::current_path(), {"/D", "some picture"}};
    EXPECT_EQ(HandOffCommandLine(line, std::chrono::milliseconds(200)), HandOff::NoAnswer);
    EXPECT_THAT(handOffNotTakenText(line), testing::HasSubstr((line.directory / "some picture").native()));
    // The file that carries the command line must be gone once the sender gives up. Otherwise the
    // viewer would open the document when it wakes, after the user was told that it had not been
    // taken.
    EXPECT_THAT(filesIn(*runtimeDirectory()), testing::Not(testing::Contains("GLN999.tmp")));
    EXPECT_EQ(takeHandOffFile(), std::nullopt);
    ::kill(busy, SIGKILL);
    ::waitpid(busy, nullptr, 0);
}

// Runs conversions of a PostScript source. A test sets the specs for format 61, the source, and
// 210, the web page made from it, before it calls convert().
class Chain : public testing::Test {
protected:
    void SetUp() override { installDouble("convert"); }

    // Goes the viewer's way from file to result: detect the format, find its spec, run the chain.
    // value() throws when the source has no spec, so "61" must be registered first.
    std::optional<DocumentRequest> convert()
    {
        const DocumentRequest request = DocumentRequest::of(source);
        const DetectionRecord record = detect(QBAUTODET, *request.file);
        return RunConversionChain(
            request, record, FindViewerSpec(record).value(),
            {QBAUTODET, [] { return true; }, [this](const Fault& fault) { warnings.push_back(fault.tag); }});
    }

    // A warning nobody asked for fails the test. One that expects warnings has to take them out of
    // the list itself.
    void TearDown() override { EXPECT_THAT(warnings, IsEmpty()); }

    std::vector<std::string> warnings;

    const Path source = makeFile("source.ps", postScript);
};

TEST_F(Chain, KeepsOnlyTheFilesThatTheDocumentNeeds)
{
    setConverter("61", "Graphics 4", PathToPage);
    // The first step turns the source into a web page, which is detected as 210, and this step
    // turns that into the letter. With mode 2 the kept source is the original, so the page is
    // deleted and the letter is the one temporary file.
    setConverter("210", "Fax 2", StreamToLetter);
    auto result = convert();
    EXPECT_EQ(textOf(result->file->path()), letter);
    EXPECT_EQ(result->requested->path(), source);
    EXPECT_EQ(result->keptSource->path(), source);
    EXPECT_EQ(result->viewerName + result->formatName, "");
    EXPECT_EQ(filesIn(temporaryDirectory()).size(), 1u);

    // Mode 3 keeps the page as the source of the letter, and the result then carries the viewer's
    // and the format's name as well.
    setConverter("210", "Fax 3", StreamToLetter);
    result = convert();
    EXPECT_EQ(textOf(result->keptSource->path()), webPage);
    EXPECT_EQ(result->viewerName + result->formatName, "FaxHTML");

    // The result owns its temporary files, so dropping it removes them, but never the user's own
    // source.
    result.reset();
    EXPECT_THAT(filesIn(temporaryDirectory()), IsEmpty());
    EXPECT_TRUE(isRegularFile(source));
}

TEST_F(Chain, AStepWhoseSpecNamesNoConverterSaysSoAndShowsItsFile)
{
    setConverter("61", "Graphics 4", PathToPage);
    // The spec names a library but no ordinal. The chain then warns and stops at the page instead
    // of failing.
    setRegistry("VAPI", "210", "X 2 convert.dll");
    const auto result = convert();
    EXPECT_THAT(std::exchange(warnings, {}), ElementsAre("GL-023"));
    EXPECT_EQ(textOf(result.value().file->path()), webPage);
}

TEST_F(Chain, FailsWithItsMessageAndLeavesNothingBehind)
{
    setConverter("61", "Graphics 4", PathToPage);
    // The first step succeeds in each case, so these second steps fail when a temporary page
    // already exists. In the cycle, PathToPage makes another web page out of a web page, which
    // would be converted for ever.
    const std::pair<std::string, Fault> secondSteps[] = {
        {fmt::format("X 2 convert.dll {}", int(Refuses)), faults::invalidFile},
        {fmt::format("X 4 convert.dll {}", int(Refuses)), faults::converterFailed},
        {fmt::format("X 4 convert.dll {}", int(WritesNothing)), faults::invalidFile},
        {fmt::format("X 2 convert.dll {}", int(Crashes)), faults::invalidFile},
        {fmt::format("X 4 convert.dll {}", int(PathToPage)), faults::badConversionSpec}, // a cycle
        {"X 2 missing.dll 1", faults::noConverter},
        {"X 2 convert.dll 99", faults::noConverterEntry},
    };
    for (const auto& [spec, expected] : secondSteps) {
        setRegistry("VAPI", "210", spec);
        // Faults are compared by their tags, not by their texts.
        EXPECT_THAT([&] { convert(); },
                    testing::Throws<Fault>(testing::Field(&Fault::tag, testing::StrEq(expected.tag))))
            << spec;
        EXPECT_THAT(filesIn(temporaryDirectory()), IsEmpty()) << spec;
    }
}

} // namespace
} // namespace glancer::test
