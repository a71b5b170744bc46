/*
 * Builds ZIP, TAR and uuencoded archives in memory, so that a test decides what bytes a reader
 * gets. zipFile and tarFile walk a list of member descriptions once, append to a ByteWriter and
 * return its bytes. Sizes, flags and packed data are written as described, without a check, so a
 * test can make an archive that contradicts itself. packBits assembles compressed streams field by
 * field, and membersOfEveryMethod pairs such streams with the data they must unpack to.
 */
#pragma once

// Builders of small archives.

#include "archive/tar/tar_header.h"
#include "archive/zip/crc32.h"
#include "archive/zip/directory.h"
#include "codec/bits.h"

#include <fmt/core.h>

namespace glancer::test {

struct ZipMember {
    enum class Descriptor { None, Unsigned, Signed };

    std::string name;
    std::string data;
    zip::Method method = zip::Method::Stored;
    // Stays declared after data, as members are initialized in order: left out, it stores the data
    // unpacked. For the other methods the caller gives the compressed bytes.
    std::string packed = data;
    uint16_t flags = 0;
    uint16_t versionNeeded = 20;
    // Independent of the flag: "stored" below sets the flag without a descriptor, so only the
    // directory holds its sizes.
    Descriptor descriptor = Descriptor::None; ///< after the data, where the flags say that the sizes follow it
};

/// Every member is dated 2005-03-07 14:09.
inline Bytes zipFile(const std::vector<ZipMember>& members, std::string_view comment = {})
{
    const auto writeHeader = [](ByteWriter& out, const ZipMember& member, bool withSizes) {
        out.u16(member.versionNeeded).u16(member.flags).u16(int(member.method));
        out.u16(14 << 11 | 9 << 5).u16(25 << 9 | 3 << 5 | 7);
        if (withSizes)
            out.u32(zip::crc32(asBytes(member.data))).u32(std::ssize(member.packed)).u32(std::ssize(member.data));
        else
            out.fill(12);
        out.u16(std::ssize(member.name)).u16(4);
    };
    ByteWriter file, directory;
    for (const ZipMember& member : members) {
        writeHeader(directory.text("PK\1\2").u16(20), member, true);
        // The offset must be read before the next statement writes the local header, or the entry
        // would point behind it.
        directory.u16(1).fill(8).u32(file.position()).text(member.name).fill(4).text("!");
        writeHeader(file.text("PK\3\4"), member, !(member.flags & zip::MemberHeader::SizesFollowData));
        file.text(member.name).fill(4).text(member.packed);
        if (member.descriptor == ZipMember::Descriptor::Signed)
            file.text("PK\7\10");
        if (member.descriptor != ZipMember::Descriptor::None)
            file.u32(zip::crc32(asBytes(member.data))).u32(std::ssize(member.packed)).u32(std::ssize(member.data));
    }
    const int64_t offset = file.position();
    file.bytes(directory.view()).text("PK\5\6").fill(4).u16(std::ssize(members)).u16(std::ssize(members));
    return file.u32(directory.position()).u32(offset).u16(std::ssize(comment)).text(comment).data();
}

struct BitField {
    uint32_t value;
    int width;
    int times = 1;
};

inline std::string packBits(const std::vector<BitField>& fields)
{
    ByteWriter out;
    BitWriter<BitOrder::LowFirst> bits(out);
    for (const BitField& field : fields) {
        for (int i = 0; i < field.times; ++i)
            bits.write(field.value, field.width);
    }
    bits.alignToByte();
    return std::string(asText(out.view()));
}

/// A member for each method, and each variant of it.
inline std::vector<ZipMember> membersOfEveryMethod()
{
    using enum zip::Method;
    // In "shrunk", 257 is "ab", 258 "ba", 259 "aba" and 260 "abaa". After 256 and 2 clear the
    // table, the 'c' makes 258 "abc"; 256 and 1 widen the codes to ten bits, and 260 comes back as
    // "ca".
    std::vector<ZipMember> members{
        {.name = "stored", .data = "plain", .flags = zip::MemberHeader::SizesFollowData},
        // 259 is used as it is made. The clearing frees all but 257 and 259, so 258 and 260 are given out anew.
        {"shrunk", "abababaabcabcca", Shrunk,
         packBits({{'a', 9},
                   {'b', 9},
                   {257, 9},
                   {259, 9},
                   {257, 9},
                   {256, 9},
                   {2, 9},
                   {'c', 9},
                   {256, 9},
                   {1, 9},
                   {258, 10},
                   {260, 10}})},
        // A stored block, then a block with the fixed codes that repeats its last byte ten times.
        {"deflated", "hi" + std::string(10, 'i'), Deflated,
         packBits({{0, 8}, {2, 16}, {0xFFFD, 16}, {'h', 8}, {'i', 8}, {3, 3}, {0b0001000, 7}, {0, 5}, {0, 7}})},
    };

    // Follower sets run from byte 255 down to 0, hence the 255 empty ones first. With factor 1 the
    // match byte is 127 | 128: the full length field calls for another length byte, giving 127 + 1
    // + 3 = 131 bytes, from 256 + 9 + 1 = 266 back. Only two bytes are out by then, so zeros are
    // copied.
    for (int factor = 1; factor <= 4; ++factor) {
        // Only the byte 0 has a follower. Then: it, an escaped escape, and a long match from before the start.
        const uint32_t longLength = 0xFF >> factor;
        members.push_back({fmt::format("reduced {}", factor), "x\x90" + std::string(longLength + 1 + 3, '\0'),
                           zip::Method(1 + factor),
                           packBits({{0, 6, 255},
                                     {1, 6},
                                     {'x', 8},
                                     {0, 2},
                                     {144, 8},
                                     {0, 8},
                                     {1, 1},
                                     {144, 8},
                                     {longLength | (longLength + 1), 8},
                                     {1, 8},
                                     {9, 8}})});
    }

    // In each code all symbols have one length, so a symbol's bits are its own, inverted and highest first.
    const std::string matchCodes = packBits({{3, 8}, {0xF5, 8, 4}, {3, 8}, {0xF5, 8, 4}});
    // 63 stands for symbol 0, and 31, read highest bit first and inverted, for symbol 1. The first
    // match thus goes 1 + 1 bytes back for 1 + 2 bytes. The second goes one back, and its length
    // symbol 63 adds the byte after it: 63 + 1 + 2 = 66.
    members.push_back({"imploded 4K", "ababa" + std::string(2 + 63 + 1, 'a'), Imploded,
                       matchCodes
                           + packBits({{1, 1},
                                       {'a', 8},
                                       {1, 1},
                                       {'b', 8},
                                       {0, 1},
                                       {1, 6},
                                       {63, 6},
                                       {31, 6},
                                       {0, 1},
                                       {0, 6},
                                       {63, 6},
                                       {0, 6},
                                       {1, 8}})});
    // Coded literals put a third code in front and raise the shortest match from two bytes to
    // three; the large dictionary takes seven low distance bits instead of six.
    members.push_back({"imploded 8K", "BBBB", Imploded,
                       packBits({{15, 8}, {0xF7, 8, 16}}) + matchCodes
                           + packBits({{1, 1}, {0xBD, 8}, {0, 1}, {0, 7}, {63, 6}, {63, 6}}),
                       zip::MemberHeader::LargeDictionary | zip::MemberHeader::CodedLiterals});
    return members;
}

struct TarMember {
    std::string name;
    std::string data;
    // Computed from data unless given, so a test can state a size that the data does not have.
    std::string sizeField = fmt::format("{:11o} ", data.size());
    std::string timeField = "0";
    char type = '0';
    std::string prefix = {}; ///< makes it a POSIX header
};

/// A record of a pax header, whose length counts itself.
inline std::string paxRecord(std::string_view key, std::string_view value)
{
    const size_t rest = key.size() + value.size() + 3;
    // Counting the digits can add a digit: with a rest of 98, two digits make 100, which has
    // three, so the record is 101 bytes long.
    const size_t digits = fmt::format("{}", rest + fmt::format("{}", rest).size()).size();
    return fmt::format("{} {}={}\n", rest + digits, key, value);
}

/// Without the closing blocks.
inline Bytes tarFile(const std::vector<TarMember>& members)
{
    ByteWriter out;
    for (const TarMember& member : members) {
        TarHeader header;
        header.set(TarHeader::name, member.name);
        header.set(TarHeader::mode, "   644 ");
        header.set(TarHeader::size, member.sizeField);
        header.set(TarHeader::time, member.timeField);
        header.set(TarHeader::type, {&member.type, 1});
        if (!member.prefix.empty()) {
            // Written in two pieces because "\000" would be read as a single escape, and with a
            // length because of the zero inside.
            header.set(TarHeader::magic, {"ustar\0"
                                          "00",
                                          8});
            header.set(TarHeader::prefix, member.prefix);
        }
        out.text({header.block.data(), header.block.size()}).text(member.data);
        out.fill(roundUp(out.position(), TarHeader::blockBytes) - out.position());
    }
    return out.data();
}

/// By default it holds "Cat".
inline std::string uuSection(std::string_view name, std::string_view lines = "#0V%T\n`\n")
{
    return fmt::format("begin 644 {}\n{}end\n", name, lines);
}

} // namespace glancer::test
