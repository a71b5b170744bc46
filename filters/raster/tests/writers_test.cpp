/*
 * Converts pictures into the raster formats and checks the results from outside: other programs
 * decode them, selected header bytes are compared in hex, and one conversion is repeated into
 * memory, a file and a pipe. The pipe matters because a writer cannot go back in it, yet it must
 * deliver the same bytes as the other two targets.
 */
#include "filters/raster/tests/raster_checks.h"
#include "include/mrifcnvt.h"

#include <future>
#include <unistd.h>

namespace glancer::test {
namespace {

/// What a conversion writes into a pipe, where every byte can only follow the one before.
Bytes convertedIntoAPipe(const char* from, const char* to, const Path& source)
{
    std::array<int, 2> ends{};
    EXPECT_EQ(::pipe(ends.data()), 0);
    const FileDescriptor readEnd(ends[0]);
    // The reader has to run beside the conversion, since a pipe holds a limited amount and a
    // writer with no reader would block. The descriptor is declared before the future, so it
    // outlives the thread even on an early exit.
    std::future<Bytes> read = std::async(std::launch::async, [&readEnd] {
        Bytes bytes;
        std::array<uint8_t, 4096> buffer{};
        // Both the end of the data (0) and an error (-1) end the loop.
        for (ssize_t count; (count = ::read(readEnd.get(), buffer.data(), buffer.size())) > 0;)
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
        return bytes;
    });
    {
        // The inner scope closes this end before the result is awaited. While it stays open, the
        // reading thread would never see the end of the data and get() would hang.
        const FileDescriptor writeEnd(ends[1]);
        const std::string target = fmt::format("/dev/fd/{}", writeEnd.get());
        EXPECT_EQ(MRIFCONVERT(from, to, source.c_str(), target.c_str(), nullptr), ConversionResult::Done);
    }
    return read.get();
}

TEST(RasterWriters, AreReadBackExactlyByOthers)
{
    // The last value tells whether the format keeps 24-bit colour; the others turn to grey when
    // there are more than 256 colours.
    const std::tuple<const char*, const char*, bool> writers[] = {
        {"gif", "giftopnm", false},  {"pcx", "pcxtoppm", false},  {"pict", "convert pict:- -depth 8 ppm:-", false},
        {"tiff", "tifftopnm", true}, {"targa", "tgatoppm", true},
    };
    // Few colours also come in 24 bits, so the writers must build a palette themselves instead of
    // copying the source's.
    for (const auto& [colors, depth] : {std::pair{2u, 1}, {13, 4}, {200, 8}, {13, 24}, {200, 24}, {900, 24}}) {
        const std::vector<Rgb> pixels = randomRuns(332 * 120, colors);
        std::vector<Rgb> greys;
        greys.reserve(pixels.size());
        for (const Rgb& pixel : pixels)
            greys.push_back({greyLevel(pixel), greyLevel(pixel), greyLevel(pixel)});
        makeFile("in.ppm", portablePixmap(332, pixels));
        const Bytes source = madeBy(fmt::format("pnmtotiff -color -xresolution 72 -yresolution 72 {} in.ppm",
                                                depth == 24 ? "-truecolor" : "-indexbits 1,4,8"));

        for (const auto& [format, decoder, keepsTrueColor] : writers) {
            makeFile("written", convert("tiff", format, source).value());
            const Bytes back = madeBy(fmt::format("{} <written | ppmtoppm", decoder));
            EXPECT_TRUE(asText(back) == portablePixmap(332, colors <= 256 || keepsTrueColor ? pixels : greys))
                << format << " from " << colors << " colours in " << depth << " bits";
        }
    }
}

// BMP stores its rows from the bottom up and TIFF from the top down, so both directions make a
// writer receive its last row first.
TEST(RasterWriters, PutRowsThatComeInTheOtherOrderInTheirPlaces)
{
    // Enough rows for several groups and a part of one, of an odd length in each depth.
    constexpr int width = 151;
    const std::vector<Rgb> pixels = randomRuns(width * 700, 200);
    makeFile("in.ppm", portablePixmap(width, pixels));
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"bmp", "tiff", "ppmtobmp -bpp 24 in.ppm"},
        {"bmp", "tiff", "ppmtobmp -bpp 8 in.ppm"},
        {"tiff", "bmp", "pnmtotiff -truecolor in.ppm"},
        {"tiff", "bmp", "pnmtotiff -indexbits 8 in.ppm"},
    };
    for (const auto& [from, to, maker] : cases) {
        const Path source = makeFile("source", madeBy(maker));
        const std::optional<Bytes> intoMemory = convert(from, to, bytesOf(source));
        ASSERT_EQ(MRIFCONVERT(from, to, source.c_str(), "target", nullptr), ConversionResult::Done) << maker;
        ASSERT_TRUE(intoMemory) << maker;
        EXPECT_TRUE(*intoMemory == bytesOf("target")) << maker;
        // No seeking is possible here, so the rows must have been put in order before they are
        // written.
        EXPECT_TRUE(*intoMemory == convertedIntoAPipe(from, to, source)) << maker;
        EXPECT_EQ(pixelsIn(to, *intoMemory), pixels) << maker;
    }
}

TEST(RasterWriters, PutTheirBytesWhereReadersExpectThem)
{
    const Bytes source = PcxFile{800, 1, 1, 1, 100, "FF07 E507", "000000 FF0000", 5, 96, 48}.file();
    // The PCX row is 100 bytes of 07: FF is a run of 63 and E5 one of 37. Targa's colour table
    // starts at 42, after an 18-byte header and a 24-byte text, with red stored as 0000FF. The
    // PICT frame follows 512 header bytes and a 2-byte size; its right edge 0258 is 600, since 800
    // pixels at 96 dpi are 600 points.
    const std::tuple<const char*, size_t, std::string_view> cases[] = {
        {"gif", 0, "474946383761 2003 0100 800000 000000FF0000 2C 00000000 2003 0100 00 02"},
        {"pcx", 0, "0A050101 00000000 1F03 0000 6000 3000 000000FF0000"},
        {"pcx", 128, "FF07 E507"},
        {"targa", 0, "180101 0000 0001 18 00000000 2003 0100 08 20 536F6C"},
        {"targa", 42, "000000 0000FF 020202"},
        {"tiff", 34, "60000000 01000000 30000000 01000000 080008000800 0D00"},
        {"pict", 514, "0000 0000 0001 0258 0011 02FF 0C00"},
    };
    for (const auto& [format, position, expected] : cases) {
        const Bytes file = convert("pcx", format, source).value();
        EXPECT_TRUE(asText(file).substr(position).starts_with(asText(fromHex(expected)))) << format << ' ' << position;
    }
}

TEST(PictWriter, KeepsAnImageInItsFrameAndOpcodesEven)
{
    Bytes source = PcxFile{9, 5, 8, 1, 9, "C901", "", 5, 72, 72}.file();
    source[6] = 4; // the first row's number, which leaves one row
    const Bytes file = convert("pcx", "pict", source).value();

    const std::string_view frame = asText(file).substr(514, 8);
    EXPECT_EQ(frame, asText(fromHex("0004 0000 0005 0009")));
    // The packed row takes 12 bytes (0C): 08 and nine literals, then 00 00 for the byte that evens
    // the row to ten. With the count byte that makes 13, so one more zero precedes the end opcode
    // 00FF.
    EXPECT_TRUE(asText(file).ends_with(
        std::string(frame).append(asText(fromHex("0000 0C 08 010101010101010101 0000 00 00FF")))));
}

} // namespace
} // namespace glancer::test
