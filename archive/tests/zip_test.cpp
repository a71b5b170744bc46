#include "archive/tests/archive_files.h"
#include "codec/streams.h"
#include "tests/support/support.h"

#include <random>

namespace glancer::test {
namespace {

using enum ZipResult;

ZipResult extract(Bytes archive, const std::string& name, const char* output = "out")
{
    std::filesystem::remove("out");
    return GETZIPFILE(MemoryStream(std::move(archive)).io(), name.c_str(), output);
}

struct Listing {
    ZipResult result;
    Bytes buffer;
};

Listing list(Bytes archive, int32_t room = 1000)
{
    Bytes buffer(room, 0xEE);
    return {GETZIPINFO(MemoryStream(std::move(archive)).io(), reinterpret_cast<char*>(buffer.data()), room), buffer};
}

Bytes patched(Bytes archive, std::string_view signature, size_t offset, uint8_t value)
{
    archive.at(asText(archive).rfind(signature) + offset) = value;
    return archive;
}

TEST(ZipReader, ListsTheRecordsThatFit)
{
    const Bytes archive = zipFile({{"a", "xyz"}, {"too long", ""}, {"bc", ""}});
    EXPECT_EQ(list(archive, 41).buffer, fromHex("0200 0200 1100 03000000 0300 0700 0500 0E00 0900 61"
                                                "1200 00000000 0300 0700 0500 0E00 0900 6263 00 EE"));
    EXPECT_EQ(list(archive, 39).buffer[0], 1);
    EXPECT_EQ(list(archive, 8).buffer, Bytes(8));
}

TEST(ZipReader, JudgesTheArchive)
{
    const Bytes sound = zipFile({{"a", "xyz"}});
    const struct {
        const char* what;
        Bytes archive;
        ZipResult result;
        bool readable;
    } cases[] = {
        {"longest comment", zipFile({{"a", "xyz"}}, std::string(65535, 'c')), Done, true},
        {"leading bytes", ByteWriter().fill(100).bytes(sound).data(), Warning, true},
        {"disk 2 of 2", patched(patched(sound, "PK\5\6", 4, 1), "PK\5\6", 6, 1), Warning, true},
        {"comment cut", patched(sound, "PK\5\6", 20, 9), Warning, true},
        {"empty", zipFile({}), Warning, false},
        {"zero offset", patched(sound, "PK\5\6", 16, 0), Damaged, true},
        {"wrong directory size", patched(sound, "PK\5\6", 12, 40), Damaged, true},
        {"no end record", Bytes(sound.begin(), sound.end() - 1), Damaged, false},
        {"no directory", patched(sound, "PK\1\2", 0, 0), Misplaced, false},
        {"too many entries", patched(sound, "PK\5\6", 10, 2), Misplaced, true},
        {"another disk", patched(sound, "PK\5\6", 4, 2), MultiDisk, false},
        {"endless name", patched(sound, "PK\1\2", 29, 9), EndsEarly, false},
    };
    for (const auto& [what, archive, result, readable] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(list(archive).result, result);
        EXPECT_EQ(list(archive).buffer[0], readable);
        EXPECT_EQ(extract(archive, "a"), result);
        EXPECT_EQ(textOf("out"), readable ? "xyz" : "");
    }
    EXPECT_EQ(extract(patched(sound, "PK\3\4", 0, 0), "a"), Misplaced);
    EXPECT_EQ(GETZIPFILE(FileStream("missing").io(), "a", "out"), NoStream);
}

TEST(ZipReader, SelectsByTheListedNameAndSkipsWhatItCannotRead)
{
    const Bytes longName = zipFile({{std::string(100, 'n'), "xyz"}});
    EXPECT_EQ(list(longName).buffer[2], 79);
    EXPECT_EQ(extract(longName, std::string(79, 'n')), Warning);
    EXPECT_EQ(textOf("out"), "xyz");

    const Bytes archive = zipFile({{.name = "encrypted", .flags = 1},
                                   {.name = "vms", .versionNeeded = 0x20A},
                                   {.name = "newer", .versionNeeded = 21},
                                   {.name = "tokenized", .method = zip::Method(7)}});
    for (const std::string name : {"encrypted", "vms", "newer", "tokenized", "VMS"}) {
        EXPECT_EQ(extract(archive, name), name == "VMS" ? Done : Warning) << name;
        EXPECT_FALSE(isRegularFile("out")) << name;
    }
}

TEST(ZipReader, DecodesEveryMethodAndNoticesDamage)
{
    for (const ZipMember& member : membersOfEveryMethod()) {
        SCOPED_TRACE(member.name);
        EXPECT_EQ(extract(zipFile({member}), member.name), Done);
        EXPECT_EQ(textOf("out"), member.data);

        ZipMember cut = member, otherCrc = member, longer = member;
        cut.packed.pop_back();
        otherCrc.data[0] ^= 1;
        longer.data += "more than there is";
        for (const ZipMember& damaged : {cut, otherCrc, longer})
            EXPECT_EQ(extract(zipFile({damaged}), member.name), Damaged);

        for (size_t i = 0; i < member.packed.size(); ++i) {
            ZipMember flipped = member;
            flipped.packed[i] ^= 0x15;
            EXPECT_TRUE(extract(zipFile({flipped}), member.name) == Damaged || textOf("out") == member.data) << i;
        }
    }
}

TEST(ZipReader, InflatesWhatZipMakesAndReportsAFullDisk)
{
    // Skewed bytes give long codes, and the whole spans several of the window's pieces.
    std::mt19937 chance(1);
    std::string data;
    while (data.size() < 700'000) {
        if (data.size() > 32000 && chance() % 50 == 0)
            data += data.substr(data.size() - 1 - chance() % 32000, chance() % 300);
        data += char(std::countr_zero(chance()) * 8 + chance() % 8);
    }
    makeFile("data", data);
    ASSERT_EQ(shell("zip -q made.zip data").exitCode, 0);
    const Bytes archive = bytesOf("made.zip");
    EXPECT_EQ(extract(archive, "data"), Done);
    EXPECT_TRUE(textOf("out") == data);

    EXPECT_EQ(extract(archive, "data", "missing/out"), WriteFailed);
    for (const size_t room : {size_t(1000), data.size() - 1}) {
        const FullDisk disk(room);
        EXPECT_EQ(extract(archive, "data"), WriteFailed);
    }
}

} // namespace
} // namespace glancer::test
