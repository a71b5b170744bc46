/*
 * Runs Archive on small files built in memory and compares its rows, notices and error texts. Each
 * file is written as "archive" in the working folder, a name that the saving test uses again as a
 * forbidden target.
 */
#include "archive/tests/archive_files.h"
#include "display/archive/archive.h"
#include "tests/support/support.h"

#include <fmt/chrono.h>

namespace glancer::test {
namespace {

using display::Archive;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

Archive open(FormatCode code, ByteView bytes)
{
    return Archive({makeFile("archive", bytes), {.formatCode = code}});
}

// Gives one line per member: name, proposed file name, size and time, with "-" for an unknown
// time.
std::vector<std::string> describe(const Archive& archive)
{
    std::vector<std::string> rows;
    for (const auto& member : archive.members()) {
        const std::string time = member.modified ? fmt::format("{:%F %R}", *member.modified) : "-";
        rows.push_back(fmt::format("{} {} {} {}", member.name, member.fileName(), member.size, time));
    }
    return rows;
}

TEST(ArchiveHost, ListsEveryFormat)
{
    ::setenv("TZ", "EAST-2", true);
    ::tzset();
    // EAST-2 means two hours ahead of UTC. The Zip time stays 14:09, being local already, while
    // the tar time 0 below moves to 02:00. Byte 81 is an OEM ü, FC an ANSI one.
    EXPECT_THAT(describe(open(FormatCode::Zip, zipFile({{"..\\\x81.txt", "abc"}, {"ü/..", ""}}))),
                ElementsAre("..\\ü.txt ü.txt 3 2005-03-07 14:09", "ü/.. unnamed 0 2005-03-07 14:09"));
    EXPECT_THAT(describe(open(FormatCode::Tar, tarFile({{"/etc/\xFC", "abcd"}, {"a/new\nline\x7F", ""}}))),
                ElementsAre("/etc/ü ü 4 1970-01-01 02:00", "a/new\nline\x7F new line  0 1970-01-01 02:00"));
    EXPECT_THAT(describe(open(FormatCode::Uuencoded, asBytes(uuSection("cat")))), ElementsAre("cat cat 3 -"));
    // Targa has no row in the formats table; the other three are refused by their readers.
    for (const FormatCode code : {FormatCode::Zip, FormatCode::Tar, FormatCode::Uuencoded, FormatCode::Targa})
        EXPECT_THAT([&] { open(code, Bytes(600)); }, ThrowsMessage<FormatError>("This is not a valid file"));
}

TEST(ArchiveHost, TellsOfAListThatIsNotWhole)
{
    const Archive many = open(FormatCode::Zip, zipFile(std::vector<ZipMember>(3000, {std::string(79, 'n'), ""})));
    EXPECT_EQ(many.members().size(), 3000u);
    EXPECT_EQ(many.notice(), "");
    EXPECT_THAT(open(FormatCode::Tar, tarFile(std::vector<TarMember>(1001, {"a", ""}))).notice(),
                HasSubstr("first 1000"));

    std::string zip(asText(zipFile({{"a", ""}, {"b", ""}})));
    // Breaks the last directory entry only, so the first member is still listed and the damage
    // becomes a notice instead of an exception.
    zip[zip.rfind("PK\1\2")] = 'X';
    EXPECT_THAT(open(FormatCode::Zip, asBytes(zip)).notice(), HasSubstr("damaged"));
}

TEST(ArchiveHost, SavesOnlyASoundMember)
{
    const Archive archive = open(FormatCode::Zip, zipFile({{.name = "bad", .data = "abc", .packed = "abd"},
                                                           {.name = "secret", .data = "abc", .flags = 1},
                                                           {"twin", "first"},
                                                           {"twin", "second"},
                                                           {std::string(100, 'n'), "a warning for all"}}));
    makeFile("out", "before");
    // The reasons follow the member order: index 0 has data that do not fit its checksum, 1 is
    // marked as encrypted, 2 has a later twin.
    for (size_t index = 0; const char* reason : {"CRC", "encrypted", "same name"}) {
        EXPECT_THAT([&] { archive.save(index, "out"); }, ThrowsMessage<FormatError>(HasSubstr(reason)));
        ++index;
    }
    // Member 3 can be extracted, so only the target can be the cause of this refusal.
    EXPECT_THAT([&] { archive.save(3, "archive"); }, ThrowsMessage<FormatError>(HasSubstr("its archive")));
    EXPECT_EQ(textOf("out"), "before");

    // The warning raised by the long name must not stop a member that comes out whole. The folder
    // listing also shows that no pending file is left from the failures.
    archive.save(3, "out");
    EXPECT_EQ(textOf("out"), "second");
    EXPECT_THAT(filesIn("."), ElementsAre("archive", "out"));
}

} // namespace
} // namespace glancer::test
