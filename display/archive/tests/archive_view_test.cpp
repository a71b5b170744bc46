/*
 * Drives ArchiveView through a test engine that stands in for the host, with commands, keys and
 * mouse clicks. The engine collects the problem text and the members handed over for viewing, and
 * scripted answers serve the modal dialogs. Most tests share the archive of openZip and depend on
 * its row order.
 */
#include "archive/tests/archive_files.h"
#include "display/tests/engine.h"

#include <QDialog>
#include <QTreeView>

namespace glancer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The cast to a reference throws if the engine shows another kind of view, which ends the test at
// once.
QTreeView& listOf(Engine& engine)
{
    return dynamic_cast<QTreeView&>(engine.view());
}

QStringList rowsOf(Engine& engine)
{
    const QAbstractItemModel& table = *listOf(engine).model();
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        const auto cell = [&](int column) { return table.index(row, column).data().toString(); };
        rows << cell(0) + '|' + cell(1) + '|' + cell(2);
    }
    return rows;
}

// Row 0 is a folder, so row 1 is current after opening. Row 3 fails its checksum and row 4 is
// encrypted; the key presses in the tests count on these places.
void openZip(Engine& engine)
{
    const Bytes archive = zipFile({{"docs/", ""},
                                   {"docs/../../$HOME", "first"},
                                   {"b.txt", "second"},
                                   {.name = "bad", .data = "abc", .packed = "abd"},
                                   {.name = "secret", .data = "abc", .flags = zip::MemberHeader::Encrypted}});
    engine.open(makeFile("a.zip", archive), FormatCode::Zip);
}

TEST(ArchiveView, ListsMembersAndSaysWhatIsWrong)
{
    const struct {
        FormatCode format;
        Bytes file;
        QString firstRow, problem;
    } cases[] = {
        {FormatCode::Zip, zipFile({{"a.txt", "abc"}}), "a.txt|3|2005-03-07  14:09"},
        {FormatCode::Uuencoded, ByteWriter().text(uuSection("cat")).data(), "cat|3|"},
        {FormatCode::Tar, tarFile(std::vector<TarMember>(1001, {.name = "d/", .timeField = ""})), "d/||",
         "Only the first 1000 members are listed; the archive may hold more."},
        {FormatCode::Zip, zipFile({}), "", "The archive is empty."},
        {FormatCode::Zip, Bytes(100), "", "This is not a valid file"},
    };
    for (const auto& [format, file, firstRow, problem] : cases) {
        Engine engine;
        engine.open(makeFile("archive", file), format);
        // A refused file has no model at all, and an empty archive has one without rows; both give
        // an empty text.
        EXPECT_EQ(listOf(engine).model() ? rowsOf(engine).value(0) : "", firstRow);
        EXPECT_EQ(engine.problem(), problem);
        // The tar case cannot uncompress because it holds only folders, not because of its notice;
        // in this table the two happen to go together.
        EXPECT_EQ(engine.can(VAPI_UNCOMPRESS, vapi::CanUncompress), problem.isEmpty());
    }
}

TEST(ArchiveView, ViewsAMemberFromAPrivateFile)
{
    Engine engine;
    openZip(engine);
    // Without any selection by the user this views row 1, the first member that is not a folder.
    EXPECT_TRUE(engine.send(VAPI_UNCOMPRESS, vapi::Uncompress));
    QTest::keyClick(&engine.view(), Qt::Key_Down);
    QTest::keyClick(&engine.view(), Qt::Key_Return);
    // Row 0 is a folder and must add nothing; row 1 is viewed a second time. The plain click sets
    // the pressed index that Qt compares with the place of the double click.
    for (const int row : {0, 1}) {
        const QPoint place = listOf(engine).visualRect(listOf(engine).model()->index(row, 0)).center();
        QTest::mouseClick(&engine.viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(&engine.viewport(), Qt::LeftButton, {}, place);
    }

    std::vector<std::string> viewed;
    for (const auto& [file, title] : engine.viewedMembers) {
        using std::filesystem::perms;
        EXPECT_THAT(file.string(), testing::StartsWith(temporaryDirectory() / "GLT"));
        EXPECT_EQ(status(file).permissions(), perms::owner_read | perms::owner_write);
        viewed.push_back(title + " " + textOf(file));
    }
    // Three views from four attempts, in order: the command, Return on row 2 and the double click
    // on row 1. "$HOME" has become "_HOME".
    EXPECT_THAT(viewed, ElementsAre("_HOME first", "b.txt second", "_HOME first"));
}

TEST(ArchiveView, ReportsABadMemberAndLeavesNothing)
{
    Engine engine;
    openZip(engine);
    // The answers are used in the order of the key presses: End reaches the encrypted member, Up
    // the one with the bad checksum.
    const ModalScript user({answerMessage("encrypted"), answerMessage("CRC")});
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Enter, Qt::Key_Up, Qt::Key_Enter})
        QTest::keyClick(&engine.view(), key);
    EXPECT_THAT(engine.viewedMembers, IsEmpty());
    // The temporary file exists before extraction starts, so an empty folder shows that a failure
    // removes it.
    EXPECT_THAT(filesIn(temporaryDirectory()), IsEmpty());
}

TEST(ArchiveView, SavesAMemberByOption)
{
    Engine engine;
    openZip(engine);
    engine.options.compressedAction = CompressedAction::SaveToDisk;
    engine.applyOptions();
    // The first dialog is closed, which must write nothing; the second accepts the proposed name,
    // which lands in the working folder because no save folder is known yet.
    const ModalScript user(
        {[](QWidget& dialog) { dialog.close(); }, [](QWidget& dialog) { dynamic_cast<QDialog&>(dialog).accept(); }});
    engine.send(VAPI_UNCOMPRESS, vapi::Uncompress);
    EXPECT_THAT(filesIn("."), ElementsAre("a.zip"));
    engine.send(VAPI_UNCOMPRESS, vapi::Uncompress);
    EXPECT_EQ(textOf("_HOME"), "first");
    EXPECT_THAT(engine.viewedMembers, IsEmpty());
}

} // namespace
} // namespace glancer::test
