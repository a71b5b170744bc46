/*
 * Checks the PackBits and LZW codecs by round trips and by streams built code by code. The
 * hand-built LZW streams go through a BitWriter in either bit order, and a shared helper decodes
 * them and expects the reader to run out of data. Broken input must be reported through the result
 * or the status.
 */
#include "codec/lzw.h"
#include "codec/packbits.h"
#include "tests/support/support.h"

#include <random>

namespace glancer::test {
namespace {

using LowFirstBits = BitReader<BitOrder::LowFirst>;

TEST(PackBits, PacksRunsAndLiterals)
{
    // A control byte below 0x80 precedes one literal more than its value; one above 0x80 repeats
    // the next byte 257 minus its value times. So 130 zeros become 82 00, a run of 127, and FE 00,
    // a run of 3.
    const std::pair<Bytes, std::string_view> cases[] = {
        {fromHex("07"), "00 07"},
        {fromHex("01 02 03 03 04"), "01 0102 FF 03 00 04"},
        {Bytes(130), "82 00 FE 00"},
    };
    for (const auto& [row, packed] : cases) {
        ByteWriter out;
        packBits(out, row);
        EXPECT_EQ(out.data(), fromHex(packed));

        ByteReader in(out.view());
        Bytes back(row.size(), 0xEE);
        EXPECT_EQ(unpackBits(in, back).produced, row.size());
        EXPECT_EQ(back, row);
    }
}

TEST(PackBits, TellsOfPacketsThatDoNotFit)
{
    // 80 does nothing, and FD asks for four 09s where the row holds three. The next call goes on
    // at 00 01, which gives one byte; the packet after it needs two literals, but the input ends
    // before the second, at 7.
    const Bytes packed = fromHex("80 FD 09  00 01  01 0203");
    ByteReader in(packed);
    Bytes row(3);
    EXPECT_TRUE(unpackBits(in, row).overran);
    EXPECT_EQ(row, fromHex("090909"));
    EXPECT_EQ(unpackBits(in, row, {.inputEnd = 7}).produced, 1u);
}

TEST(Lzw, DecodesWhatItEncodes)
{
    for (const int literalBits : {2, 5, 8}) {
        std::minstd_rand random;
        Bytes values(100000, 1);
        while (values.size() < 200000)
            values.push_back(uint8_t(random() % (1 << literalBits)));
        ByteWriter out;
        GifLzwEncoder encoder(out, literalBits);
        encoder.write(ByteView(values).first(777));
        encoder.write(ByteView(values).subspan(777));
        encoder.finish();

        GifLzwDecoder decoder;
        decoder.start(LowFirstBits(out.view()), literalBits);
        // The spare byte makes the decoder read on to the end code, and would show a value too
        // many.
        Bytes back(values.size() + 1);
        back.resize(decoder.read(back));
        EXPECT_TRUE(back == values) << literalBits;
        EXPECT_EQ(decoder.status(), LzwStatus::Ended);
    }
}

/// Codes that stop with no end code give their strings and no more.
template <BitOrder order>
void expectUntilTheCodesStop(ByteView codes, const Bytes& expected)
{
    LzwDecoder<order> decoder;
    decoder.start(BitReader<order>(codes));
    Bytes back(expected.size() + 100);
    back.resize(decoder.read(back));
    EXPECT_TRUE(back == expected);
    EXPECT_EQ(decoder.status(), LzwStatus::OutOfData);
}

template <BitOrder order>
void expectAFullTableToGoOn()
{
    // High-first codes widen one code sooner. Code i, counted from 0, adds entry 257 + i, except
    // the first, which adds none; so ten bits start at i = 255 for low-first and at 254 for
    // high-first.
    constexpr unsigned earlyChange = order == BitOrder::HighFirst;
    ByteWriter out;
    BitWriter<order> bits(out);
    Bytes expected;
    for (unsigned i = 0; i < 40000; ++i)
        bits.write(expected.emplace_back(uint8_t(i % 251)),
                   std::clamp<int>(std::bit_width(257 + i + earlyChange), 9, 12));
    for (const unsigned code : {258, 4095}) {
        bits.write(code, 12);
        // Entry 258 joins the first two literals, hence the offsets. The braced list copies both
        // bytes before the vector can move its storage.
        expected.insert(expected.end(), {expected[code - 258], expected[code - 257]});
    }
    bits.alignToByte();
    expectUntilTheCodesStop<order>(out.view(), expected);
}

TEST(Lzw, GoesOnWithAFullTable)
{
    expectAFullTableToGoOn<BitOrder::LowFirst>();
    expectAFullTableToGoOn<BitOrder::HighFirst>();
}

template <BitOrder order>
void expectNothingBeyondTheLastCode()
{
    ByteWriter out;
    BitWriter<order> bits(out);
    Bytes expected;
    for (unsigned value = 1; value <= 100; ++value)
        bits.write(expected.emplace_back(uint8_t(value)), 9);
    // 100 codes of 9 bits leave 4 bits of padding, too few for another code.
    bits.alignToByte();
    expectUntilTheCodesStop<order>(out.view(), expected);
}

TEST(Lzw, EndsWithItsCodesWhereNoEndCodeComes)
{
    expectNothingBeyondTheLastCode<BitOrder::LowFirst>();
    expectNothingBeyondTheLastCode<BitOrder::HighFirst>();
}

TEST(Lzw, StopsAtABadCodeUnlessItIsForgiven)
{
    ByteWriter out;
    BitWriter<BitOrder::LowFirst> bits(out);
    for (const int code : {256, 7, 400, 9, 259, 257})
        bits.write(code, 9);
    bits.alignToByte();

    GifLzwDecoder decoder;
    decoder.start(LowFirstBits(out.view()));
    Bytes values(5);
    EXPECT_EQ(decoder.read(values), 1u);
    ASSERT_EQ(decoder.status(), LzwStatus::BadCode);
    decoder.forgiveBadCode();
    // Once forgiven, 400 gives the last string and its first byte again, 07 07. Then 9 gives
    // itself, and 259, the entry added after the bad code, gives 00 09.
    EXPECT_EQ(decoder.read(values), 5u);
    EXPECT_EQ(values, fromHex("0707 09 0009"));
}

} // namespace
} // namespace glancer::test
