/*
 * Checks the compound file functions against files made by CompoundBuilder, both whole and
 * deliberately damaged. Most tests go through Opened, which ties a stream, the handle and the
 * opened object together and closes them at the end. Several offsets depend on the builder's
 * layout: sector n starts at byte 512 * (n + 1), after the header.
 */
#include "codec/byte_reader.h"
#include "codec/streams.h"
#include "include/compound_file.h"
#include "include/mrifutil.h"
#include "readers/tests/compound_files.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using enum SeekOrigin;

// The added i / 251 keeps the bytes from repeating every 256, so sectors read in the wrong order
// show up: byte 0 is 0, but byte 512 is 2.
Bytes pattern(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i + i / 251);
    return bytes;
}

struct Opened {
    explicit Opened(Bytes file)
        : stream(std::move(file))
        , io(HOLEOPEN(&handle, stream.io(), 0))
    {
    }
    ~Opened() { IOLECLOSE(&handle, io); }

    bool open(const char* name) { return BOLEOPENSTREAM(&handle, io, name); }
    int32_t seek(int32_t offset, SeekOrigin origin) { return LOLESEEK(&handle, io, offset, origin); }

    Bytes rest()
    {
        // The block must stay below 65536 bytes, as its size and the count read are 16 bits wide.
        Bytes all, block(60000);
        while (const uint16_t count = IOLEREAD(&handle, io, block.data(), uint16_t(block.size())))
            all.insert(all.end(), block.begin(), block.begin() + count);
        return all;
    }

    MemoryStream stream;
    // Must stand before io: members are initialised in this order, and a later initialiser would
    // overwrite the handle that HOLEOPEN stores.
    OleFile* handle = nullptr;
    IoObject* io;
};

TEST(CompoundFile, ReadsSmallAndLargeStreamsInEitherByteOrder)
{
    for (const ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
        // 1500 bytes fall below the cut-off of 4096 and 5000 above it, so both kinds of sector are
        // read. The names asked for differ in case or are only the beginning of the stored one,
        // and a storage does not open as a stream.
        Opened file(compoundFile({{"Small", pattern(1500)}, {"Folder", {}, 3}, {"Bookmarks", pattern(5000)}}, order));
        ASSERT_TRUE(file.open("small"));
        EXPECT_EQ(file.rest(), pattern(1500));
        ASSERT_TRUE(file.open("Book"));
        EXPECT_EQ(file.rest(), pattern(5000));
        EXPECT_FALSE(file.open("Folder"));
        EXPECT_FALSE(file.open("Missing"));
    }
}

TEST(CompoundFile, ReadsATableThatOutgrowsTheHeader)
{
    // Fills 14258 sectors, and the directory takes one more. At 128 links to a table sector that
    // needs 112 of them, three more than the 109 the header can list.
    const Bytes contents = pattern(7'300'000);
    Opened file(compoundFile({{"Book", contents}}));
    ASSERT_TRUE(file.open("Book"));
    EXPECT_TRUE(file.rest() == contents);
}

TEST(CompoundFile, ReadsAdjoiningSectorsUpToWhereTheFileIsCut)
{
    // The stream moves behind the directory and the table, into sectors 12 to 21.
    ByteWriter out;
    // The 2000 bytes added fill sectors 12 to 14 and only part of 15, so three whole sectors are
    // expected although the chain runs on to 21.
    out.bytes(compoundFile({{"Book", pattern(5000)}})).bytes(pattern(2000));
    // The directory is sector 10; its second entry starts at byte 128 and keeps its start sector
    // 116 bytes further on.
    out.overwrite(11 * 512 + 244, fromHex("0C000000"));
    for (int sector = 12; sector <= 21; ++sector)
        out.overwrite(12 * 512 + 4 * sector, ByteWriter().u32(sector < 21 ? sector + 1 : -2).view());
    Opened file(out.data());
    ASSERT_TRUE(file.open("Book"));
    EXPECT_EQ(file.rest(), pattern(3 * 512));
}

TEST(CompoundFile, SeeksStayOnTheStream)
{
    Opened file(compoundFile({{"Book", pattern(200)}}));
    EXPECT_EQ(LOLETELL(&file.handle, file.io), -1);
    ASSERT_TRUE(file.open("Book"));
    // Positions stop at the last byte, 199, and not one past it; targets outside the stream are
    // moved to its nearest end.
    EXPECT_EQ(file.seek(0, End), 199);
    EXPECT_EQ(file.seek(-5, Start), 0);
    EXPECT_EQ(file.seek(INT32_MAX, Start), 199);
    EXPECT_EQ(file.seek(-9, Current), 190);
    EXPECT_EQ(file.seek(0, SeekOrigin(3)), -1);
    // The refused seek has left the position at 190, so bytes 190 to 199 remain.
    EXPECT_EQ(file.rest().size(), 10u);
    EXPECT_TRUE(BOLECLOSESTREAM(&file.handle, nullptr, nullptr));
    EXPECT_FALSE(BOLECLOSESTREAM(&file.handle, nullptr, nullptr));
}

TEST(CompoundFile, RefusesDamage)
{
    // Sectors 0 to 9 are the stream, 10 the directory and 11 the table.
    const Bytes good = compoundFile({{"Book", pattern(5000)}});
    constexpr int table = 12 * 512;
    const std::pair<int, std::string_view> damages[] = {
        {0x1E, "4000"},              // sector shift
        {0x2C, "FFFFFF7F"},          // sectors in the table
        {0x30, "00001000"},          // start of the directory
        {table, "09000000"},         // the stream runs in a circle
        {table + 8, "00FF0000"},     // the stream leaves the table
        {table + 40, "0A000000"},    // the directory runs in a circle
        {11 * 512 + 248, "10000000"} // a small stream, but no mini table
    };
    // Shows that the undamaged file opens, so that each refusal below comes from the one change
    // made to a fresh copy.
    ASSERT_TRUE(Opened(good).open("Book"));
    for (const auto& [offset, bytes] : damages) {
        Bytes bad = good;
        std::ranges::copy(fromHex(bytes), bad.begin() + offset);
        EXPECT_FALSE(Opened(bad).open("Book")) << offset;
    }
}

TEST(CompoundFile, FetchesAnObjectsPictureAndReturnsToTheDocument)
{
    const Bytes metafile = pattern(25000);
    // Eight bytes precede the metafile in its stream; the file written out must start after them.
    const Bytes meta = ByteWriter().u16(8).fill(6).bytes(metafile).data();
    const Path path = makeFile(
        "a.doc",
        compoundFile({{"WordDocument", pattern(300)}, {"_42", {}, 4}, {"\003PIC", pattern(100)}, {"\003META", meta}}));
    OleFile* handle = nullptr;
    IoObject* io = HOLEOPEN(&handle, path.c_str(), 0);
    ASSERT_TRUE(BOLEOPENSTREAM(&handle, io, "WordDocument"));
    LOLESEEK(&handle, io, 123, Start);

    Bytes header(glzdnfio::pictureHeaderBytes);
    EXPECT_TRUE(BOLEGETPICOBJ(&handle, io, 42, header.data()));
    EXPECT_EQ(header, pattern(header.size()));
    EXPECT_TRUE(BOLEGETMETAOBJ(&handle, io, 42, "out.wmf"));
    EXPECT_EQ(bytesOf("out.wmf"), metafile);
    EXPECT_FALSE(BOLEGETMETAOBJ(&handle, io, 7, "none.wmf"));
    {
        const FullDisk full(1000);
        EXPECT_FALSE(BOLEGETMETAOBJ(&handle, io, 42, "cut.wmf"));
    }
    // Fetching, whether it succeeds or fails, must bring back both the document's stream and its
    // position: 123, in a stream of 300 bytes.
    EXPECT_EQ(LOLETELL(&handle, io), 123);
    EXPECT_EQ(LOLESEEK(&handle, io, 0, End), 299);

    // Unlike the fetches above, this leaves the metafile's stream open, with its eight leading
    // bytes still counted.
    EXPECT_TRUE(BOLEOPENMETAOBJ(&handle, io, 42));
    EXPECT_EQ(LOLESEEK(&handle, io, 0, End), std::ssize(meta) - 1);
    IOLECLOSE(&handle, io);
    MRDELETEIOOBJECT(io);
}

} // namespace
} // namespace glancer::test
