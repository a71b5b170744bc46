/*
 * Runs the setup script's component calls on sample INFs and checks counts, costs, copy lists and
 * complaints. The fixture starts a sample setup in the current directory, maps drive D to a
 * directory there and collects message texts instead of showing them. A typical test reads an INF
 * with COMPSINIT, changes marks or symbols and asks again. All of it acts on the shared session,
 * so the order of statements within a test matters.
 */
#include "netsuite/installer/core/script.h"
#include "netsuite/installer/tests/sample_setup.h"
#include "tests/support/support.h"

namespace glancer::installer {

using namespace testing;
using enum instpnl::CostMode;

namespace {

enum Component : int16_t { Tools, Books, Dialer, Install, InstallNew };
enum Tool : int16_t { Ping, Finger, Trace };
constexpr int toolBytes = 2048;
constexpr int driveC = 2;
constexpr int driveD = 3;

class SetupComponents : public Test {
protected:
    SetupComponents()
    {
        beginSampleSetup(m_here / "source");
        std::filesystem::create_directory("disk");
        session().drives['D'] = m_here / "disk";
        session().hooks.messageBox = [this](const char* text, const char*, setup::BoxStyle) {
            m_messages.emplace_back(text);
            return setup::AnswerOk;
        };
        setSymbol("destdir", "D:\\net");
    }

    // Rebuilds the copy list first, so the names follow the marks and symbols of the moment; stem
    // drops the extension, and readme.txt shows as readme.
    static std::vector<std::string> filesToCopy()
    {
        MAKECOPYLIST();
        std::vector<std::string> names;
        for (const Session::Copy& copy : session().copyList)
            names.push_back(copy.source.stem());
        return names;
    }

    const Path m_here = std::filesystem::current_path();
    std::vector<std::string> m_messages;
};

} // namespace

TEST_F(SetupComponents, AreReadOnceAndNumbered)
{
    EXPECT_EQ(COMPSINIT(sampleInf().c_str()), 1);
    EXPECT_EQ(COMPSINIT("missing.inf"), 26);
    EXPECT_THAT(m_messages, IsEmpty());
    EXPECT_EQ(GETNUMCOMPS(), 5);
    EXPECT_EQ(GETNUMSUBCOMPS(Tools), 3);

    char text[32];
    // A size of 7 lets seven letters of installnew through: it leaves out the terminating zero,
    // hence 31 for a buffer of 32.
    EXPECT_STREQ(GETCOMPIDENT(InstallNew, text, 7), "install");
    EXPECT_STREQ(GETSUBCOMPDESC(Tools, Finger, text, 31), "Finger, the user finder");
    EXPECT_STREQ(GETCOMPDESC(5, text, 31), "");
    EXPECT_TRUE(ISSUBCOMPCHECKED(Books, instpnl::baseSubcomponent));
    EXPECT_FALSE(ISSUBCOMPCHECKED(Books, -2) || ISCOMPCHECKED(Books) || ISCOMPSELECTED(Dialer));

    UNCHECKALL();
    EXPECT_TRUE(COMPARESYMBOLVALUE("@tools @install", "No Yes"));
    EXPECT_THAT(filesToCopy(), ElementsAre("readme", "hosts"));

    session().logFile = "log";
    COMPSCLEANUP();
    EXPECT_EQ(GETNUMCOMPS(), 0);
    EXPECT_THAT(
        test::textOf("log"),
        HasSubstr("SubComp:   <;CompBase=1> 1 <yes=1> <installnew> <> <> <1> <     2 KB>\n"
                  "InstSect:  <hostsfile=1> 1 <~@use-dhcp=1> <tool files> <hosts> <D:\\net\\etc> <1> <     2 KB>"));
}

TEST_F(SetupComponents, CostWhatWouldBeCopied)
{
    COMPSINIT(sampleInf().c_str());
    EXPECT_EQ(GETCOMPCOST(Tools, Checked), 3 * toolBytes);
    EXPECT_EQ(GETCOMPCOST(Books, Checked), 0);
    EXPECT_EQ(GETCOMPCOST(Books, AsIfChecked), 40960);
    EXPECT_EQ(GETCHECKEDCOSTS(Checked)[driveC].needed, 16384);
    // The sum is 19432 bytes: three tools and the hosts file make up the four times 2048.
    EXPECT_EQ(GETCHECKEDCOSTS(Checked)[driveD].needed, 10240 + 1000 + 4 * toolBytes);

    SETSUBCOMPCHECKED(Tools, Ping, false);
    EXPECT_EQ(GETSUBCOMPCOST(Tools, Ping, Checked), 0);
    EXPECT_EQ(GETSUBCOMPCOST(Tools, Ping, Everything), toolBytes);
    setSymbol("use-dhcp", "yes");
    // Ping, now unchecked, and the hosts file, which is installed unless use-dhcp is set, take off
    // 2048 bytes each: 19432 becomes 15336.
    EXPECT_EQ(GETCHECKEDCOSTS(Checked)[driveD].needed, 10240 + 1000 + 2 * toolBytes);
    setSymbol("expert", "yes");
    setSymbol("destdir", m_here / "elsewhere");
    // A destination without a drive letter counts against C, so what D carried joins the 16384
    // bytes already there and D drops to 0.
    EXPECT_EQ(GETCHECKEDCOSTS(Checked)[driveC].needed, 16384 + 10240 + 1000 + 3 * toolBytes);
    EXPECT_EQ(GETCHECKEDCOSTS(Checked)[driveD].needed, 0);

    EXPECT_THAT(filesToCopy(), ElementsAre("common", "finger", "trace", "readme"));
    EXPECT_TRUE(COMPARESYMBOLVALUE("@pingfiles @fingerfiles @hostsfile @dialer @files", "no yes no no "));
    EXPECT_THAT(listItems("RemSymsList"), ElementsAre("pingfiles", "fingerfiles", "tracefiles", "hostsfile"));
}

TEST_F(SetupComponents, ReportADriveThatIsTooSmallForWhatItHasBeyond2GB)
{
    // The files hold nothing, so they may be as large as the drive, or larger.
    const int64_t free = StepDriveFreeSpace("D:"), gigabyte = int64_t(1) << 30;
    const double gigabyteInK = double(gigabyte >> 10);
    std::filesystem::resize_file("source/guide.txt", free + gigabyte);
    COMPSINIT(sampleInf().c_str());
    SETCOMPCHECKED(Books, true);
    EXPECT_EQ(GETCHECKEDCOSTS(Checked)[driveD].free, std::min<int64_t>(free, INT32_MAX));
    const std::string complaint = symbol("DiskSpaceNeeded");
    ASSERT_THAT(complaint, testing::MatchesRegex("Drive D: lacks [0-9]+ K. "));
    // The literal's size counts its terminating zero, so 15 - 1 starts the number at offset 14.
    EXPECT_NEAR(std::stoll(complaint.substr(std::size("Drive D: lacks") - 1)), gigabyteInK, gigabyteInK / 2);
    SETCOMPCHECKED(Books, false);
    GETCHECKEDCOSTS(Checked);
    EXPECT_EQ(symbol("DiskSpaceNeeded"), "");
}

TEST_F(SetupComponents, FitOnADriveThatHasRoomBeyond2GB)
{
    const int64_t gigabyte = int64_t(1) << 30;
    if (StepDriveFreeSpace("D:") < 4 * gigabyte)
        GTEST_SKIP() << "the drive has too little room";
    std::filesystem::resize_file("source/guide.txt", 3 * gigabyte);
    COMPSINIT(sampleInf().c_str());
    SETCOMPCHECKED(Books, true);
    // The pair stops at 2147483647 although 3 GB are needed. No complaint may come of that: the
    // comparison has to use the uncapped number.
    EXPECT_EQ(GETCHECKEDCOSTS(Checked)[driveD].free, INT32_MAX);
    EXPECT_EQ(symbol("DiskSpaceNeeded"), "");
}

TEST_F(SetupComponents, AreCopiedAnywhereButOntoThemselves)
{
    const Path source = m_here / "source";
    EXPECT_EQ(ADDFILESTOCOPYLIST("notes", "", source.c_str(), (source / ".").c_str()), 0);
    // The name sour is a mere prefix of source and another directory, d: is the mapped drive in
    // lower case, Q: is mapped to nothing, and the last path leads through a file. The first three
    // are accepted, which gives the 3 entries below.
    for (const Path& destination : {m_here, m_here / "sour", Path("d:"), Path("Q:"), source / "ping.txt/x"})
        ADDFILESTOCOPYLIST("notes", "", source.c_str(), destination.c_str());
    EXPECT_THAT(m_messages, ElementsAre(HasSubstr("written to Q:\\"), HasSubstr("ping.txt/x")));
    EXPECT_EQ(session().copyList.size(), 3u);
    ASSERT_TRUE(session().copyFiles());
    for (const char* file : {"readme.txt", "sour/readme.txt", "disk/readme.txt"})
        EXPECT_EQ(test::textOf(file).size(), 1000u) << file;
}

TEST_F(SetupComponents, SurviveFaultyLines)
{
    test::makeFile("faulty.inf", "[components]\nshort=A,y,y\nlost=B,y,y,gone,list\nBlank=,y,y,,list\nodd=C,y,y,parts\n"
                                 "[parts]\nthree=D,y,y\nbare=E,y,y,x\nkept=F,y,y,,list\n"
                                 "[list]\ntwo=notes,\nunselected=notes,,@destdir\n[install]\n[installnew]\n");
    COMPSINIT("faulty.inf");
    EXPECT_THAT(m_messages, ElementsAre(HasSubstr("short = A,y,y"), HasSubstr("no section gone"), HasSubstr("three ="),
                                        HasSubstr("nothing to install for E"), HasSubstr("unselected =")));
    // Four listed components and the two install sections would make 6, so one line is dropped and
    // odd moves up to number 2. One of its three parts is dropped likewise.
    EXPECT_EQ(GETNUMCOMPS(), 5);
    EXPECT_EQ(GETNUMSUBCOMPS(2), 2);
    EXPECT_THAT(filesToCopy(), IsEmpty());
}

TEST_F(SetupComponents, AMissingInfEndsTheSetupWhichCleansItsOwnDirectory)
{
    // Without a message hook DOMSGBOX prints to the error output, which EXPECT_EXIT matches.
    session().hooks = {};
    for (const char* name : {"disk/a long file name.tmp", "disk/a long file ", "outside"})
        test::makeFile(name, "x");
    std::filesystem::create_directory_symlink(m_here, "disk/link");
    setSymbol(symbols::setupDirectory, m_here / "disk");
    // The first entry names a file directly in the setup directory; the others lead outside
    // through a parent or a link, and the cleaning must leave their target alone.
    session().lists["filecleanup"] = {"a long file name.tmp", "../outside", "..\\outside", "link/outside"};

    EXPECT_EXIT(COMPSINIT("missing.inf"), ExitedWithCode(1), "missing.inf cannot be opened.\nThe setup cannot go on");
    // EXPECT_EXIT runs its statement in a child process, but files deleted there are gone for this
    // process too.
    EXPECT_THAT(test::filesIn("disk"), ElementsAre("a long file ", "link"));
    EXPECT_EQ(test::textOf("outside"), "x");
    EXPECT_EXIT(FATALERROR(instpnl::Cancelled), ExitedWithCode(1), "cancelled");
    EXPECT_EXIT(FATALERROR(instpnl::Silent), ExitedWithCode(1), "^$");
}

} // namespace glancer::installer
