/*
 * Checks the JPEG encoder and decoder through their command-line front ends, through JPEGENCODER
 * and JPEGDECODER, and through the reader and writer that conversions use. Expected results come
 * from cjpeg, djpeg and other tools run in a shell, and are compared byte for byte or pixel for
 * pixel. The steps of a test hand data on in files of fixed names such as in.ppm, in.jpg and out,
 * so a file has to be made before the step that reads it, and a later step overwrites what an
 * earlier one left.
 */
#include "filters/raster/jpeg/front_end/front_end.h"
#include "filters/raster/tests/raster_checks.h"
#include "include/mrifcnvt.h"
#include "platform/text.h"

namespace glancer::test {
namespace {

using enum JpegResult;

// Splits the switches into words and puts the input and the fixed name out behind them. An empty
// string adds no word.
jpeg::Arguments commandLine(std::string_view switches, const char* input)
{
    jpeg::Arguments arguments{"program"};
    for (const auto& word : words(switches))
        arguments.emplace_back(word);
    arguments.insert(arguments.end(), {input, "out"});
    return arguments;
}

/// Empty when the encoder fails.
Bytes encoded(ByteView source)
{
    return JPEGENCODER(makeFile("source", source).c_str(), "out") == Done ? bytesOf("out") : Bytes();
}

Bytes makePhoto()
{
    // tee leaves the picture in in.jpg while madeBy catches the same bytes, so a caller can use
    // the file or the returned value.
    makeFile("in.ppm", portablePixmap(64, randomRuns(64 * 48, 200)));
    return madeBy("cjpeg -progressive in.ppm | tee in.jpg");
}

TEST(JpegFrontEnds, DoWhatTheirSwitchesSay)
{
    makePhoto();
    std::string table = "# one table\n";
    // A quantization table has 64 entries, one for each coefficient of an 8 x 8 block.
    for (int entry = 1; entry <= 64; ++entry)
        table += fmt::format("{} ", entry);
    makeFile("tables", table);

    for (const char* switches : {"", "-quality 20 -optimize", "-grayscale -restart 2", "-restart 3B -smooth 40",
                                 "-sample 2x1,1x1", "-quality 60 -qtables tables -maxmemory 9m"}) {
        ASSERT_EQ(jpeg::cjmain(commandLine(switches, "in.ppm")), Done) << switches;
        EXPECT_TRUE(bytesOf("out") == madeBy(fmt::format("cjpeg {} in.ppm", switches))) << switches;
    }
    for (const char* switches :
         {"-pnm", "-pnm -grayscale -colors 4", "-targa", "-targa -colors 50 -onepass", "-pnm -colors 8 -onepass",
          "-pnm -colors 256 -onepass", "-pnm -grayscale -colors 2 -onepass"}) {
        // In libjpeg this variable caps the working memory, in thousands of bytes. It is removed
        // again before madeBy runs djpeg, which would inherit it.
        setenv("JPEGMEM", "1", true);
        ASSERT_EQ(jpeg::djmain(commandLine(switches, "in.jpg")), Done) << switches;
        unsetenv("JPEGMEM");
        EXPECT_TRUE(bytesOf("out") == madeBy(fmt::format("djpeg {} in.jpg", switches))) << switches;
    }
}

TEST(JpegFrontEnds, RefuseAFileOfEndlessScans)
{
    const std::string photo(asText(makePhoto()));
    // The file closes with a two-byte end marker, and end is where that begins. FF DA opens a
    // scan, and cannot occur within coded data, where a zero byte follows an FF that is no marker.
    const size_t lastScan = photo.rfind("\xFF\xDA"), end = photo.size() - 2;
    for (const auto& [copies, result] : {std::pair{50, Done}, {100, Failed}}) {
        std::string file = photo;
        // Each copy goes in front of the end marker, so the file keeps its form and merely gains
        // 50 or 100 scans.
        for (int copy = 0; copy < copies; ++copy)
            file.insert(end, photo, lastScan, end - lastScan);
        EXPECT_EQ(JPEGDECODER(makeFile("scans.jpg", file).c_str(), "out"), result);
    }
}

TEST(JpegFrontEnds, TakeAbbreviationsAndRefuseTheRest)
{
    makePhoto();
    makeFile("short", "1 2 3");
    EXPECT_EQ(jpeg::cjmain(commandLine("-Q 50 -v -gr", "in.ppm")), Done);
    EXPECT_EQ(jpeg::djmain(commandLine("-p -G -b -nod", "in.jpg")), Done);
    // The signature shows that -G, a single letter in upper case, has chosen the format.
    EXPECT_TRUE(textOf("out").starts_with("GIF87a"));

    // Several values lie just past a limit: 65536 needs more than 16 bits, 101 is over a hundred,
    // and a sampling factor ends at 4. The file short has 3 entries where a table needs 64, and
    // the word third makes three file names with in.ppm and out.
    for (const char* switches : {"-s 1", "-n", "-arithmetic", "-nointerleave", "-quality x", "-qt short", "-qt none",
                                 "-sample 5x1", "-sample 1y1", "-restart 65536", "-smooth 101", "-targa", "third"})
        EXPECT_EQ(jpeg::cjmain(commandLine(switches, "in.ppm")), Failed) << switches;
    // A bare -colors finds in.jpg where its number should be. One-pass quantization needs two
    // levels in each of three components, so 7 colours are too few, and 257 are more than a byte
    // can index.
    for (const char* switches : {"-rle", "-gifs", "-n", "-colors", "-pnm -colors 7 -onepass", "-pnm -colors 257 -o"})
        EXPECT_EQ(jpeg::djmain(commandLine(switches, "in.jpg")), Failed) << switches;

    EXPECT_EQ(JPEGDECODER("missing", "never"), CannotOpen);
    // The output must not be created when the input cannot be opened.
    EXPECT_FALSE(isRegularFile("never"));
    EXPECT_EQ(JPEGDECODER("in.jpg", "missing/out"), CannotOpen);
    // Here a name with a leading dash is a file and not a switch.
    EXPECT_EQ(JPEGDECODER("in.jpg", "-dashed"), Done);
}

TEST(JpegEncoder, SeesOnePictureInEveryKindOfFile)
{
    const Bytes redOverBlacks = encoded(asBytes(portablePixmap(1, {R, R, K, K})));
    ASSERT_FALSE(redOverBlacks.empty());
    // Each source holds red, red, black, black from the top. The first GIF is interlaced, so its
    // codes 1 0 1 0 fill rows 0, 2, 1, 3. The second ends after two pixels, and the black
    // background fills the rest. The first Targa file runs from the bottom, so its black run comes
    // first, and 007C is red in five bits per component. The last source counts up to 15 and has a
    // comment amid its header.
    for (const Bytes& source : {
             GifFile{1, 4, {256, 1, 0, 1, 0}, 0x80, "000000 FF0000", "40"}.file(),
             GifFile{1, 4, {256, 1, 1, 257}}.file(),
             TargaFile{10, 1, 4, 16, "81 0000 81 007C", 0}.file(),
             TargaFile{1, 1, 4, 8, "01 01 00 00", 0x20, "000000 0000FF"}.file(),
             ByteWriter().text("P3 1 4 # size\n15 15 0 0 15 0 0 0 0 0 0 0 0").data(),
         })
        EXPECT_EQ(encoded(source), redOverBlacks) << asText(source);

    // 8 of 15 scales to 8 * 255 / 15 = 136, which is the 88 of the Targa file.
    EXPECT_EQ(encoded(asBytes("P2 1 1 15 8")), encoded(TargaFile{3, 1, 1, 8, "88"}.file()));
    EXPECT_EQ(encoded(asBytes("P2\r\n1 1 15 8")), Bytes());
    const Bytes gif = GifFile{1, 4, {256, 1, 1, 1, 1}}.file();
    // The five codes take 45 bits, hence six blocks of two bytes, then come two closing bytes.
    // Without the last seven bytes three blocks are left, whose 24 bits hold the clear code and
    // one pixel of four.
    EXPECT_EQ(encoded(ByteView(gif).first(gif.size() - 7)), Bytes());
}

READER_CASES(JpegFilters, GoThroughAPaletteAndLeaveNothingBehind, "jpeg")
{
    const Bytes photo = makePhoto();
    // Taken before the first decoding, so that a temporary file left by a success or by a failure
    // shows up as a difference.
    const auto before = filesIn(temporaryDirectory());
    const Bytes inks = madeBy("convert in.jpg -colorspace CMYK jpg:-");
    EXPECT_EQ(JPEGDECODER(makeFile("inks.jpg", inks).c_str(), "out"), Failed);
    CaseReader<std::vector<Rgb>> reader = pixelReader("jpeg");
    reader.afterEach = [&](const std::string& name) { EXPECT_EQ(filesIn(temporaryDirectory()), before) << name; };
    expectReadings(reader, {
                               {photo, pixelsIn("bmp", madeBy("djpeg -colors 256 -onepass -bmp in.jpg"))},
                               {Bytes(photo.begin(), photo.begin() + 100), nothing, "the JPEG codec has failed"},
                               {inks, nothing, "output must be grayscale or RGB"},
                           });

    makeFile("in.bmp", madeBy("ppmtobmp in.ppm"));
    EXPECT_EQ(MRIFCONVERT("bmp", "jpeg", "in.bmp", "out.jpg", nullptr), ConversionResult::Done);
    EXPECT_TRUE(bytesOf("out.jpg") == madeBy("cjpeg in.ppm"));
    EXPECT_FALSE(convert("bmp", "jpeg", bytesOf("in.bmp"))) << "a target without a name";

    makeFile("dot.gif", GifFile{1, 1, {256, 1}}.file());
    {
        // dot.gif has 44 bytes and fits in 200, but a JPEG file with its usual tables does not, so
        // the failure falls on writing the result.
        const FullDisk roomForTheGifOnly(200);
        EXPECT_EQ(MRIFCONVERT("gif", "jpeg", "dot.gif", "dot.jpg", nullptr), ConversionResult::WriteFailed);
    }
    EXPECT_EQ(filesIn(temporaryDirectory()), before);
}

/// Gradients in every component, which JPEG keeps in a small file, and dithering spreads over a large GIF file.
std::string smoothPixmap(int width, int height)
{
    std::vector<Rgb> pixels;
    for (int y = 0; y < height; ++y) {
        // Blue also grows with y and may pass 255 in a tall picture, where it wraps: at 50 x 97
        // the last pixel gets 145 * 127 / 50 = 368, stored as 112.
        for (int x = 0; x < width; ++x)
            pixels.push_back({uint8_t(x * 255 / width), uint8_t(y * 255 / height), uint8_t((x + y) * 127 / width)});
    }
    return portablePixmap(width, pixels);
}

TEST(JpegReader, DeliversTheDecodersGifWithoutTheFile)
{
    // Grey is not quantized.
    const std::pair<const char*, const char*> cases[] = {
        {"", "-colors 256 -onepass"}, {"-progressive -sample 1x1", "-colors 256 -onepass"}, {"-grayscale", ""}};
    makeFile("in.ppm", smoothPixmap(97, 41));
    for (const auto& [maker, decoder] : cases) {
        const Bytes photo = madeBy(fmt::format("cjpeg {} in.ppm | tee in.jpg", maker));
        EXPECT_TRUE(pixelsIn("jpeg", photo) == pixelsIn("bmp", madeBy(fmt::format("djpeg {} -bmp in.jpg", decoder))))
            << maker;

        // The way through a GIF file needs room on the disk, so it is finished before the disk is
        // made full for the direct reading.
        ASSERT_EQ(JPEGDECODER("in.jpg", "out.gif"), Done);
        const auto viaGif = readImage("gif", bytesOf("out.gif"));
        std::optional<Image> direct;
        {
            const FullDisk noRoomForATemporaryFile(16);
            direct = readImage("jpeg", photo);
        }
        // Both are dereferenced below, so the test stops here if either is missing.
        ASSERT_TRUE(viaGif && direct) << maker;
        EXPECT_EQ(direct->bitsPerPixel(), viaGif->bitsPerPixel()) << maker;
        EXPECT_EQ(direct->colorModel(), viaGif->colorModel()) << maker;
        EXPECT_EQ(direct->palette(), viaGif->palette()) << maker;
        // Equal pixels would not be enough: the packed bytes of each row have to agree too, along
        // with depth, model and palette.
        for (int y = 0; y < direct->height(); ++y)
            EXPECT_TRUE(std::ranges::equal(direct->row(y), viaGif->row(y))) << maker << " row " << y;
    }
}

TEST(JpegReader, DithersEveryBandOfRows)
{
    // 32 and 33 lie on either side of a possible border between bands, and 97 is three times 32
    // and one row more.
    for (const int height : {1, 32, 33, 97}) {
        makeFile("in.ppm", smoothPixmap(50, height));
        const Bytes photo = madeBy("cjpeg in.ppm | tee in.jpg");
        EXPECT_TRUE(pixelsIn("jpeg", photo) == pixelsIn("bmp", madeBy("djpeg -colors 256 -onepass -bmp in.jpg")))
            << height << " rows";
    }
}

TEST(JpegReader, DithersOnItsOwnWhereNoThreadCanStart)
{
    if (!ScarceMemory::isPossible())
        GTEST_SKIP();
    makeFile("in.ppm", smoothPixmap(50, 97));
    const Bytes photo = madeBy("cjpeg in.ppm | tee in.jpg");
    // The expected pixels are made before memory gets scarce, because madeBy has to start other
    // programs.
    const std::vector<Rgb> dithered = pixelsIn("bmp", madeBy("djpeg -colors 256 -onepass -bmp in.jpg"));
    std::vector<Rgb> pixels;
    {
        // Room for the modules and the picture, but not for a thread's stack. No thread has run before, whose stack
        // could be taken again.
        const ScarceMemory scarce(6 << 20);
        // Nothing but the reading happens under the limit. The comparison waits until the scope
        // has ended.
        pixels = pixelsIn("jpeg", photo);
    }
    EXPECT_TRUE(pixels == dithered);
}

TEST(JpegWriter, KeepsTrueColorAndEncodesAPaletteAsTheGifOfIt)
{
    for (const auto& [colors, depth] : {std::pair{2u, 1}, {13, 4}, {200, 8}, {200, 24}, {900, 24}}) {
        makeFile("in.ppm", portablePixmap(97, randomRuns(97 * 41, colors)));
        makeFile("in.bmp", madeBy(fmt::format("ppmtobmp -bpp {} in.ppm", depth)));
        ASSERT_EQ(MRIFCONVERT("bmp", "jpeg", "in.bmp", "out.jpg", nullptr), ConversionResult::Done);
        ASSERT_EQ(MRIFCONVERT("bmp", "gif", "in.bmp", "in.gif", nullptr), ConversionResult::Done);
        ASSERT_EQ(JPEGENCODER("in.gif", "through.jpg"), Done);
        // Beyond 256 colours a GIF cannot hold the picture, so equal files would mean that the
        // writer had lost colours. The 200 colours in 24 bits show that the number of colours
        // decides, not the depth of the source.
        const bool throughGif = bytesOf("out.jpg") == bytesOf("through.jpg");
        EXPECT_EQ(throughGif, colors <= 256) << colors << " colours in " << depth << " bits";
        if (depth == 24) {
            EXPECT_TRUE(bytesOf("out.jpg") == madeBy("cjpeg in.ppm")) << colors << " colours";
        }
    }

    makeFile("in.ppm", portablePixmap(97, randomRuns(97 * 41, 200)));
    // The rows of an interlaced file arrive out of order and must be back in place before they are
    // encoded.
    makeFile("in.gif", madeBy("pamtogif -interlace in.ppm"));
    ASSERT_EQ(MRIFCONVERT("gif", "jpeg", "in.gif", "out.jpg", nullptr), ConversionResult::Done);
    EXPECT_TRUE(bytesOf("out.jpg") == madeBy("cjpeg in.ppm")) << "interlaced";

    makeFile("in.ppm", smoothPixmap(128, 128));
    makeFile("in.bmp", madeBy("ppmtobmp in.ppm"));
    ASSERT_EQ(MRIFCONVERT("bmp", "jpeg", "in.bmp", "out.jpg", nullptr), ConversionResult::Done);
    // The first conversion tells the size of the result. With just that much room, the second one
    // succeeds only if it needs no further file. The 16384 pixels all differ in colour, so this is
    // the case without a palette.
    const FullDisk noRoomForATemporaryFile(bytesOf("out.jpg").size());
    EXPECT_EQ(MRIFCONVERT("bmp", "jpeg", "in.bmp", "again.jpg", nullptr), ConversionResult::Done);
}

} // namespace
} // namespace glancer::test
