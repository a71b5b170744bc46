#include "convmgr/tests/fixture.h"
#include "tests/support/dde_server.h"

#include <numeric>

namespace glancer::test {
namespace {

using namespace std::literals;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

class Translators : public Installation {
protected:
    Manager& manager = Manager::instance();
};

TEST_F(Translators, ThreePassesAreLoggedAndMeasured)
{
    makeFile(source, "0123456789");
    makeFile(home / "bbbstd.cfg", "");
    ConversionInfo info = infoFor("AA", "bb");
    info.translatorOptions = 7;
    info.progressMessage = QBCM_PROGRESS;
    std::vector<int> percentages;
    std::vector<size_t> startedAt(101);
    const Notify notify = [&](const Message& message) {
        percentages.push_back(int(message.lParam >> 16));
        startedAt.at(percentages.back()) = lines(textOf("started")).size();
        EXPECT_FALSE(manager.processRequest(info)) << "a request from inside another";
    };
    ASSERT_TRUE(manager.processRequest(info, {notify})) << textOf("log");

    EXPECT_EQ(textOf(target), "0123456789|aasw|vvsw|bbtw");
    std::vector<int> everyStep(100);
    std::iota(everyStep.begin(), everyStep.end(), 1);
    EXPECT_EQ(percentages, everyStep);
    // The passes report 5, 7 and 10 bytes of the source's 10.
    EXPECT_EQ(std::tuple(startedAt[16], startedAt[17], startedAt[56], startedAt[57]), std::tuple(1u, 2u, 2u, 3u));

    const std::string path = R"("[^"]+")";
    const std::string settings = R"("[^"]+/log" )" + path + R"( "[^"]+/default.msg" 7)";
    EXPECT_THAT(textOf("log"),
                testing::MatchesRegex("\nConversion log .*/log\n\nThe bridge leads from the first[^\n]*\n\n"
                                      "Started on [A-Z][a-z]+ [0-9]+, 2[0-9]{3} at [0-9]+:[0-9]{2}\n\n\n\n"
                                      "Converting from First to Second\n\nConfiguration files:\n[^\n]*/bbbstd.cfg\n"
                                      R"(aasw got "[^"]+/source" )"
                                      + path + " 0 0 0 100 " + settings
                                      + "\r\n.*"
                                        "vvsw is configured by nothing\r\n"
                                        R"(bbtw got "[^"]+/target" )"
                                      + path + " 0 0 0 " + settings
                                      + "  \r\n"
                                        "bbtw is configured by [^\n]*/bbbstd.cfg\n\r\n"
                                        "\r\nMAIN: TRANSLATION SUCCESSFUL\r\n"));

    makeFile(source, "");
    percentages.clear();
    ASSERT_TRUE(manager.processRequest(info, {notify})) << "an empty source";
    EXPECT_EQ(percentages, everyStep);
}

TEST_F(Translators, ThePlanPicksThePasses)
{
    const std::tuple<const char*, const char*, std::string, std::string> cases[] = {
        {"aa", "aa", "x", "x|aasw|aatw"},
        {"bb", "aa", "x", "x|bbsw|vvtw|aatw"},
        {"wi", "aa", "x", "x|wosw|aatw"},
        {"aa", "df", "x", "x|aasw"},
        {"bb", "df", "\x09\0bbsw:copy\x09\0vvtw:copy"s, "bbsw:copyvvtw:copy"},
        {"bb", "neq", "x", "x|bbsw"},
        {"aa", "neq", "x", "x|aasw|vvsw"},
        {"neq", "aa", "x", "x|vvtw|aatw"},
    };
    for (const auto& [from, to, text, expected] : cases) {
        makeFile(source, text);
        EXPECT_TRUE(manager.processRequest(infoFor(from, to))) << textOf("log");
        EXPECT_EQ(textOf(target), expected);
        EXPECT_EQ(textOf(source), text);
    }
}

TEST_F(Translators, AFailureSaysWhyAndChangesNoFile)
{
    using Change = std::function<void(ConversionInfo&)>;
    const auto sourceIs = [](const char* path) {
        return [=](ConversionInfo& info) { copyText(info.sourcePath, path); };
    };
    const auto holding = [&](const char* text) { return [=, this](ConversionInfo&) { makeFile(source, text); }; };
    makeFile("a\" \"b", "x");
    makeFile("a\nb", "x");
    const std::tuple<const char*, const char*, Change, const char*> cases[] = {
        {"qq", "aa", {}, "Source document is .*No converter reads the format \"qq\".\nTermination status = 12\n$"},
        {"aa", "wo", {}, "No converter writes"},
        {"zz", "aa", {}, "source translator zzsw.exe is not"},
        {"aa", "zz", {}, "target translator zztw.exe is not"},
        {"aa", "aa", sourceIs("NUL"), "No source"},
        {"aa", "aa", sourceIs("nowhere"), "nowhere does not exist"},
        {"aa", "df", sourceIs("home/../target"), "four different files"},
        {"aa", "aa", sourceIs("a\" \"b"), "quotation mark"},
        {"aa", "aa", sourceIs("a\nb"), "control character"},
        {"aa", "aa", [](auto& info) { info.overwriteTarget = false; }, "may not be overwritten"},
        {"aa", "aa", [](auto& info) { copyText(info.targetPath, "no/where"); }, "where cannot be written"},
        {"bad", "aa", {}, "System error. A translator program could not be started.\nTermination status = 5"},
        {"gone", "aa", {}, "gonesw did not answer"},
        {"bb", "df", {}, "intermediate file is damaged"},
        {"aa", "aa", holding("aatw:refuse"), "aatw reported a failure"},
        {"aa", "aa", holding("aatw:die"), "aatw ended without finishing"},
        {"aa", "bb", holding("vvsw:refuse"), "bridge between .*Termination status = 20"},
    };
    for (const auto& [from, to, change, reason] : cases) {
        ConversionInfo info = infoFor(from, to);
        if (change)
            change(info);
        EXPECT_FALSE(manager.processRequest(info)) << reason;
        EXPECT_THAT(textOf("log"), testing::AllOf(ContainsRegex(reason), Not(HasSubstr("Message #"))));
        EXPECT_EQ(textOf(target), "old") << reason;
    }

    ConversionInfo info = infoFor("aa", "aa");
    copyText(info.logPath, "target");
    EXPECT_FALSE(manager.processRequest(info));
    EXPECT_EQ(textOf(target), "old");
    EXPECT_TRUE(manager.processRequest(infoFor("aa", "aa")));
}

TEST_F(Translators, AnAbortEndsEvenAProgramThatDoesNotListen)
{
    for (const char* trick : {"aasw:linger", "aasw:freeze"}) {
        makeFile(source, trick);
        ConversionInfo info = infoFor("aa", "aa");
        info.progressMessage = QBCM_PROGRESS;
        EXPECT_FALSE(manager.processRequest(info, {[](const Message&) { ABORTPROCESS(); }}));
        EXPECT_THAT(textOf("log"), HasSubstr("cancelled"));
        EXPECT_EQ(textOf(target), "old");
    }
    EXPECT_EQ(lines(textOf("started")).size(), 2u);

    makeFile(source, "x");
    EXPECT_TRUE(manager.processRequest(infoFor("aa", "aa"))) << "an abort outlived its request";
    EXPECT_EQ(textOf(target), "x|aasw|aatw");
}

TEST_F(Translators, OnlyTheStartedProgramMayAnswerAndNotForEver)
{
    dde::Server impostor("MRtrn", {"srcTrn"});
    impostor.onExecute = [](const std::string&, intptr_t) { return true; };
    Log log;
    const Pass pass{home / "mutesw", "task", "MRtrn", "srcTrn", false, 100ms};
    EXPECT_FALSE(Conversation(defaultConversionInfo(), log, {}).run(pass, [] { return true; }));
}

TEST_F(Translators, ATranslatorsTemporaryFilesAreRemovedButNotTheCallers)
{
    makeFile(source, "aasw:litter");
    makeFile("own.cfg", "");
    ConversionInfo info = infoFor("aa", "aa");
    copyText(info.configListPath, "own.cfg");
    EXPECT_TRUE(manager.processRequest(info));
    EXPECT_THAT(textOf("log"), ContainsRegex("aatw is configured by [^\n]*/own.cfg"));
    EXPECT_THAT(filesIn("."), testing::ElementsAre("home", "log", "own.cfg", "source", "started", "target"));
}

TEST_F(Translators, DataModeFeedsTheCallerAfterTheRequestHasReturned)
{
    ConversionInfo info = infoFor("aa", "");
    info.dataMessage = 2000;
    std::vector<std::string> heard;
    const Notify notify = [&](const Message& message) {
        heard.push_back(std::to_string(message.id) + message.text);
        if (message.id == QBCM_CONVERSATIONENDED)
            REQUESTCLEANUP();
    };
    ASSERT_TRUE(manager.processRequest(info, {notify}));
    EXPECT_TRUE(manager.processRequest(infoFor("aa", "aa"))) << "waits for the clean-up";
    EXPECT_THAT(heard, testing::ElementsAre("1073", "2000qbcmtext", "1074"));
}

TEST_F(Translators, SetUpRunsTheNamedConvertersOrElseAll)
{
    ConversionInfo info = infoFor("", "bb");
    info.setupMode = true;
    EXPECT_TRUE(manager.processRequest(info));
    EXPECT_THAT(textOf("log"), ContainsRegex("^bbtrgqb got \"NUL\" .* 128 NUL NUL\r\n"));
    info.targetId[0] = 0;
    EXPECT_TRUE(manager.processRequest(info));
    EXPECT_THAT(textOf("log"), ContainsRegex("^aaasrcqb got \"NUL\" .* 128\r\n"));
}

TEST_F(Translators, Cnv2dfDetectsTheSource)
{
    setProfile("WPCnv", {"Rich text,aa,rtf,2,0,1,0", "Rich text,aa,mr,2,0,1,0"});
    makeFile(source, "{\\rtf1\\ansi text}");
    EXPECT_EQ(CNV2DF("source", "target"), 0);
    EXPECT_EQ(textOf(target), "{\\rtf1\\ansi text}|aasw");
}

} // namespace
} // namespace glancer::test
