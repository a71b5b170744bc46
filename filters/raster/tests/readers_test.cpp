/*
 * Checks the GIF, PCX, DCX, Targa, MacPaint and EPS readers, mostly on tiny files from the
 * builders in which each byte has a purpose. Tables pair a file with the pixels or rows it must
 * show, or with the complaint it must cause, and go through the shared harness. Larger pictures
 * come from independent tools. OpenPicture is used where the order of pages, their sizes or the
 * bounds matter, which a finished image does not tell.
 */
#include "filters/raster/tests/raster_checks.h"

namespace glancer::test {
namespace {

TEST(RasterReaders, EachHasItsCases)
{
    expectCasesOfEvery(GLANCER_FOLDER_READERS);
}

TEST(RasterReaders, ReadWhatOthersWrite)
{
    // The number of colours steers the depth that a tool chooses: 13 fit into four bits, 200 need
    // eight, and 900 are too many for a palette.
    const std::tuple<const char*, unsigned, const char*> cases[] = {
        {"gif", 2, "pamtogif"},
        {"gif", 7, "pamtogif"},
        {"gif", 200, "pamtogif -interlace"},
        {"pcx", 13, "ppmtopcx"},
        {"pcx", 13, "ppmtopcx -packed"},
        {"pcx", 200, "ppmtopcx"},
        {"pcx", 900, "ppmtopcx"},
        {"targa", 200, "ppmtotga -cmap"},
        {"targa", 900, "ppmtotga -rgb"},
        {"targa", 900, "ppmtotga -rgb -norle"},
    };
    for (const auto& [format, colors, maker] : cases) {
        // These formats lose nothing, so the pixels must come back exactly. The odd width of 333
        // leaves rows that do not fill whole bytes at low depths.
        const std::vector<Rgb> pixels = randomRuns(333 * 301, colors);
        makeFile("in.ppm", portablePixmap(333, pixels));
        EXPECT_TRUE(pixelsIn(format, madeBy(fmt::format("{} in.ppm", maker))) == pixels) << maker << ' ' << colors;
    }
}

READER_CASES(GifReader, ChoosesItsColorsAndTrustsNoDamagedData, "gif")
{
    // In the first file, code 258 repeats the pair 1 0 just seen, and index 3 wraps to 1 in a
    // table of two colours. The second shows that an image's own colours win. The third has no
    // table, so its three bits become greys: 2 * 255 / 7 gives 73. The fourth is interlaced, with
    // its rows in the order 0, 2, 1. Code 300 in the last has no entry yet.
    expectPixels<GifFile>(
        "gif",
        {
            {.file = {.width = 5, .height = 1, .codes = {256, 1, 0, 258, 3}}, .shows = {R, K, R, K, R}},
            {.file = {.width = 2, .height = 1, .codes = {256, 0, 1}, .image = "80 0000FF 00FF00"}, .shows = {B, G}},
            {.file = {.width = 2, .height = 1, .codes = {256, 2, 7}, .screenFlags = 0x02, .colors = ""},
             .shows = {{73, 73, 73}, W}},
            {.file = {.width = 1, .height = 3, .codes = {256, 0, 0, 1}, .image = "40"}, .shows = {K, R, K}},
            {.file = {.width = 3, .height = 1, .codes = {256, 1, 300, 0}},
             .shows = nothing,
             .complaint = "the image's data is damaged"},
        });
    // A header and an end mark with no image between them.
    EXPECT_FALSE(readImage("gif", fromHex("474946383761 0100 0100 000000 3B")));

    MemoryStream source(GifFile{.width = 1, .height = 1, .codes = {256, 0}, .left = 95, .top = 2}.file());
    OpenPicture picture("gif", source);
    // The screen is 96 x 3, but the picture's width is that of the image alone. The raster keeps
    // its place on the screen.
    EXPECT_EQ(picture.context().width, 1);
    EXPECT_EQ(picture.next()->raster.bounds, (Bounds{95, 2, 96, 3}));
}

TEST(GifReader, ShowsWhatACutFileHoldsOnItsBackground)
{
    constexpr std::string_view colors = "000000 FF0000 0000FF 00FF00";
    // Code 257 ends the data after two of six pixels, and the background, colour 2, fills the rest
    // with blue.
    const GifFile ended{
        .width = 3, .height = 2, .codes = {256, 1, 0, 257}, .screenFlags = 0x81, .colors = colors, .background = 2};
    EXPECT_EQ(pixelsIn("gif", ended.file()), (std::vector{R, K, B, B, B, B}));
    // Index 7 wraps to 3, green, in a table of four colours.
    const GifFile pastTheTable{
        .width = 3, .height = 2, .codes = {256, 1, 0, 257}, .screenFlags = 0x81, .colors = colors, .background = 7};
    EXPECT_EQ(pixelsIn("gif", pastTheTable.file()), (std::vector{R, K, G, G, G, G}));
    const std::string localColors = fmt::format("81 {}", colors);
    // The background belongs to the screen's table. Without one it shows black, though colour 2 of
    // the image's own table is blue.
    const GifFile withoutTable{.width = 3,
                               .height = 2,
                               .codes = {256, 1, 0, 257},
                               .screenFlags = 0x00,
                               .colors = "",
                               .image = localColors,
                               .background = 2};
    EXPECT_EQ(pixelsIn("gif", withoutTable.file()), (std::vector{R, K, K, K, K, K}));

    // Each byte of the codes has a block of its own, and the first pixel's code ends in the third.
    const Bytes whole = GifFile{.width = 2,
                                .height = 3,
                                .codes = {256, 1, 1, 1, 1, 1, 1},
                                .screenFlags = 0x81,
                                .colors = colors,
                                .background = 2}
                            .file();
    // Seven codes of nine bits take eight bytes, so eight blocks of two bytes stand before the
    // last two bytes of the file, and this is where the first one begins. At blocks + 5 two code
    // bytes are complete, and 16 bits do not finish the second code. At blocks + 6 there are 24
    // bits, enough for the 18 of the clear code and one pixel.
    const size_t blocks = whole.size() - 2 - 2 * 8;
    const std::pair<size_t, std::vector<Rgb>> cuts[] = {
        {blocks, {B, B, B, B, B, B}},     {blocks + 5, {B, B, B, B, B, B}},       {blocks + 6, {R, B, B, B, B, B}},
        {blocks + 7, {R, B, B, B, B, B}}, {whole.size() - 2, {R, R, R, R, R, R}},
    };
    for (const auto& [cut, pixels] : cuts)
        EXPECT_EQ(pixelsIn("gif", ByteView(whole).first(cut)), pixels) << cut;

    // Two thirds of a file hold the first eight rows, or an interlaced file's first pass.
    constexpr int width = 90;
    const std::vector<Rgb> pixels = randomRuns(width * 64, 200);
    makeFile("in.ppm", portablePixmap(width, pixels));
    for (const bool interlaced : {false, true}) {
        const Bytes file = madeBy(interlaced ? "pamtogif -interlace in.ppm" : "pamtogif in.ppm");
        const std::vector<Rgb> cut = pixelsIn("gif", ByteView(file).first(file.size() * 2 / 3));
        ASSERT_EQ(cut.size(), pixels.size()) << interlaced;
        for (int y = 0; y < 64; ++y) {
            // The first interlaced pass holds every eighth row: 0, 8 and so on up to 56. Either
            // way eight rows of 64 are sure to be there, and the others are not compared.
            const bool held = interlaced ? y % 8 == 0 : y < 8;
            EXPECT_TRUE(
                !held
                || std::equal(pixels.begin() + y * width, pixels.begin() + (y + 1) * width, cut.begin() + y * width))
                << interlaced << " row " << y;
        }
    }
}

// 0380 is the word 8003: its top bit is ignored, and blue 3 of 31 becomes 25. The 32-bit file
// starts at the bottom and its fourth byte is dropped. Descriptor 0x30 also turns the columns
// round, so the blue stored first lands on the right. The packet 82 runs over the end of a row.
// With a first index of 254, FF means the second entry of the map. The last file has a run of two
// pixels for a row of three.
READER_CASES(TargaReader, ReadsEveryVariant, "targa")
{
    // clang-format off
    expectPixels<TargaFile>("targa", {
        {.file = {.type = 2, .width = 2, .height = 1, .pixelBits = 16, .pixels = "FF7F 0380"},
         .shows = {W, {0, 0, 25}}},
        {.file = {.type = 2, .width = 1, .height = 2, .pixelBits = 32, .pixels = "FF000077 0000FF77", .descriptor = 0},
         .shows = {R, B}},
        {.file = {.type = 2, .width = 2, .height = 1, .pixelBits = 24, .pixels = "FF0000 0000FF", .descriptor = 0x30},
         .shows = {R, B}},
        {.file = {.type = 11, .width = 2, .height = 3, .pixelBits = 8, .pixels = "82FF 0200FF00"},
         .shows = {W, W, W, K, W, K}},
        {.file = {.type = 1, .width = 2, .height = 1, .pixelBits = 8, .pixels = "FF FE",
                  .colorMap = "FF0000 00FF00 0000FF", .firstIndex = 254},
         .shows = {G, B}},
        {.file = {.type = 2, .width = 1, .height = 1, .pixelBits = 8, .pixels = "00"},
         .shows = nothing, .complaint = "the kind of image is not supported"},
        {.file = {.type = 1, .width = 1, .height = 1, .pixelBits = 8, .pixels = "00"},
         .shows = nothing, .complaint = "the kind of image is not supported"},
        {.file = {.type = 10, .width = 3, .height = 1, .pixelBits = 24, .pixels = "81 000000"},
         .shows = nothing, .complaint = "the data ends early"},
    });
    // clang-format on
}

// The large palette serves 8-bit pictures of version 5, even with two bytes behind it. One bit per
// pixel takes the header's colours, unless these are all black or the version is 3; then it is
// black and white. Version 2 ignores the large palette and continues the header's colours with
// greys, so 40 is grey 64. In C500 C077 01 the run of five stops at the end of its row, the run of
// length zero gives nothing, 01 is the second row, and the missing third is white.
READER_CASES(PcxReader, FindsItsColors, "pcx")
{
    // The mark 0C and 256 colours of three bytes: the first is green, the other 255 are black. It
    // ends up behind the picture's data.
    const std::string largePalette = "0C 00FF00" + std::string(2 * 765, '0');
    // clang-format off
    expectPixels<PcxFile>("pcx", {
        {.file = {.width = 2, .height = 1, .bits = 1, .planes = 1, .bytesPerPlane = 2, .data = "4000" + largePalette,
                  .colors = "FF0000 0000FF"},
         .shows = {R, B}},
        {.file = {.width = 2, .height = 1, .bits = 1, .planes = 1, .bytesPerPlane = 1, .data = "40",
                  .colors = "FF0000 0000FF", .version = 3},
         .shows = {K, W}},
        {.file = {.width = 2, .height = 1, .bits = 1, .planes = 1, .bytesPerPlane = 1, .data = "40"}, .shows = {K, W}},
        {.file = {.width = 2, .height = 1, .bits = 4, .planes = 1, .bytesPerPlane = 1, .data = "9A", .version = 3},
         .shows = {B, G}},
        {.file = {.width = 1, .height = 1, .bits = 8, .planes = 1, .bytesPerPlane = 1,
                  .data = "00" + largePalette + "1A1A"},
         .shows = {G}},
        {.file = {.width = 2, .height = 1, .bits = 8, .planes = 1, .bytesPerPlane = 2, .data = "00 40" + largePalette,
                  .colors = "FF0000", .version = 2},
         .shows = {R, {64, 64, 64}}},
        {.file = {.width = 1, .height = 3, .bits = 8, .planes = 1, .bytesPerPlane = 1, .data = "C500 C077 01",
                  .colors = "FF0000 0000FF"},
         .shows = {R, B, W}},
        {.file = {.width = 3, .height = 1, .bits = 8, .planes = 1, .bytesPerPlane = 2, .data = "000000"},
         .shows = nothing, .complaint = "the lines are shorter than the picture is wide"},
        {.file = {.width = 1, .height = 1, .bits = 2, .planes = 4, .bytesPerPlane = 1, .data = "00000000"},
         .shows = nothing, .complaint = "the depth is not supported"},
        {.file = {.width = 1, .height = 1, .bits = 24, .planes = 1, .bytesPerPlane = 3, .data = "FF0000"},
         .shows = nothing, .complaint = "the depth is not supported"},
    });
    // clang-format on
}

TEST(DcxReader, DeliversEachPageWithItsOwnSize)
{
    // clang-format off
    MemoryStream source(dcxFile({
        {.width = 8, .height = 1, .bits = 1, .planes = 1, .bytesPerPlane = 2, .data = "0F00"},
        {.width = 16, .height = 2, .bits = 1, .planes = 1, .bytesPerPlane = 4, .data = "C955",
         .xDpi = 640, .yDpi = 200},
    }));
    // clang-format on
    OpenPicture picture("dcx", source);
    EXPECT_EQ(picture.context().pageCount, 2);
    // The first page states no resolution, and 204 dots per inch are assumed.
    EXPECT_DOUBLE_EQ(picture.context().width, 8 / 204.0);
    // The file stores two bytes per row, but eight pixels need one, so the padding is gone.
    EXPECT_EQ(picture.next()->raster.bytesPerRow, 1);
    EXPECT_EQ(picture.next()->pageBreak.nextPage, 2);
    // The context follows the page only once the page break has been delivered. The divisor is the
    // 200 of the page's header, not its 640.
    EXPECT_DOUBLE_EQ(picture.context().width, 16 / 200.0);

    const Image truncated(picture.next()->raster);
    // C9 announces nine bytes of 55, enough for both rows of four, but a run ends with its row.
    // The second row has no data and is filled with FF.
    EXPECT_EQ(std::pair(truncated.row(0)[1], truncated.row(1)[0]), std::pair(uint8_t(0x55), uint8_t(0xFF)));
    EXPECT_EQ(picture.next()->type, OT_END);
    const PcxFile colored{.width = 1, .height = 1, .bits = 8, .planes = 1, .bytesPerPlane = 1, .data = "00"};
    EXPECT_FALSE(readImage("dcx", dcxFile({colored})));
}

READER_CASES(DcxReader, FailsOnlyThePageThatIsInColor, "dcx")
{
    // A colour page spoils only itself: the raster and the page break before it are delivered, and
    // the error comes with the third call. Reading a single image never gets that far, so the same
    // file succeeds below.
    const PcxFile bilevel{.width = 8, .height = 1, .bits = 1, .planes = 1, .bytesPerPlane = 1, .data = "0F"};
    const PcxFile colored{.width = 1, .height = 1, .bits = 8, .planes = 1, .bytesPerPlane = 1, .data = "00"};
    MemoryStream source(dcxFile({bilevel, colored}));
    OpenPicture picture("dcx", source);
    EXPECT_EQ(picture.next()->type, OT_RASTER);
    EXPECT_EQ(picture.next()->type, OT_PAGEBREAK);
    EXPECT_THROW(picture.next(), FormatError);
    expectReadings(rowReader("dcx"), {
                                         {dcxFile({bilevel, colored}), fromHex("0F")},
                                         {dcxFile({colored}), Bytes(), "the page is not bilevel"},
                                     });
}

READER_CASES(MacPaintReader, ReadsOneStreamOfPacketsBehindAnyHeader, "mac")
{
    // 129 black bytes fill the first row of 72 and 57 bytes of the second, so packets have to run
    // on across rows.
    Bytes rows(129, 0xFF);
    rows.resize(72 * 720);
    std::vector<ReaderCase<Bytes>> cases;
    // No MacBinary header, one with a short name, and one with the longest name that fits.
    for (const int nameLength : {0, 8, 63})
        cases.push_back({macPaintFile(nameLength), rows});
    const Bytes whole = macPaintFile();
    // Behind the 512 bytes of the header, 244 packets are left. They unpack to 129 + 243 * 128 =
    // 31233 of the 51840 bytes needed.
    cases.push_back({Bytes(whole.begin(), whole.begin() + 1000), Bytes(), "the data ends early"});
    expectReadings(rowReader("mac"), cases);
}

READER_CASES(EpsReader, DecodesOneHexadecimalImage, "eps")
{
    struct HexImage {
        const char* operands;
        const char* data;
        std::vector<Rgb> pixels;
        std::string_view complaint = {};
    };
    // The sign of the matrix's fourth number gives the direction: -2 puts the first row on top,
    // and 2 puts it at the bottom, so 80 00 shows black over white. A byte's two digits may stand
    // on different lines, in either case. Sizes given as names, such as w and h, are not worked
    // out, and the file is refused.
    const HexImage table[] = {
        {"1 2 8 [1 0 0 -2 0 2]", "image\nf\nF 00", {W, K}},
        {"1 2 1\r\n[1 0 0 2 0 0]", "image 80 00", {K, W}},
        {"2 1 8 [2 0 0 1 0 0]", "false 3 colorimage FF0000 0000ff", {R, B}},
        {"2 1 4 [2 0 0 1 0 0]", "false 3 colorimage FF0000", {}, "the depth is not supported"},
        {"2 1 8 [2 0 0 1 0 0]", "false 4 colorimage FF000000 0000FF00", {}, "the colour space is not supported"},
        {"2 1 8 [2 0 0 1 0 0]", "false 1 colorimage FF 00", {}, "the colour space is not supported"},
        {"2 1 2 [2 0 0 1 0 0]", "image 00", {}, "the depth is not supported"},
        {"2 1 8 [2 0 0 1 0 0]", "image 00", {}, "the data ends early"},
        {"w h 8 [w 0 0 h 0 0]", "image 00", {}, "the program does not draw one hexadecimal image"},
    };
    std::vector<ReaderCase<std::vector<Rgb>>> cases;
    for (const auto& [operands, data, pixels, complaint] : table)
        cases.push_back({epsWithImage(operands, data), pixels, complaint});
    expectReadings(pixelReader("eps"), cases);
}

TEST(EpsReader, TakesTheImageOperatorOutsideTheComments)
{
    const std::vector<Rgb> pixels = randomRuns(37 * 9, 200);
    makeFile("in.ppm", portablePixmap(37, pixels));
    for (const char* maker : {"ppmtopgm in.ppm", "ppmtopgm in.ppm | pgmtopbm -threshold"}) {
        const Bytes tiff = madeBy(fmt::format("{} | pnmtotiff", maker));
        makeFile("in.tif", tiff);
        const Bytes eps = madeBy("tiff2ps -e in.tif");
        // tiff2ps writes a comment about the image ahead of the real operator. If it stopped doing
        // so, this test would prove nothing, so that is checked first.
        ASSERT_THAT(asText(eps), testing::HasSubstr("%ImageData:")) << maker;
        const std::vector<Rgb> expected = pixelsIn("tiff", tiff);
        // Two failed readings would both be empty and compare equal. The size rules that out.
        ASSERT_EQ(expected.size(), pixels.size()) << maker;
        EXPECT_EQ(pixelsIn("eps", eps), expected) << maker;
    }
}

TEST(EpsReader, PrefersTheTiffPreviewToTheMetafile)
{
    // The metafile shows red and blue and the TIFF preview holds the rows 01 and 02, so the result
    // tells which of them was read.
    const Bytes metafile =
        convert("targa", "wmf",
                TargaFile{.type = 2, .width = 2, .height = 1, .pixelBits = 24, .pixels = "0000FF FF0000"}.file())
            .value();
    EXPECT_EQ(rowsIn("eps", epsWithPreview(metafile, tiffFile({tiffImage({{1, 2}})}))), fromHex("01 02"));
    // A preview that is not TIFF makes the reader fall back on the metafile. With both empty there
    // is nothing to show.
    EXPECT_EQ(pixelsIn("eps", epsWithPreview(metafile, asBytes("no TIFF"))), (std::vector{R, B}));
    EXPECT_FALSE(readImage("eps", epsWithPreview({}, {})));
}

} // namespace
} // namespace glancer::test
