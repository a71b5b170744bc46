/*
 * Builds ZIP archives, mostly in memory, and checks what GETZIPINFO lists and what GETZIPFILE
 * extracts from them. Most tests make an archive with zipFile() or zip64File(), damage it with
 * patched() where needed, then pass it to list() and extract() and compare the ZipResult with the
 * bytes that came out. The tests share the file "out" in the working directory, so its contents
 * must be checked before the next extract(), which removes it. The text from lastComplaint()
 * likewise belongs to the latest call.
 */
#include "archive/tests/archive_files.h"
#include "codec/streams.h"
#include "tests/support/reader_cases.h"

#include <random>

namespace glancer::test {
namespace {

using enum ZipResult;

ZipResult extract(Bytes archive, const std::string& name, const char* output = "out")
{
    // Without this, the output of an earlier extraction could pass for the result of one that
    // wrote nothing.
    std::filesystem::remove("out");
    return GETZIPFILE(MemoryStream(std::move(archive)).io(), name.c_str(), output);
}

struct Listing {
    ZipResult result;
    Bytes buffer;
};

Listing list(Bytes archive, int32_t room = 1000)
{
    // The fill shows which bytes the call left alone: an 0xEE in an expected buffer means
    // untouched.
    Bytes buffer(room, 0xEE);
    // The elements of a braced list are evaluated from left to right, so the buffer is copied
    // after GETZIPINFO has filled it. Swapping the members of Listing would copy it too early.
    return {GETZIPINFO(MemoryStream(std::move(archive)).io(), reinterpret_cast<char*>(buffer.data()), room), buffer};
}

// Changes one byte at an offset from the last occurrence of the signature, so of several directory
// entries the last is changed. The archive is taken by value, which lets one sound archive serve
// many cases.
Bytes patched(Bytes archive, std::string_view signature, size_t offset, uint8_t value)
{
    archive.at(asText(archive).rfind(signature) + offset) = value;
    return archive;
}

/// Each member as the host sees it: its size and name as listed, then what extracting it gives.
const CaseReader<std::vector<std::string>> zipReader{
    .format = "zip", .read = [](ByteView file) {
        constexpr int32_t room = 1 << 16;
        const Listing listing = list({file.begin(), file.end()}, room);
        std::vector<std::string> members;
        ByteReader in(listing.buffer);
        const uint16_t count = in.u16();
        in.skip(2);
        for (uint16_t member = 0; member < count; ++member) {
            const int64_t start = in.position();
            const uint16_t length = in.u16();
            const uint32_t size = in.u32();
            // Five 16-bit fields that differ by archive and are not compared here.
            in.skip(10);
            // A record's length counts its own two bytes as well: 2 + 4 + 10 are read before the
            // name, so a length of 17 leaves one character.
            const std::string name = in.text(length - (in.position() - start));
            // Only Done counts as success: a member extracted with a Warning reads as "(failed)"
            // too.
            const bool done = extract({file.begin(), file.end()}, name) == Done;
            members.push_back(fmt::format("{} {}: {}", size, name, done ? textOf("out") : "(failed)"));
        }
        return members;
    }};

TEST(ZipReader, ListsTheRecordsThatFit)
{
    const Bytes archive = zipFile({{"a", "xyz"}, {"too long", ""}, {"bc", ""}});
    // The header takes 4 bytes and the records 16 plus the name: 17 for "a" and 18 for "bc", then
    // a zero, which makes 40 of the 41. The record of "too long" would need 24 and is passed over,
    // yet the shorter one after it is still listed. The header's second number, 2, is the length
    // of the longest name listed.
    EXPECT_EQ(list(archive, 41).buffer, fromHex("0200 0200 1100 03000000 0300 0700 0500 0E00 0900 61"
                                                "1200 00000000 0300 0700 0500 0E00 0900 6263 00 EE"));
    // Both records would end at byte 39, which leaves no room for the closing zero, so the second
    // is dropped.
    EXPECT_EQ(list(archive, 39).buffer[0], 1);
    // Not even the first record fits after the header, and the buffer must come back zeroed rather
    // than with its fill.
    EXPECT_EQ(list(archive, 8).buffer, Bytes(8));
}

TEST(ZipReader, JudgesTheArchive)
{
    const Bytes sound = zipFile({{"a", "xyz"}});
    const size_t endRecord = asText(sound).rfind("PK\5\6");
    const Bytes withJunkBeforeEnd = ByteWriter()
                                        .bytes(ByteView(sound).first(endRecord))
                                        .text("junk")
                                        .bytes(ByteView(sound).subspan(endRecord))
                                        .data();
    // Offsets in the end record: 4 and 6 are the disk numbers, 10 the total of entries, 12 the
    // directory's size, 16 its offset and 20 the comment's length. In a directory entry, 29 is the
    // high byte of the name's length, so a 9 there makes a name of 1 + 9 * 256 = 2305 characters,
    // far past the end of the file.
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
        {"too many entries", patched(zipFile({{"a", "xyz"}, {"b", "uv"}}), "PK\5\6", 10, 3), Warning, true},
        {"too many entries, then no end record", patched(withJunkBeforeEnd, "PK\5\6", 10, 2), Misplaced, true},
        {"another disk", patched(sound, "PK\5\6", 4, 2), MultiDisk, false},
        {"endless name", patched(sound, "PK\1\2", 29, 9), EndsEarly, false},
    };
    for (const auto& [what, archive, result, readable] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(list(archive).result, result);
        // Byte 0 is the low byte of the member count, so it is nonzero once a member is listed.
        EXPECT_EQ(list(archive).buffer[0] != 0, readable);
        // Listing and extracting must judge the same archive alike.
        EXPECT_EQ(extract(archive, "a"), result);
        EXPECT_EQ(textOf("out"), readable ? "xyz" : "");
    }
    // Here the directory is intact and the member's local header has lost its signature.
    EXPECT_EQ(extract(patched(sound, "PK\3\4", 0, 0), "a"), Misplaced);
    EXPECT_EQ(GETZIPFILE(FileStream("missing").io(), "a", "out"), NoStream);
}

TEST(ZipReader, SelectsByTheListedNameAndSkipsWhatItCannotRead)
{
    const Bytes longName = zipFile({{std::string(100, 'n'), "xyz"}});
    // Byte 2 holds the length of the longest listed name: 100 characters are cut to 79, and the
    // cut name must still select the member.
    EXPECT_EQ(list(longName).buffer[2], 79);
    EXPECT_EQ(extract(longName, std::string(79, 'n')), Warning);
    EXPECT_EQ(textOf("out"), "xyz");

    // The high byte of versionNeeded names the host system, 2 for VMS, and the low byte is the
    // version times ten, so 21 means 2.1.
    const Bytes archive = zipFile({{.name = "encrypted", .flags = 1},
                                   {.name = "vms", .versionNeeded = 0x20A},
                                   {.name = "newer", .versionNeeded = 21},
                                   {.name = "tokenized", .method = zip::Method(7)}});
    // An empty reason means that no member matches: "VMS" differs from "vms" in case, which gives
    // Done without a file. It comes last, so a complaint kept from "tokenized" would show.
    const std::pair<const char*, const char*> skipped[] = {
        {"encrypted", "the member is encrypted"},
        {"vms", "the member was made for VMS"},
        {"newer", "the member needs version 2.1 of ZIP"},
        {"tokenized", "the member is compressed by method 7, which is not read"},
        {"VMS", ""},
    };
    for (const auto& [name, reason] : skipped) {
        EXPECT_EQ(extract(archive, name), *reason ? Warning : Done) << name;
        EXPECT_EQ(lastComplaint(), reason);
        EXPECT_FALSE(isRegularFile("out")) << name;
    }
}

TEST(ZipReader, TakesTheSizesOfAStoredMemberThatFollowItsDataFromTheDirectory)
{
    constexpr uint16_t later = zip::MemberHeader::SizesFollowData;
    // The data contains the descriptor's own signature, so a reader that searched for it to find
    // the end of the data would stop after "with ".
    const ZipMember signed_{
        .name = "signed", .data = "with PK\7\10", .flags = later, .descriptor = ZipMember::Descriptor::Signed};
    const ZipMember bare{
        .name = "bare", .data = "without", .flags = later, .descriptor = ZipMember::Descriptor::Unsigned};
    // Both orders, so that each kind of descriptor is followed once by another member and once by
    // the directory.
    for (const Bytes& archive : {zipFile({signed_, bare}), zipFile({bare, signed_})}) {
        for (const ZipMember& member : {signed_, bare}) {
            EXPECT_EQ(extract(archive, member.name), Done) << member.name;
            EXPECT_EQ(textOf("out"), member.data) << member.name;
        }
    }
}

TEST(ZipReader, FindsTheMembersInFrontOfDescriptorsThatTheDirectorysOffsetsLeaveOut)
{
    constexpr uint16_t later = zip::MemberHeader::SizesFollowData;
    const ZipMember first{.name = "first", .data = "one", .flags = later}, second{"second", "two", {}, "two", later};
    // The descriptor of the first member moves all that follows it, but no offset of the directory.
    const Bytes counted = zipFile({first, second});
    // The fixed local header has 30 bytes, then come the name, four further bytes and the data: 30
    // + 5 + 4 + 3 = 42. The 16 bytes of the descriptor go in there, so the second member and the
    // directory lie 16 bytes beyond their stated offsets.
    const size_t firstEnd = 30 + first.name.size() + 4 + first.data.size();
    const Bytes archive = ByteWriter()
                              .bytes(ByteView(counted).first(firstEnd))
                              .text("PK\7\10")
                              .u32(zip::crc32(asBytes(first.data)))
                              .u32(3)
                              .u32(3)
                              .bytes(ByteView(counted).subspan(firstEnd))
                              .data();
    for (const ZipMember& member : {first, second}) {
        EXPECT_EQ(extract(archive, member.name), Warning) << member.name;
        EXPECT_EQ(textOf("out"), member.data) << member.name;
    }
}

struct Zip64Member {
    std::string name;
    std::string data;
    bool sizesInDirectory; ///< else only in the local header's ZIP64 field, as zip writes what it reads from a pipe
    // May differ from the real size, which lets a test claim 4 GB without holding them.
    uint64_t statedSize = data.size();
};

/// The fields of the classic end record that leave their values to the ZIP64 one: the counts, or all of them.
enum class InZip64End { None, Count, Everything };

/// Stored members that need ZIP 4.5, and the ZIP64 records in front of the end record.
Bytes zip64File(const std::vector<Zip64Member>& members, InZip64End marked = InZip64End::None)
{
    // In a 32-bit field, this value says that the real one is in a ZIP64 record or field.
    constexpr uint32_t inField = 0xFFFFFFFF;
    constexpr ByteOrder order = ByteOrder::Little;
    // Writes 20 bytes: the id 1, the length 16 and two 8-byte sizes. The extra field lengths of 20
    // given in both headers must match this.
    const auto zip64Field = [](ByteWriter& out, uint64_t size, uint64_t packed) {
        out.u16(1).u16(16).number(size, 8, order).number(packed, 8, order);
    };
    ByteWriter file, directory;
    for (const Zip64Member& member : members) {
        const uint32_t crc = zip::crc32(asBytes(member.data));
        const int64_t offset = file.position();
        file.text("PK\3\4").u16(45).u16(0).u16(0).u16(0).u16(0).u32(crc).u32(inField).u32(inField);
        file.u16(std::ssize(member.name)).u16(20).text(member.name);
        zip64Field(file, member.statedSize, member.data.size());
        file.text(member.data);

        const uint32_t stated = member.sizesInDirectory ? uint32_t(member.data.size()) : inField;
        directory.text("PK\1\2").u16(0x031E).u16(45).u16(0).u16(0).u16(0).u16(0).u32(crc).u32(stated).u32(stated);
        // The ten zeros cover the comment length, the disk number and the attributes, up to the
        // local header's offset.
        directory.u16(std::ssize(member.name)).u16(member.sizesInDirectory ? 0 : 20).fill(10).u32(offset);
        directory.text(member.name);
        if (!member.sizesInDirectory)
            zip64Field(directory, member.statedSize, member.data.size());
    }
    const int64_t directoryOffset = file.position(), zip64End = directoryOffset + directory.position();
    // 44 counts what follows the length itself: 2 + 2 + 8 + 4 * 8 bytes.
    file.bytes(directory.view()).text("PK\6\6").number(44, 8, order).u16(45).u16(45).fill(8);
    file.number(members.size(), 8, order).number(members.size(), 8, order);
    file.number(directory.position(), 8, order).number(directoryOffset, 8, order);
    // The locator must point at the ZIP64 end record, which starts right behind the directory.
    file.text("PK\6\7").u32(0).number(zip64End, 8, order).u32(1);
    const uint16_t count = marked == InZip64End::None ? uint16_t(members.size()) : UINT16_MAX;
    const bool wide = marked == InZip64End::Everything;
    const uint16_t disk = wide ? UINT16_MAX : 0;
    file.text("PK\5\6").u16(disk).u16(disk).u16(count).u16(count);
    file.u32(wide ? inField : directory.position()).u32(wide ? inField : directoryOffset);
    return file.u16(0).data();
}

TEST(ZipReader, ReadsZip64MembersWhoseSizesFit)
{
    const Bytes archive =
        zip64File({{"piped", "hello", true}, {"wide", "abc", false}, {"huge", "", false, 1ull << 32}});
    const Listing listing = list(archive);
    EXPECT_EQ(listing.result, Done);
    EXPECT_EQ(Bytes(listing.buffer.begin(), listing.buffer.begin() + 4), fromHex("0300 0500"));
    // The first record has 16 + 5 = 21 bytes, so this is the size of "wide", behind the header and
    // its own record's length. The directory's 32-bit field holds only the mark, so the 3 must
    // come from the ZIP64 field.
    EXPECT_EQ(Bytes(listing.buffer.begin() + 4 + 21 + 2, listing.buffer.begin() + 4 + 21 + 6), fromHex("03000000"));
    EXPECT_EQ(extract(archive, "piped"), Done);
    EXPECT_EQ(textOf("out"), "hello");
    EXPECT_EQ(extract(archive, "wide"), Done);
    EXPECT_EQ(textOf("out"), "abc");
    EXPECT_EQ(extract(archive, "huge"), Warning);
    EXPECT_EQ(lastComplaint(), "the member is a ZIP64 one of 4 GB or more, which is not read");
    EXPECT_FALSE(isRegularFile("out"));
}

TEST(ZipReader, TakesWhatTheClassicEndRecordCannotHoldFromTheZip64One)
{
    for (const InZip64End marked : {InZip64End::Count, InZip64End::Everything}) {
        SCOPED_TRACE(int(marked));
        const Bytes archive = zip64File({{"one", "first", true}, {"two", "second", false}}, marked);
        const Listing listing = list(archive);
        EXPECT_EQ(listing.result, Done);
        // Taking the classic count of 0xFFFF as it stands would not give 2 here.
        EXPECT_EQ(listing.buffer[0], 2);
        EXPECT_EQ(extract(archive, "two"), Done);
        EXPECT_EQ(textOf("out"), "second");
        // Bytes put before the archive move the ZIP64 end record from where its locator says.
        EXPECT_EQ(extract(ByteWriter().fill(100).bytes(archive).data(), "one"), Warning);
        EXPECT_EQ(textOf("out"), "first");
    }
}

READER_CASES(ZipReader, DecodesEveryMethodAndNoticesDamage, "zip")
{
    std::vector<ReaderCase<std::vector<std::string>>> cases;
    for (const ZipMember& member : membersOfEveryMethod()) {
        SCOPED_TRACE(member.name);
        cases.push_back({zipFile({member}), {fmt::format("{} {}: {}", member.data.size(), member.name, member.data)}});
        EXPECT_EQ(extract(zipFile({member}), member.name), Done);
        EXPECT_EQ(textOf("out"), member.data);

        // The packed bytes stay as they were in the last two, so there only the checksum or the
        // stated size disagrees with what they unpack to.
        ZipMember cut = member, otherCrc = member, longer = member;
        cut.packed.pop_back();
        otherCrc.data[0] ^= 1;
        longer.data += "more than there is";
        for (const ZipMember& damaged : {cut, otherCrc, longer})
            EXPECT_EQ(extract(zipFile({damaged}), member.name), Damaged);

        for (size_t i = 0; i < member.packed.size(); ++i) {
            ZipMember flipped = member;
            flipped.packed[i] ^= 0x15;
            // Some flipped bits do not alter the output, so an intact result is accepted as well.
            // What must not happen is different data without Damaged.
            EXPECT_TRUE(extract(zipFile({flipped}), member.name) == Damaged || textOf("out") == member.data) << i;
        }
    }
    expectReadings(zipReader, cases);
}

TEST(ZipReader, InflatesWhatZipMakesAndReportsAFullDisk)
{
    // Skewed bytes give long codes, and the whole spans several of the output history's pieces.
    std::mt19937 chance(1);
    std::string data;
    while (data.size() < 700'000) {
        // Copies up to 299 characters from at most 32000 back, within the 32 KB that deflate can
        // refer to, so that the archive holds distant matches.
        if (data.size() > 32000 && chance() % 50 == 0)
            data += data.substr(data.size() - 1 - chance() % 32000, chance() % 300);
        // Each further trailing zero bit is half as likely: half of the draws give 0 to 7, and
        // three zero bits give 24 to 31.
        data += char(std::countr_zero(chance()) * 8 + chance() % 8);
    }
    makeFile("data", data);
    ASSERT_EQ(shell("zip -q made.zip data").exitCode, 0);
    const Bytes archive = bytesOf("made.zip");
    EXPECT_EQ(extract(archive, "data"), Done);
    // EXPECT_EQ would print both texts of 700,000 characters on a mismatch.
    EXPECT_TRUE(textOf("out") == data);

    EXPECT_EQ(extract(archive, "data", "missing/out"), WriteFailed);
    // The first limit is met early; the second leaves out just the last byte, so a failure that
    // shows only at the end of writing must be reported too.
    for (const size_t room : {size_t(1000), data.size() - 1}) {
        const FullDisk disk(room);
        EXPECT_EQ(extract(archive, "data"), WriteFailed);
    }
}

} // namespace
} // namespace glancer::test
