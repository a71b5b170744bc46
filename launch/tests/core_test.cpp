/*
 * Drives the launch core directly, with a recorder in place of the user's dialogs and small shell
 * scripts in place of the programs. A test seeds the settings with `remember` or `storeSetting`,
 * calls the core with a detection record, and then compares what was heard, what a script wrote
 * about its run, or what lies on disk. Settings, environment variables and the current directory
 * carry state from one step of a test to the next, so the statements within a test cannot be
 * reordered freely. DDE partners run in the test itself when they answer, and in a second process
 * when they have to die or hang.
 */
#include "launch/core/associations.h"
#include "launch/core/dde_launch.h"
#include "launch/core/launching.h"
#include "launch/core/saving.h"
#include "launch/core/search.h"
#include "launch/tests/fixtures.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "tests/support/dde_server.h"

#include <csignal>
#include <thread>

namespace glancer::test {
namespace {

using namespace launch;
using enum Association::Kind;
using enum ConversionMode;
using testing::ElementsAre;
using testing::IsEmpty;

// The tests hand these records over instead of having a file examined, so a file's contents need
// not match: a text file is launched as a GIF below.
constexpr DetectionRecord gif{.documentClass = DocumentClass::RasterImage, .formatCode = FormatCode::Gif};
constexpr DetectionRecord macPaint{.documentClass = DocumentClass::RasterImage, .formatCode = FormatCode::MacPaint};
constexpr DetectionRecord rtf{.documentClass = DocumentClass::WordProcessing, .formatCode = FormatCode::Rtf};

/// Notes the ids of what it is told and asked, and cancels the launch dialog unless it has a part to play there.
struct Person final : Session {
    WindowHandle owner() const override { return nullptr; }
    // The text of a message is its id in digits, which `show` turns back into a number. A message
    // that does not begin with digits would make `std::stoi` throw.
    std::string text(int id) const override { return std::to_string(id); }
    void show(Tone, const std::string& message) const override { heard.push_back(std::stoi(message)); }
    bool underWaitCursor(const std::function<bool()>& work) const override { return work(); }
    bool chooseAction(LaunchContext& context) const override { return inDialog && inDialog(context); }

    bool ask(int question) const override
    {
        heard.push_back(question);
        return agrees;
    }

    std::function<bool(LaunchContext&)> inDialog;
    bool agrees = true;
    // Mutable because the session's functions are const, and a temporary or const `Person` must
    // still be able to take notes.
    mutable std::vector<int> heard;
};

std::vector<std::string> listOf(const LaunchContext& context)
{
    std::vector<std::string> names;
    for (const Association& row : context.rows())
        names.push_back(context.displayName(row));
    return names;
}

// Leaves behind what a user would by adding a program and having it remembered. The appended row
// is taken to be the last one, hence `size() - 1`; nothing reaches the settings before
// `saveChanges`.
void remember(const DetectionRecord& detection, const Path& program)
{
    LaunchContext context({}, detection);
    context.append(program, {});
    context.choose(context.rows().size() - 1, false, true);
    context.saveChanges();
}

TEST(Associations, RowsAreReadInEveryFormAndSurviveAnyPath)
{
    // The last two fields may be missing. Without a mode the row is undecided, and without a path
    // it takes the default handed to `parse`, so "2 0 0 toolong" reads 0 as the mode Convert and
    // cuts the target to the four letters "tool". Text that ends too early gives an empty row.
    const std::pair<const char*, Association> rows[] = {
        {"2 1 /bin/word 0 W6", {Stored, "/bin/word", true, Convert, "W6"}},
        {"0 0 1", {DefaultAction, "WindowsDefaultAction", false, Never}},
        {"2 0 0 toolong", {Stored, "/default", false, Convert, "tool"}},
        {"2 1 /bin/word", {Stored, "/bin/word", true, Undecided}},
        {"1 1", {}},
        {"", {}},
    };
    for (const auto& [text, row] : rows)
        EXPECT_EQ(Association::parse(text, "/default"), row) << text;

    // Paths that could be taken for other fields: one holds " 1 " like a mode, one has quotes of
    // its own, and one starts with a digit. What `text` writes must come back from `parse`
    // unchanged, here without a default path to fall back on.
    for (const char* path : {"/my programs/a 1 b", "/odd\" name\"", "2nd"}) {
        const Association row{Chosen, path, true, Convert, "tiff"};
        EXPECT_EQ(Association::parse(row.text()), row) << path;
    }
}

TEST(Associations, TheClassDefaultJoinsTheListAndClearingForgetsTheRest)
{
    EXPECT_THAT(listOf({{}, gif}), ElementsAre("WindowsDefaultAction"));
    remember(gif, "/opt/paint");
    storeSetting("LaunchManager\\DocumentClassDefaults", "IMGapp", "/opt/draw;3");
    // The remembered program comes first and the class default last, shown by a program's name
    // instead of its path.
    EXPECT_THAT(listOf({{}, gif}), ElementsAre("/opt/paint", "WindowsDefaultAction", "LibreOffice Draw"));

    // "2.1" begins like "2.19", and must be listed all the same.
    remember({.documentClass = DocumentClass::Fax, .formatCode = FormatCode::Text}, "/opt/a");
    remember({.documentClass = DocumentClass::WordProcessing, .formatCode = FormatCode::Text}, "/opt/b");
    // An entry is the format code, a dot and the document class, in the order of remembering.
    // Looking for "2.1" as a mere substring would find it in "2.19" and leave the second text type
    // out.
    EXPECT_EQ(setting(generalSection, "Associations"), "25.4 2.19 2.1");

    clearAssociations();
    EXPECT_FALSE(hasAssociations());
    // The class default is no association: it outlives the clearing, moves to the top, and cannot
    // be removed from the list, nor can the default action.
    const LaunchContext context({}, gif);
    EXPECT_THAT(listOf(context), ElementsAre("LibreOffice Draw", "WindowsDefaultAction"));
    EXPECT_FALSE(context.mayRemove(0) || context.mayRemove(1));
}

TEST(Associations, ADocumentIsConvertedOnlyForAProgramThatNeedsIt)
{
    constexpr DetectionRecord textCgm{.documentClass = DocumentClass::VectorGraphic, .formatCode = FormatCode::Cgm};
    // The row's mode comes first: Never gives no target even with "bmp" stored. For MacPaint and
    // gimp a stored target wins, and "tiff" fills in when there is none. GIF for gimp and CGM for
    // inkscape stay as they are in spite of a stored target, while an unknown program gets just
    // what its row names.
    const std::tuple<DetectionRecord, Association, std::string> cases[] = {
        {macPaint, {Chosen, "/bin/gimp", false, Convert}, "tiff"},
        {macPaint, {Chosen, "/bin/gimp", false, Convert, "bmp"}, "bmp"},
        {macPaint, {Chosen, "/bin/gimp", false, Never, "bmp"}, ""},
        {gif, {Chosen, "/bin/gimp", false, Convert, "bmp"}, ""},
        {gif, {Chosen, "/bin/other", false, Convert, "bmp"}, "bmp"},
        {gif, {Chosen, "/bin/other", false, Convert}, ""},
        {textCgm, {Chosen, "/bin/inkscape", false, Convert, "wmf"}, ""},
        {rtf, {Chosen, "/bin/other", false, Convert, "W6"}, ""},
    };
    for (const auto& [detection, row, target] : cases)
        EXPECT_EQ(LaunchContext({}, detection).conversionTarget(row), target) << row.text();
}

TEST(Launching, FailuresAreReportedAndAMissingDefaultActionAsksAgain)
{
    const Path document = makeFile("-no extension", "words\n");
    // The script records its run before it exits with 4, so the run can be checked although it
    // counts as a failure. It calls `mv`, which is why /bin has to stay on the search path.
    const Path opener = makeProgram("bin/xdg-open", "exit 4");
    ::setenv("PATH", (opener.parent_path().native() + ":/bin").c_str(), true);
    Person person;
    EXPECT_FALSE(launchDocument(person, "missing", nullptr));
    // The first time round the last row is the default action, whose opener fails, so the dialog
    // is asked for again. The second time a program that does not exist is appended and chosen,
    // which ends the launch.
    person.inDialog = [&, first = true](LaunchContext& context) mutable {
        if (!std::exchange(first, false))
            context.append("/no/such/program", {});
        context.choose(context.rows().size() - 1, false, false);
        return true;
    };
    EXPECT_FALSE(launchDocument(person, document.filename(), &gif));
    EXPECT_THAT(person.heard, ElementsAre(qbres::FileNotFound, NoDefaultAction, CannotExecute));
    // The launch was given a bare name beginning with a dash, but the opener must receive the full
    // path, which it cannot take for an option.
    EXPECT_THAT(nextRunOf(opener), testing::EndsWith('\n' + document.native() + '\n'));
    EXPECT_EQ(setting(generalSection, "LastFileType"), "25.4");
}

TEST(Launching, ARunningPartnerGetsTheDocumentWithItsQuotesDoubledUnlessItRefuses)
{
    const Path program = makeProgram("word");
    const Path letter = makeFile("a letter", "{\\rtf1 words}");
    const Path quoted = makeFile("a\")][Quit(\"", "{\\rtf1 words}");
    remember(rtf, program);
    storeSetting(generalSection, "MaintainSize", "1");

    dde::Server word("WinWord", {"System"});
    std::vector<std::string> commands;
    std::vector<uintptr_t> windowCommands;
    // Accepts the first two commands and refuses the third, which forces the last launch of this
    // test onto the command line.
    word.onExecute = [&](const std::string& command, intptr_t) {
        commands.push_back(command);
        return commands.size() <= 2;
    };
    word.onMessage = [&](const Message& message) { windowCommands.push_back(message.wParam); };

    EXPECT_TRUE(launchDocument(Person(), letter, &rtf));
    EXPECT_TRUE(launchDocument(Person(), quoted, &rtf));
    // Undoubled, the quote in the name would end the argument of FileOpen, and the rest would read
    // as a command of its own, Quit.
    const std::string quotedPath = (quoted.parent_path() / "a\"\")][Quit(\"\"").native();
    EXPECT_THAT(commands, ElementsAre("[FileOpen(\"" + letter.native() + "\")]", "[FileOpen(\"" + quotedPath + "\")]"));
    EXPECT_THAT(windowCommands, ElementsAre(0, SC_MINIMIZE, SC_RESTORE, 0, SC_MINIMIZE, SC_RESTORE));

    // A refusal is not a failure of the launch: the program is started with the letter instead.
    EXPECT_TRUE(launchDocument(Person(), letter, &rtf));
    EXPECT_EQ(nextRunOf(program), runOn(letter));
}

/// Runs `test` while another process plays Word, and does `onCommand` in place of answering.
void besideFailingPartner(void (*onCommand)(), const std::function<void()>& test)
{
    bool tested = false;
    runTrapped(
        [&] {
            dde::Server word("winword", {"System"});
            word.onExecute = [&](const std::string& command, intptr_t) {
                // Written before `onCommand`, because the process dies or stops there. The file
                // proves that the command had arrived.
                writeFile("command", command);
                onCommand();
                return true;
            };
            // Written once the server exists, so that the test cannot launch before there is a
            // partner to find.
            writeFile("listening", "");
            while (true)
                idle();
            // Not reached, but it gives the lambda its int result.
            return 0;
        },
        [&] {
            // The flag is set by the same condition that looks for the file, so the test runs once
            // however often this is called.
            if (!tested && (tested = isRegularFile("listening")))
                test();
            return !tested;
        });
    EXPECT_TRUE(tested);
}

TEST(Launching, APartnerThatDiesLeavesTheDocumentToTheCommandLine)
{
    const Path program = makeProgram("word");
    const Path letter = makeFile("letter", "{\\rtf1 words}");
    remember(rtf, program);
    besideFailingPartner([] { std::raise(SIGKILL); },
                         [&] {
                             EXPECT_TRUE(launchDocument(Person(), letter, &rtf));
                             EXPECT_TRUE(isRegularFile("command"));
                             EXPECT_EQ(nextRunOf(program), runOn(letter));
                         });
}

TEST(Launching, APartnerThatHangsIsGivenUp)
{
    besideFailingPartner([] { std::raise(SIGSTOP); },
                         [] {
                             // A stopped process keeps its conversation open and does not answer,
                             // so the time limit has to end the wait. The partner may note the
                             // command later than that, hence `eventually` below.
                             EXPECT_FALSE(launchByDde(FormatCode::Rtf, "/letter", std::chrono::milliseconds(50)));
                             EXPECT_TRUE(eventually([] { return isRegularFile("command"); }));
                         });
}

TEST(Launching, SizeAndDateAreShownAsTheUserWritesThem)
{
    std::filesystem::resize_file(makeFile("file", ""), 1234567);
    ASSERT_EQ(shell("touch -d '1995-03-05 12:00' file").exitCode, 0);
    EXPECT_EQ(sizeText("file"), "1,234,567");
    EXPECT_EQ(dateText("file"), "3/05/95");
    // The next call must follow the changed setting at once, with no restart in between.
    Profile::update("WIN.INI", [](Profile& profile) { profile.setValue("intl", "sShortDate", "dd.MM.yyyy"); });
    EXPECT_EQ(dateText("file"), "05.03.1995");
}

TEST(Saving, APlainCopyExpandsAndAnEncodingBearsTheDocumentsName)
{
    const Person person;
    EXPECT_TRUE(saveDocument(person, makeFile("readme.tx_", lzCompressedFile()), rtf, "plain", {}));
    EXPECT_EQ(textOf("plain"), lzExpandedText);

    // The source lies in a folder of its own because the decoders write "notes.txt" into the
    // current one, by the name inside the encoded file. That name comes from the document and not
    // from "a.uue"; with compression it gains ".Z".
    const Path document = makeFile("from/notes.txt", std::string(500, 'x'));
    EXPECT_TRUE(saveDocument(person, document, rtf, "a.uue", {.encoding = Encoding::Uuencode}));
    EXPECT_TRUE(saveDocument(person, document, rtf, "a.hqx", {.compress = true, .encoding = Encoding::BinHex}));
    EXPECT_EQ(shell("uudecode a.uue && cmp notes.txt from/notes.txt").exitCode, 0);
    EXPECT_EQ(shell("hexbin -d a.hqx && gzip -d <notes.txt.Z.data | cmp - from/notes.txt").exitCode, 0);
    EXPECT_THAT(person.heard, IsEmpty());
    EXPECT_THAT(filesIn(temporaryDirectory()), IsEmpty());
}

TEST(Saving, AFailureIsReportedAndKeepsBothFiles)
{
    const std::string contents(5000, 'x');
    const Path document = makeFile("document", contents);
    const Path target = makeFile("target", "old");
    // Each call gets a fresh `Person`, so the notes belong to one save. Whatever goes wrong, the
    // document and the old target must read as before, even after the user has agreed to
    // overwrite.
    const auto heardWhenSaving = [&](const Path& from, const Path& to, const Treatment& treatment, bool agrees = true) {
        Person person;
        person.agrees = agrees;
        EXPECT_FALSE(saveDocument(person, from, rtf, to, treatment));
        EXPECT_EQ(textOf(document), contents);
        EXPECT_EQ(textOf(target), "old");
        return person.heard;
    };

    std::filesystem::create_symlink(document, "link");
    // The link exists, yet no overwriting is asked about: that both names lead to one file is
    // noticed first.
    EXPECT_THAT(heardWhenSaving(document, "link", {}), ElementsAre(TargetIsSource));
    EXPECT_THAT(heardWhenSaving(document, target, {}, false), ElementsAre(ConfirmOverwrite));
    // Keeps 18 of the 23 compressed bytes, so the input runs out in the middle of expanding.
    const Path cut = makeFile("cut.tx_", textOf(makeFile("whole", lzCompressedFile())).substr(0, 18));
    EXPECT_THAT(heardWhenSaving(cut, target, {}), ElementsAre(ConfirmOverwrite, FileError));

    // Declared after the last `makeFile`, since from here to the end of the test writing is meant
    // to fail. Copying, compressing and encoding must all notice it.
    const FullDisk full(20);
    for (const Treatment& treatment : {Treatment{}, {.compress = true}, {.encoding = Encoding::Uuencode}})
        EXPECT_THAT(heardWhenSaving(document, target, treatment), ElementsAre(ConfirmOverwrite, FileError));
}

ApplicationSearch searched(const std::vector<Place>& places)
{
    ApplicationSearch search(DocumentClass::RasterImage, places);
    while (search.step()) {}
    return search;
}

TEST(Search, FindsEachKnownProgramOnceAndPrefersTheFirstKnown)
{
    const Path here = std::filesystem::current_path();
    // Found through the desktop entry, whose quoted path contains a space; it lies on the disk
    // too, but is listed once. The stranger, the file that is not executable and the gimp behind
    // the directory link must stay out, whereas "GIMP" counts despite its capitals.
    const Path office = makeProgram("disk/office suite/soffice");
    const Path draw = makeProgram("disk/bin/lodraw");
    const Path gimp = makeProgram("disk/a/b/GIMP");
    makeProgram("disk/bin/stranger");
    makeFile("disk/not a program/gimp", "");
    std::filesystem::create_directory_symlink(makeProgram("beyond/gimp").parent_path(), "disk/link");
    makeFile("share/applications/suite/o.desktop", "[Desktop Entry]\nExec=\"" + office.native() + "\" --draw %U\n");
    ::setenv("XDG_DATA_DIRS", (here / "share").c_str(), true);
    ::setenv("PATH", draw.parent_path().c_str(), true);

    using enum Place::Kind;
    const ApplicationSearch search = searched({{DesktopEntries}, {SearchPath}, {LocalDisk, here / "disk"}});
    EXPECT_THAT(search.found(), ElementsAre(office, draw, gimp));
    // Preference does not follow the order of finding: gimp is found last, at index 2, and is
    // still preferred.
    EXPECT_EQ(search.preferred(), 2u);

    // Eleven copies in eleven folders yield ten results, the limit of the list.
    for (int copy = 0; copy < 11; ++copy)
        makeProgram(fmt::format("many/{}/gimp", copy));
    EXPECT_EQ(searched({{LocalDisk, here / "many"}}).found().size(), 10u);
}

TEST(Search, OffersRealDisksOnly)
{
    std::vector<std::string> names;
    // The root counts as a local disk even as an overlay, whereas proc and the squashfs image are
    // left out. The escape \040 in a mount point stands for a blank.
    for (const Place& place :
         allPlaces(makeFile("mounts", "overlay / overlay rw 0 0\nproc /proc proc rw 0 0\n"
                                      "/dev/sda2 /usr ext4 rw 0 0\n/dev/loop0 /var squashfs ro 0 0\n"
                                      "host:/x /my\\040share nfs4 rw 0 0\n")))
        names.push_back(place.name());
    EXPECT_THAT(names, ElementsAre("Registration DB", "Path", "/  (local)", "/usr  (local)", "/my share  (network)"));
}

TEST(FileManager, CommandsGetAwkwardNamesWholeAndNoDirectories)
{
    const Path encapsulator = makeProgram("home/qbencap");
    const Path viewer = makeProgram("home/glancer");
    storeSetting("General", "HOME", viewer.parent_path().native());
    const std::string dashed = makeFile("-oelsewhere", "a");
    const std::string quoted = makeFile("it's \"two\" words", "b");
    const std::string here = std::filesystem::current_path().native() + '\n';

    EXPECT_EQ(run({"glfm", "tar", "home", "-oelsewhere", quoted}).exitCode, 0);
    EXPECT_EQ(nextRunOf(encapsulator), here + "-tar\n" + dashed + '\n' + quoted + '\n');
    // Succeeds without starting anything. Had the encapsulator run, its output would turn up in
    // the checks that follow.
    EXPECT_EQ(run({"glfm", "binhex", "home", "-oelsewhere"}).exitCode, 0); // the first item is a directory
    EXPECT_EQ(run({"glfm", "z", "-oelsewhere", "home"}).exitCode, 0);
    EXPECT_EQ(nextRunOf(encapsulator), here + "-z\n" + dashed + '\n');
    // `nextRunOf` has removed the output of the "z" run, so a file that appears within this pause
    // would come from a run that should not have happened.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(isRegularFile(encapsulator.native() + ".run"));
    EXPECT_EQ(run({"glfm", "view", quoted, "home"}).exitCode, 0);
    EXPECT_EQ(nextRunOf(viewer), runOn(quoted));

    // Exit code 1 means that the command exists but does not suit the selection, here two files
    // for binhex and a lone directory for view. An unknown word gives 2.
    EXPECT_EQ(run({"glfm", "binhex", dashed, quoted}).exitCode, 1);
    EXPECT_EQ(run({"glfm", "view", "home"}).exitCode, 1);
    EXPECT_EQ(run({"glfm", "shred", dashed}).exitCode, 2);
}

} // namespace
} // namespace glancer::test
