/*
 * Checks phase two, which turns a TIFF into the target formats, and the scaler on its own. Most
 * tests build in.tif with Netpbm and libtiff tools, run phaseTwo() and compare out with the
 * picture they started from or with exact bytes. The shell commands share the working folder, and
 * later ones read files that earlier ones wrote, so their order matters.
 */
#include "codec/byte_writer.h"
#include "engines/raster/phases.h"
#include "engines/raster/scaler.h"
#include "tests/support/support.h"

#include <fmt/core.h>

namespace glancer::test {

namespace {

using namespace engine;

bool phaseTwo(const std::string& format, Words options = {"-w"})
{
    options.insert(options.begin(), {"imgtrgqb", "-sin.tif", "-tout", "-f" + format});
    Call call;
    ConvertedSize size;
    return rasterPhaseTwo(call, options, size) == 0;
}

testing::AssertionResult succeeds(const std::string& line)
{
    const RunResult result = shell(line);
    return result.exitCode == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << line << result.errors;
}

/// A picture of one row or one column, through the scaler. '#' is black.
std::string scaled(std::string_view pixels, int length, bool across)
{
    const auto sizeOf = [=](int pixelCount) { return across ? PixelSize{pixelCount, 1} : PixelSize{1, pixelCount}; };
    Bytes row;
    // Called when the scaler wants a source row. In a column each call gives the next pixel, which
    // is why the text loses its first character; across, the first call gives the whole row. The
    // buffer lives outside the lambda because the returned view points into it.
    BilevelScaler scaler(sizeOf(int(pixels.size())), sizeOf(length), [&] {
        row.assign(pixels.size(), 0);
        for (size_t x = 0; x < (across ? pixels.size() : 1); ++x)
            row[x / 8] |= (pixels[x] == '#') << (7 - x % 8);
        pixels.remove_prefix(1);
        return ByteView(row);
    });
    std::string result;
    for (int y = 0; y < sizeOf(length).height; ++y) {
        const ByteView bits = scaler.readRow();
        // The shift binds tighter than the &, so this tests pixel x counted from the byte's high
        // bit.
        for (int x = 0; x < sizeOf(length).width; ++x)
            result += bits[x / 8] & 0x80 >> x % 8 ? '#' : '.';
    }
    return result;
}

} // namespace

TEST(ScanLines, ComeRightOutOfEveryStorage)
{
    // A width of 37 is no multiple of 8, so rows of single bits end inside a byte. With a maximum
    // of 1 per channel, few has at most 8 colours, which fit into 4-bit indices.
    ASSERT_TRUE(
        succeeds("pgmnoise -randomseed 1 37 23 >grey && pamdepth 15 grey >grey4 && pgmtopbm -threshold grey >bits"
                 " && pamflip -lr grey >green && rgb3toppm grey green grey >rgb && pamdepth 1 rgb >few"));
    const std::pair<std::string, std::string> storages[] = {
        {"bits", "-miniswhite"},
        {"bits", "-minisblack -packbits -rowsperstrip 5"},
        {"grey", "-miniswhite -rowsperstrip 1"},
        {"grey", "-lzw -predictor 2 -rowsperstrip 4"},
        {"grey4", "-packbits"},
        {"rgb", "-truecolor -lzw -predictor 2"},
        {"few", "-indexbits 4 -lzw -rowsperstrip 12"},
    };
    for (const auto& [picture, options] : storages) {
        for (const std::string order : {"-L", "-B"}) {
            SCOPED_TRACE(fmt::format("{} {} {}", picture, options, order));
            // tiffcp writes the file again in either byte order, -L low byte first and -B high
            // byte first.
            ASSERT_TRUE(
                succeeds(fmt::format("pnmtotiff {} {} >t.tif && tiffcp {} t.tif in.tif", options, picture, order)));
            ASSERT_TRUE(phaseTwo("tiff"));
            // Both sides are brought to the same depth first, since the target may hold its
            // samples with another one than the source.
            EXPECT_TRUE(succeeds("cmp <(tifftopnm out | pamdepth 255) <(pamdepth 255 " + picture + ")"));
        }
    }
}

TEST(ScanLines, BecomeBlackAndWhiteByLuminance)
{
    // The first two pixels are dark and the last two light in each picture. 127 and 128 lie on
    // both sides of the limit, and full red, with a luminance of about 76, turns black where full
    // green, about 150, turns white.
    const std::pair<const char*, const char*> pictures[] = {
        {"P2 4 1 255 0 127 128 255", "-miniswhite"},
        {"P2 4 1 65535 0 30000 35000 65535", ""},
        {"P3 4 1 255 255 0 0 40 40 40 0 255 0 200 200 200", "-truecolor"},
        {"P3 4 1 255 255 0 0 40 40 40 0 255 0 200 200 200", ""},
        {"P3 4 1 255 0 0 99 0 0 99 255 255 0 255 255 0", "-indexbits 1"},
    };
    for (const auto& [pixels, options] : pictures) {
        ASSERT_TRUE(succeeds(fmt::format("echo {} | pnmtotiff {} >in.tif", pixels, options)));
        ASSERT_TRUE(phaseTwo("tiff", {"-b"})) << pixels;
        EXPECT_EQ(shell("tifftopnm out | pnmtopnm -plain").output, "P1\n4 1\n1100\n") << pixels << options;
    }
}

TEST(ScanLines, ReadWhatPhaseOneWrites)
{
    makeFile("hex", "0F80 F07F");
    Call call;
    ASSERT_EQ(rasterPhaseOne(call, Words{"imgsrcqb", "hex", "in.tif", "rtf", "-l10", "-d2", "-c2"}), 0);
    ASSERT_TRUE(phaseTwo("raw", {"-Ssize"}));
    // The source is inverted, 0F80 to F07F, and the 6 bits past the tenth pixel are cleared, which
    // leaves F040.
    EXPECT_EQ(bytesOf("out"), fromHex("F040 0F80"));
    EXPECT_EQ(textOf("size"), "10 2");
}

TEST(PhaseTwo, KeepsTheOldTargetAndLogsWhyItFails)
{
    // Each command spoils in.tif at a later stage: no TIFF at all, a directory of 9 entries that
    // the file does not hold, another bit order, a palette picture without its colours, a
    // compression that is not read. A width of 200 needs 25 bytes a row, so the 30 * 5 = 150
    // stored bytes end after 6 of 30 rows.
    const std::pair<const char*, const char*> inputs[] = {
        {"cp bits in.tif", "initTiff failed\n"},
        {R"(printf 'II*\0\x08\0\0\0\x09\0' >in.tif)", "getImgRecord failed\nreadTiffTags failed\n"},
        {"tiffcp -f lsb2msb t.tif in.tif", "readTiffTags failed\n"},
        {"cp t.tif in.tif && tiffset -s 262 3 in.tif", "calcTiffInfo failed\n"},
        {"tiffcp -c g4 t.tif in.tif", "UNKNOWN COMPRESSION SCHEME\nTarget conversion failed\n"},
        {"tiffcp -c lzw t.tif in.tif && tiffset -s 256 200 in.tif", "Target conversion failed\n"},
    };
    ASSERT_TRUE(succeeds("pbmmake -gray 40 30 >bits && pnmtotiff -rowsperstrip 30 bits >t.tif"));
    // Written once, before the loop, so the target has to survive all the failures in a row.
    makeFile("out", "old");
    for (const auto& [command, message] : inputs) {
        ASSERT_TRUE(succeeds(command));
        EXPECT_FALSE(phaseTwo("tiff", {"-w", "-llog"})) << command;
        EXPECT_THAT(textOf("log"), testing::EndsWith(message)) << command;
        EXPECT_EQ(textOf("out"), "old");
    }
}

TEST(FaxTargets, AreDecodedByOtherPrograms)
{
    // Noise, runs beyond the longest make-up code, black at both ends of a row, and pad bits that are set.
    ASSERT_TRUE(
        succeeds("pgmnoise -randomseed 2 801 9 | pgmtopbm -threshold | pamenlarge 3 | pnmpad -black -top 2 -right 2700"
                 " | pnmpad -white -bottom 2 >bits && pnmtotiff -minisblack bits >in.tif"));
    ASSERT_TRUE(phaseTwo("g31d"));
    EXPECT_TRUE(succeeds("g3topbm out | cmp - bits"));
    ASSERT_TRUE(phaseTwo("g4"));
    // The bare data does not hold its width, so it is given: 801 * 3 + 2700 = 5103. The height is
    // 9 * 3 + 2 + 2 = 31.
    EXPECT_TRUE(succeeds("fax2tiff -4 -M -X 5103 -o t.tif out && tifftopnm t.tif | pamcut -height 31 | cmp - bits"));

    ASSERT_TRUE(succeeds("pbmmake -white 1728 1 | pnmtotiff >in.tif"));
    ASSERT_TRUE(phaseTwo("g31d"));
    // An end-of-line code, the white run of 1728 as 010011011 with 00110101 for the remaining 0,
    // then six end-of-line codes to close the page.
    EXPECT_EQ(bytesOf("out"), fromHex("00 14 D9 A8 00 80 08 00 80 08 00 80 08"));
    ASSERT_TRUE(phaseTwo("g4"));
    // A white row under the imaginary white row above it is the single bit 1; two end-of-line
    // codes close the data, 25 bits in 4 bytes.
    EXPECT_EQ(bytesOf("out"), fromHex("80 08 00 80"));
}

TEST(MacPaintTarget, FitsEveryPictureToItsPage)
{
    ASSERT_TRUE(succeeds("pgmmake 0.8 288 380 | pnmtotiff >in.tif"));
    ASSERT_TRUE(phaseTwo("mac"));
    ByteWriter page;
    page.fill(512);
    // B9 repeats the next byte 257 - 185 = 72 times, one white row of 576 pixels. The picture is
    // doubled from 288 by 380 to 576 by 760, and its light grey becomes paper.
    for (int y = 0; y < 760; ++y)
        page.bytes({0xB9, 0x00});
    EXPECT_EQ(bytesOf("out"), page.data());

    // A smaller picture is enlarged by whole ratios, and lies on white paper.
    ASSERT_TRUE(succeeds("pbmmake -white 200 300 | pnmtotiff >in.tif"));
    ASSERT_TRUE(phaseTwo("mac"));
    EXPECT_TRUE(succeeds("pbmmake -white 576 720 >white && macptopbm out | cmp - white"));

    ASSERT_TRUE(succeeds("pbmmake 7000 760 | pnmtotiff >in.tif"));
    EXPECT_FALSE(phaseTwo("mac"));
}

TEST(BilevelScaler, MapsGroupsOfPixelsAndCentresThem)
{
    // In the third case each three pixels give one: ##. is black, .#. and #.. are white. In the
    // fourth, 3 * 3 = 9 pixels leave 2 of 11 over, one on each side. In the fifth, 5 * 2 = 10
    // pixels lose one on each side to fit into 8.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"#..#", "#...##"},     // 2 to 3
        {"#.#..#", "#..."},     // 3 to 2
        {"##..#.#..", "#.."},   // by majority
        {"#.#", ".###...###."}, // 1 to 3, with a margin of paper
        {".#.#.", ".##..##."},  // 1 to 2, cropped
    };
    // The same cases run along a row and down a column, since both directions must follow the same
    // rule.
    for (const bool across : {true, false}) {
        for (const auto& [source, target] : cases)
            EXPECT_EQ(scaled(source, int(target.size()), across), target) << source;
    }
}

} // namespace glancer::test
