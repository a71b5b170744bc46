/*
 * Checks the byte and bit readers and writers, the streams, narrow(), guarded() and the character
 * sets, by writing data and reading it back or by feeding them what they must refuse. A file is
 * compared with a MemoryStream that gets the same calls, and failing writes come from /dev/full,
 * where Linux answers with ENOSPC. The guarded() tests work on a complaint that is kept per
 * thread, so the order of their steps matters.
 */
#include "codec/bits.h"
#include "codec/charsets.h"
#include "codec/code_page.h"
#include "codec/streams.h"
#include "tests/support/support.h"

#include <cmath>
#include <functional>
#include <thread>

namespace glancer::test {
namespace {

TEST(ByteReader, NeverLeavesItsInput)
{
    const Bytes bytes = fromHex("01 02 03 04 05");
    ByteReader in(bytes, ByteOrder::Big);
    // Takes 01 02 03 out of `in`, which goes on at 04. The second u16() must fail with one byte
    // left in the record, though two more follow in `in`.
    ByteReader record = in.record(3);
    EXPECT_EQ(record.u16(), 0x0102);
    EXPECT_THROW(record.u16(), FormatError);
    EXPECT_EQ(in.peek(10).size(), 2u);
    for (const int64_t count : {int64_t(3), int64_t(-4), int64_t(1) << 60}) {
        EXPECT_THROW(in.take(count), FormatError);
        EXPECT_THROW(in.bytes(count), FormatError);
        EXPECT_THROW(in.skip(count), FormatError);
    }
    // Reads 04 05, which also shows that the refused calls did not move the reader.
    EXPECT_EQ(in.number<uint16_t>(ByteOrder::Little), 0x0504);
}

TEST(ByteReader, ReadsBackWhatWasWrittenAcrossEveryBufferEdge)
{
    constexpr uint32_t count = 100'000;
    MemoryStream stream;
    ByteWriter out(stream);
    // Puts each number 1 past a multiple of 4, so that a buffer whose size is divisible by 4 ends
    // inside a number.
    out.u8(0);
    for (uint32_t value = 0; value < count; ++value)
        out.u32(value);
    out.overwrite(0, asBytes("!"));
    ASSERT_TRUE(out.flush());

    openStream(stream);
    ByteReader in(stream);
    EXPECT_TRUE(in.skipIf("!"));
    for (uint32_t value = 0; value < count; ++value)
        ASSERT_EQ(in.u32(), value);
    EXPECT_TRUE(in.atEnd());
    in.seek(1);
    ByteReader large = in.record(4 * count);
    // Number n lies at 4 * n in the record, so skipping 311,108 bytes lands on 77,777.
    large.skip(4 * 77'777);
    EXPECT_EQ(large.u32(), 77'777u);
}

TEST(ByteWriter, RemembersAFailure)
{
    FileStream file("/dev/full", FileStream::Access::Write);
    ByteWriter out(file);
    // 180,000 bytes are more than a 64 KB piece, so the file is written to, and refuses, before
    // flush() is called.
    out.fill(60'000).fill(60'000).fill(60'000);
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.flush());
}

/// Writes, places and overwrites the same bytes in a file and in memory; the file's size is asked for on the way.
template <typename Into>
void writeAcrossPieces(Into& stream, std::vector<int64_t>& sizes)
{
    ByteWriter out(stream);
    uint8_t next = 0;
    const auto some = [&next](size_t count) {
        Bytes bytes(count);
        // Steps of 7 wrap round in 8 bits and meet all 256 values before repeating, so a shift by
        // fewer than 256 bytes shows up.
        std::ranges::generate(bytes, [&next] { return next += 7; });
        return bytes;
    };
    // The first four end at 3 + 65,530 + 1 + 2 = 65,536, right on the edge of a piece. The whole
    // comes to 266,653 bytes, and once flushed a file still gathers the last 4,509, which its size
    // must include.
    for (const size_t count : {3, 65'530, 1, 2, 70'000, 45, 65'536 * 2})
        out.bytes(some(count));
    ASSERT_TRUE(out.flush());
    stream.seek(&stream, 0, SeekOrigin::End);
    sizes.push_back(stream.tell(&stream));
    out.overwrite(10, some(5));                      // in what the file holds
    out.overwrite(out.position() - 100, some(5));    // in what a file still gathers
    ASSERT_TRUE(out.moveTo(out.position() + 5'000)); // past the end, leaving zeros
    out.bytes(some(60'000)).bytes(some(9));
    // Goes back so that the next 2,000 bytes run across the edge at 131,072; the size stays
    // 266,653 + 5,000 + 60,009 = 331,662.
    ASSERT_TRUE(out.moveTo(131'000));
    out.bytes(some(2'000));
    ASSERT_TRUE(out.flush());
    stream.seek(&stream, 0, SeekOrigin::End);
    sizes.push_back(stream.tell(&stream));
}

TEST(FileStream, GathersWritesWithoutLosingOrMovingAny)
{
    MemoryStream memory;
    std::vector<int64_t> memorySizes, fileSizes;
    writeAcrossPieces(memory, memorySizes);
    const Path path = makeFile("gathered", "");
    {
        FileStream file(path, FileStream::Access::Write);
        writeAcrossPieces(file, fileSizes);
        ASSERT_TRUE(file.finish());
    }
    EXPECT_EQ(fileSizes, memorySizes);
    // Compared as a bool, since EXPECT_EQ would print both contents on a mismatch.
    EXPECT_TRUE(textOf(path) == asText(memory.bytes()));

    // Without finish(), the bytes still reach the file.
    {
        FileStream file(path, FileStream::Access::Write);
        ASSERT_TRUE(ByteWriter(file).text("kept").flush());
    }
    EXPECT_EQ(textOf(path), "kept");
}

TEST(FileStream, TellsOfAFailedWriteAtTheLatestAsItFinishes)
{
    FileStream file("/dev/full", FileStream::Access::Write);
    ASSERT_TRUE(file);
    // These 11 bytes stay gathered, so no error can show until finish() sends them.
    writeTo(file, asBytes("a few bytes"));
    EXPECT_FALSE(file.finish());
    EXPECT_EQ(file.writeError(), ENOSPC);
}

TEST(FileStream, WritingReplacesWhatTheFileHeld)
{
    // An empty file is opened without truncation, while the longer one must be cut: otherwise
    // `newe than is written` would remain.
    for (const std::string_view before : {"", "more than is written"}) {
        const Path path = makeFile("written", before);
        FileStream file(path, FileStream::Access::Write);
        ASSERT_TRUE(ByteWriter(file).text("new").flush());
        ASSERT_TRUE(file.finish());
        EXPECT_EQ(textOf(path), "new");
    }
}

template <BitOrder order>
void expectRoundTrip(std::string_view firstBytes)
{
    // Keeps the upper i % 33 bits of a 32-bit product. The cast to 64 bits allows the shift by 32
    // that a width of 0 needs, and which gives 0.
    const auto valueOf = [](int i) { return uint32_t(uint64_t(i * 2654435761u) >> (32 - i % 33)); };
    ByteWriter out;
    BitWriter<order> writer(out);
    // 3 + 13 bits fill two bytes. Low bits first, 5 + (0x1234 << 3) = 0x91A5 is stored as A5 91;
    // high bits first, 0xA000 + 0x1234 = 0xB234 is stored as B2 34.
    writer.write(0b101, 3);
    writer.write(0x1234, 13);
    for (int i = 0; i < 9000; ++i)
        writer.write(valueOf(i), i % 33);
    writer.alignToByte();
    EXPECT_THAT(out.view().first(2), testing::ElementsAreArray(fromHex(firstBytes)));

    MemoryStream stream(out.data());
    ByteReader in(stream);
    BitReader<order> reader(in);
    reader.read(16);
    for (int i = 0; i < 9000; ++i)
        ASSERT_EQ(reader.read(i % 33), valueOf(i)) << i;
    reader.alignToByte();
    // Reaching the end is not yet overrunning it: the bit read after that comes back as 0 and sets
    // overran().
    EXPECT_TRUE(reader.atEnd() && !reader.overran());
    EXPECT_EQ(reader.read(1), 0u);
    EXPECT_TRUE(reader.overran());
}

TEST(Bits, ComeBackInEitherOrder)
{
    expectRoundTrip<BitOrder::LowFirst>("A5 91");
    expectRoundTrip<BitOrder::HighFirst>("B2 34");
}

TEST(Narrow, RefusesWhatDoesNotFit)
{
    // The fraction is cut off before the range counts, so -32768.9 fits. NaN lies in no range.
    EXPECT_EQ(narrow<int16_t>(-32768.9), -32768);
    EXPECT_THROW(narrow<int16_t>(32768), FormatError);
    EXPECT_THROW(narrow<uint16_t>(-1), FormatError);
    EXPECT_THROW(narrow<int32_t>(std::nan("")), FormatError);
}

TEST(Guarded, KeepsTheComplaintOfTheLastFailureForItsThread)
{
    const auto refuse = [](const char* complaint) { return [=]() -> int { throw FormatError(complaint); }; };
    EXPECT_EQ(guarded(-1, refuse("the header is damaged")), -1);
    EXPECT_EQ(lastComplaint(), "the header is damaged");
    // Running out of memory has a fallback of its own, the second number.
    EXPECT_EQ(guarded(-1, -2, []() -> int { throw std::bad_alloc(); }), -2);
    EXPECT_EQ(lastComplaint(), "memory ran out");

    // Only the outermost barrier forgets: what an inner call complained of outlives its caller's cleaning up.
    EXPECT_EQ(guarded(-1,
                      [&] {
                          const int failed = guarded(-1, refuse("the rows end early"));
                          // A success inside another barrier must leave the earlier complaint
                          // standing.
                          guarded(-1, [] { return 0; });
                          return failed;
                      }),
              -1);
    EXPECT_EQ(lastComplaint(), "the rows end early");
    std::thread([] { EXPECT_EQ(lastComplaint(), ""); }).join();
    EXPECT_EQ(guarded(-1, [] { return 0; }), 0);
    EXPECT_EQ(lastComplaint(), "");
}

TEST(Guarded, KeepsTheCauseOfAFailureAndNotItsEcho)
{
    const auto refuse = [](const char* complaint) { return [=]() -> int { throw FormatError(complaint); }; };
    const auto reader = [&] { return guarded(Maker::Reader, -1, refuse("the data ends early")); };
    // What a barrier of `outer` keeps when its work, after `before`, fails with its own sentence.
    const struct {
        const char* road;
        std::function<void()> before;
        std::optional<Maker> outer;
        const char* kept;
    } cases[] = {
        {"a writer pulls rows from a reader that gives up", reader, Maker::Writer, "the data ends early"},
        {"a viewer reads from a reader that gives up", reader, Maker::Engine, "the data ends early"},
        {"a caller's barrier around a reader that gives up", reader, std::nullopt, "the data ends early"},
        {"the driver gives up after the writer's echo",
         [&] {
             guarded(Maker::Writer, -1, [&]() -> int {
                 reader();
                 throw FormatError("the rows end early");
             });
         },
         Maker::Driver, "the data ends early"},
        {"the writer recovers from a failure of its own", [&] { guarded(-1, refuse("a colour is damaged")); },
         Maker::Writer, "the outer work gives up"},
        {"a reader puts up with short data", [] { keepComplaint(FormatError("the data ends early")); }, Maker::Writer,
         "the outer work gives up"},
        {"a reader inside a reader of the same maker", reader, Maker::Reader, "the outer work gives up"},
    };
    // The inner complaint is kept when it came through a barrier with a named maker, unless the
    // outer barrier names the same one. After an unnamed barrier, or a keepComplaint() without a
    // barrier, the outer sentence replaces it.
    for (const auto& each : cases) {
        const auto work = [&]() -> int {
            each.before();
            throw FormatError("the outer work gives up");
        };
        each.outer ? guarded(*each.outer, -1, work) : guarded(-1, work);
        EXPECT_EQ(lastComplaint(), each.kept) << each.road;
    }

    // A reader that gave up before the barrier was entered is no cause of its failure.
    guarded(-1, [&] {
        // Runs inside the outermost barrier, so its complaint is still there when the writer's
        // barrier is entered, and must be replaced.
        reader();
        return guarded(Maker::Writer, -1, refuse("the target cannot be written"));
    });
    EXPECT_EQ(lastComplaint(), "the target cannot be written");
}

TEST(Charsets, BecomeUtf8)
{
    EXPECT_EQ(toUtf8("Zo\xEB \x93"), "Zoë “");
    EXPECT_EQ(toUtf8("\x89\xC9", Charset::Oem), "ë╔");
    EXPECT_EQ(toUtf8("plain 1.5", Charset::Oem), "plain 1.5");
    EXPECT_EQ(toUtf8("abg", Charset::Symbol), "αβγ"); // even where it holds only ASCII
}

TEST(CodePages, BecomeUtf8AsFarAsTheyDefineTheirBytes)
{
    // Bytes that a page does not define come out as in 1252: 98 as ˜, and the lone 82 as ‚. 81,
    // undefined in 1252 too, becomes U+0081.
    const std::tuple<int, std::string_view, std::string_view> cases[] = {
        {1251, "\xC8\xF2\xEE\xE3 \x98!", "Итог ˜!"}, // 0x98 is left undefined
        {1252, "Zo\xEB \x81", "Zoë \u0081"},
        {1253, "\xE1\xE2", "αβ"},
        {932, "\x93\xFA\x96\x7B\x82", "日本‚"}, // the last is a double byte cut short
        {32768, "\x8E", "é"},
    };
    for (const auto& [number, text, expected] : cases) {
        const auto codePage = CodePage::open(number);
        ASSERT_TRUE(codePage) << number;
        EXPECT_EQ(codePage->toUtf8(text), expected) << number;
    }
    EXPECT_FALSE(CodePage::open(1200));
    EXPECT_EQ(codePageOfCharacterSet(204), 1251);
    EXPECT_EQ(codePageOfCharacterSet(0), std::nullopt);
}

} // namespace
} // namespace glancer::test
