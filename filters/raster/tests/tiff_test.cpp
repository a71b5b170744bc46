/*
 * Checks how TIFF rows, pixels and page descriptions are read and written, partly against the
 * netpbm and libtiff command line tools and partly against files assembled in memory. The helpers
 * make bilevel rows, code them as fax data or cut a strip short on purpose. The tests then read
 * the result through rowsIn, pixelsIn or an OpenPicture and compare it with what went in. Tests
 * that run tools hand over their data in named files such as in.ppm, which must be written before
 * the shell command that reads them.
 */
#include "codec/fax_encoder.h"
#include "filterkit/writer.h"
#include "filters/raster/tests/raster_checks.h"
#include "platform/complaint.h"

namespace glancer::test {
namespace {

using enum tiff::Tag;

/// Rows of bilevel runs, the bits past the width clear.
Bytes bilevelRows(int width, int height)
{
    // The generator keeps its default seed, so a given size yields the same rows on every run and
    // a failure can be repeated.
    std::minstd_rand random;
    const size_t rowBytes = packedRowBytes(width, 1);
    Bytes rows(rowBytes * height);
    // About two bytes in three are solid 0x00 or 0xFF and the rest are arbitrary, which mixes long
    // runs with short ones.
    for (uint8_t& byte : rows)
        byte = random() % 3 ? uint8_t(-(random() % 2)) : uint8_t(random());
    // A width of 70 uses 6 bits of a row's last byte: 0xFF00 >> 6 is 0x3FC, whose low byte 0xFC
    // keeps the top six. A width divisible by 8 shifts by 8 and keeps the whole byte.
    for (size_t end = rowBytes; end <= rows.size(); end += rowBytes)
        rows[end - 1] &= uint8_t(0xFF00 >> ((width - 1) % 8 + 1));
    return rows;
}

// Steps through the rows by their packed size, so they must be whole rows of this width. One
// encoder codes them in sequence, and finish has to run before the output is taken.
Bytes faxCoded(FaxCoding coding, int width, ByteView rows)
{
    ByteWriter out;
    FaxEncoder encoder(out, coding, width);
    for (size_t row = 0; row < rows.size(); row += packedRowBytes(width, 1))
        encoder.writeRow(rows.subspan(row));
    encoder.finish();
    return out.data();
}

/// The same codes without the ends of their lines, as some fax programs write them.
Bytes withoutEndsOfLines(ByteView coded)
{
    // A Group 3 end of line is eleven zeros and a one.
    constexpr int endOfLineZeros = 11;
    ByteWriter out;
    BitWriter<BitOrder::HighFirst> bits(out);
    int zeros = 0;
    for (BitReader<BitOrder::HighFirst> in(coded); !in.atEnd();) {
        // Zeros are held back until the next one bit shows whether they belong to a code or to an
        // end of line.
        if (in.read(1) == 0) {
            ++zeros;
            continue;
        }
        // Fewer than 11 zeros are written back as they were, followed by their one. A code that
        // ends in two zeros before an end of line gives a count of 13: the two are kept, the other
        // eleven and the one are dropped.
        bits.write(0, zeros % endOfLineZeros);
        if (zeros < endOfLineZeros)
            bits.write(1, 1);
        zeros = 0;
    }
    bits.alignToByte();
    return out.data();
}

TEST(TiffReader, ReadsWhatOthersWrite)
{
    // The 1001 pixels leave a single bit in the last byte of a bilevel row, so mistakes at the
    // row's end show up.
    constexpr const char* bilevel = "ppmtopgm in.ppm | pgmtopbm -threshold | pnmtotiff";
    constexpr const char* colored = "pnmtotiff in.ppm";
    // The strip sizes cover a short last strip (90 rows by 7 leave 6), an exact fit (by 9) and one
    // strip larger than the image (99). The options also vary the byte order, the bit order and,
    // with lzw:2, the horizontal predictor.
    const std::tuple<unsigned, const char*, const char*> cases[] = {
        {2, bilevel, "-c g4 -r 7"},        {2, bilevel, "-c g3:1d -r 9"},  {2, bilevel, "-c g3:1d:fill -f lsb2msb"},
        {200, colored, "-c packbits -B"},  {200, colored, "-c lzw -r 99"}, {900, colored, "-c lzw:2 -r 7"},
        {900, colored, "-c none -r 3 -B"},
    };
    for (const auto& [colors, maker, options] : cases) {
        const std::vector<Rgb> pixels = randomRuns(1001 * 90, colors);
        makeFile("in.ppm", portablePixmap(1001, pixels));
        const Bytes file = madeBy(fmt::format("{} >a.tif && tiffcp {} a.tif b.tif && cat b.tif", maker, options));
        EXPECT_TRUE(pixelsIn("tiff", file) == pixels) << options;
    }
}

TEST(TiffReader, WhitensTheRowsThatAFaxLacks)
{
    const std::vector<Rgb> pixels = randomRuns(40 * 6, 2);
    makeFile("in.ppm", portablePixmap(40, pixels));
    // tiffset raises the stated height from 6 rows to 9 and leaves the coded strip alone, so the
    // last three rows have no codes.
    const Bytes file = madeBy("ppmtopgm in.ppm | pgmtopbm -threshold | pnmtotiff -miniswhite >a.tif && "
                              "tiffcp -c g4 a.tif b.tif && tiffset -s 257 9 b.tif && cat b.tif");
    std::vector<Rgb> expected = pixels;
    expected.resize(40 * 9, W);
    EXPECT_TRUE(pixelsIn("tiff", file) == expected);
}

// Halves one Group 4 strip out of ten and expects the strips behind it to decode unchanged, which
// works only if the reader starts afresh at each strip's own offset and row.
TEST(TiffReader, KeepsTheRowsAfterAFaxStripThatEndsEarly)
{
    constexpr int width = 70, stripRows = 4, strips = 10, cutStrip = 3;
    const size_t rowBytes = packedRowBytes(width, 1);
    const Bytes rows = bilevelRows(width, stripRows * strips);
    std::vector<Bytes> whole, cut;
    for (int strip = 0; strip < strips; ++strip) {
        // Every strip gets an encoder of its own, because a Group 4 row is coded against the row
        // above and the first row of a strip against a white one.
        whole.push_back(faxCoded(FaxCoding::Group4, width,
                                 ByteView(rows).subspan(strip * stripRows * rowBytes, stripRows * rowBytes)));
        cut.push_back(whole.back());
    }
    cut[cutStrip].resize(cut[cutStrip].size() / 2);
    const std::map<tiff::Tag, std::vector<uint16_t>> fields{
        {ImageWidth, {width}}, {ImageLength, {stripRows * strips}}, {Compression, {4}}, {RowsPerStrip, {stripRows}}};

    // The undamaged file must read back first; otherwise the comparisons below would prove nothing
    // about the cut.
    ASSERT_EQ(rowsIn("tiff", tiffFile({tiffImage(whole, fields)})), rows);
    const Bytes read = rowsIn("tiff", tiffFile({tiffImage(cut, fields)}));
    // The iterators below rely on this size, so a mismatch has to stop the test.
    ASSERT_EQ(read.size(), rows.size());
    // With 9 bytes a row this is 4 * 4 * 9 = 144, the first byte after the cut strip. The row just
    // before it, bytes 135 to 143, must be white, which is zero here.
    const size_t nextStrip = (cutStrip + 1) * stripRows * rowBytes;
    EXPECT_TRUE(std::equal(read.begin() + nextStrip, read.end(), rows.begin() + nextStrip));
    EXPECT_EQ(Bytes(read.begin() + nextStrip - rowBytes, read.begin() + nextStrip), Bytes(rowBytes));
}

/// The file of one page with a strip's byte count halved, as a writer that stopped early leaves it.
Bytes withStripHalved(Bytes file, size_t strip)
{
    EXPECT_EQ(asText(ByteView(file).first(2)), "II");
    ByteReader in(file, ByteOrder::Little);
    // Passes the byte order mark and the version number, so that the next u32 is the position of
    // the first directory.
    in.skip(4);
    for (const tiff::StoredEntry& entry : tiff::readDirectory(in, in.u32())) {
        if (entry.tag != StripByteCounts)
            continue;
        const uint32_t halved = entry.numbers(in).at(strip) / 2;
        // The counts may be stored as 16-bit or 32-bit numbers, and the write must match that size
        // to spare the neighbouring counts. A short 0x1234 becomes 0x091A and is stored as 1A 09.
        const int valueBytes = entry.type == tiff::Type::Long ? 4 : 2;
        for (int i = 0; i < valueBytes; ++i)
            file[entry.valuesPosition + strip * valueBytes + i] = uint8_t(halved >> 8 * i);
    }
    return file;
}

// Repeats the check for the codings that are not fax. Here the rows are 24-bit colour, so a
// missing row is white when its bytes are 0xFF, and the reader is expected to complain as well as
// to deliver the rows.
TEST(TiffReader, KeepsTheRowsAfterAStripThatEndsEarly)
{
    constexpr int width = 61, stripRows = 4, strips = 10, cutStrip = 3;
    const size_t rowBytes = 3 * width;
    makeFile("in.ppm", portablePixmap(width, randomRuns(width * stripRows * strips, 900)));
    for (const char* compression : {"lzw", "lzw:2", "packbits", "none"}) {
        const Bytes whole =
            madeBy(fmt::format("pnmtotiff -truecolor in.ppm >a.tif && tiffcp -c {} -r {} a.tif b.tif && cat b.tif",
                               compression, stripRows));
        const Bytes rows = rowsIn("tiff", whole);
        ASSERT_EQ(rows.size(), rowBytes * stripRows * strips) << compression;
        // The intact file must leave no complaint, so the one expected below comes from the halved
        // strip.
        EXPECT_EQ(lastComplaint(), "") << compression;

        const Bytes read = rowsIn("tiff", withStripHalved(whole, cutStrip));
        ASSERT_EQ(read.size(), rows.size()) << compression;
        EXPECT_EQ(lastComplaint(), "the image's data ends early") << compression;
        // With 183 bytes a row this is 16 * 183 = 2928 and the cut strip begins at 2196. Only the
        // last row of that strip is compared, as how many rows survive depends on the compression.
        const size_t nextStrip = (cutStrip + 1) * stripRows * rowBytes;
        EXPECT_TRUE(std::equal(read.begin(), read.begin() + nextStrip - stripRows * rowBytes, rows.begin()))
            << compression;
        EXPECT_TRUE(std::equal(read.begin() + nextStrip, read.end(), rows.begin() + nextStrip)) << compression;
        EXPECT_EQ(Bytes(read.begin() + nextStrip - rowBytes, read.begin() + nextStrip), Bytes(rowBytes, 0xFF))
            << compression;
    }
}

TEST(TiffReader, EndsGroup3RowsAtTheirWidthWhereTheyHaveNoEndOfLine)
{
    constexpr int width = 101, height = 30;
    const Bytes rows = bilevelRows(width, height);
    const std::map<tiff::Tag, std::vector<uint16_t>> size{{ImageWidth, {width}}, {ImageLength, {height}}};
    auto coded = size;
    coded[Compression] = {3};
    // Reads the uncompressed rows first, as the reference for both fax variants.
    const Bytes plain = rowsIn("tiff", tiffFile({tiffImage({rows}, size)}));
    ASSERT_EQ(plain, rows);
    const Bytes withEnds = faxCoded(FaxCoding::Group3, width, rows);
    // Without end-of-line codes the decoder can tell that a row is over only by its runs adding up
    // to 101 pixels.
    EXPECT_EQ(rowsIn("tiff", tiffFile({tiffImage({withoutEndsOfLines(withEnds)}, coded)})), plain);
    EXPECT_EQ(rowsIn("tiff", tiffFile({tiffImage({withEnds}, coded)})), plain);
}

// A plane setting of 2 means nothing when a pixel has one sample, so the file must read like an
// interleaved one. ppmtoppm turns the tool's grey output into a colour pixmap that can be compared
// byte for byte.
TEST(TiffReader, ReadsOnePlaneOfOneSampleAsOthersDo)
{
    const std::vector<Rgb> pixels = randomRuns(33 * 5, 200);
    Bytes greys;
    for (const Rgb& pixel : pixels)
        greys.push_back(greyLevel(pixel));
    makeFile("a.tif", tiffFile({tiffImage({greys}, {{ImageWidth, {33}},
                                                    {ImageLength, {5}},
                                                    {BitsPerSample, {8}},
                                                    {Photometric, {1}},
                                                    {PlanarConfiguration, {2}}})}));
    const Bytes theirs = madeBy("tifftopnm a.tif | ppmtoppm");
    EXPECT_EQ(portablePixmap(33, pixelsIn("tiff", bytesOf("a.tif"))), asText(theirs));
}

// Each row is a white run, a black run of the same length and a white remainder, so one picture
// exercises the codes of both colours.
TEST(TiffReader, KnowsEveryFaxRun)
{
    constexpr int width = 2700;
    ByteWriter rows;
    BitWriter<BitOrder::HighFirst> bits(rows);
    // Runs up to 64 grow by one and so use every terminating code. After that steps of 63 move to
    // the next multiple of 64 with a remainder one smaller: 127 is 64 + 63, 190 is 128 + 62. The
    // last run, 2647, exceeds 2560 + 63 and needs more than one make-up code.
    for (int run = 0; run < width; run += run < 64 ? 1 : 63) {
        for (int x = 0; x < 2 * width; ++x)
            bits.write(x >= run && x < 2 * run, 1);
    }
    bits.alignToByte();
    // A row has 5400 pixels, or 675 bytes, which equals width / 4. As 5400 is divisible by 8, the
    // rows follow each other without padding.
    const int64_t height = rows.position() / (width / 4);
    makeFile("in.pbm", fmt::format("P4\n{} {}\n{}", 2 * width, height, asText(rows.view())));
    EXPECT_TRUE(rowsIn("tiff", madeBy("pnmtotiff -g3 in.pbm")) == rows.data());
}

READER_CASES(TiffReader, FindsItsRowsOrFails, "tiff")
{
    // One small image, the rows expected from it in hex and the expected complaint. Both can be
    // present: a short image still yields rows. Where the rows are empty, the complaint is what
    // counts.
    struct Rows {
        TiffImage image;
        std::string_view rows;
        std::string_view complaint = {};
    };
    // The end-of-line code, then white 4 (1011) and black 4 (011), which makes the row 0F.
    const Bytes eolThenRow = fromBits("000000000001 1011 011");
    // Spells the program's name two letters to a number, high byte first; the last number supplies
    // the closing NUL.
    const std::vector<uint16_t> faxProgram{'Q' << 8 | 'L', 'I' << 8 | 'I', 'F' << 8 | 'A', 'X' << 8};
    constexpr std::string_view endsEarly = "the image's data ends early";
    // Rows here are one byte long. In the PackBits case FD07 repeats 07 four times, but the run
    // stops at the row's end and 0008 fills the next row. The LZW cases use 9-bit codes: 256
    // clears the table, 257 ends the data, and 300 is damage because no such entry exists yet. The
    // 99-byte images have data to spare, so their complaints come from the fields.
    const Rows table[] = {
        {tiffImage({{0x01, 0xEE}, {0x02}}, {{RowsPerStrip, {1}}}), "01 02"},
        {tiffImage({{0x01}, {0x02}}), "01 02"},
        {tiffImage({{0x01}}), "01 00", endsEarly},
        {tiffImage({fromHex("FD07 0008")}, {{Compression, {32773}}}), "07 08"},
        {tiffImage({fromHex("0007")}, {{Compression, {32773}}}), "07 00", endsEarly},
        {tiffImage({fromBits("100000000 000000111 100000001")}, {{Compression, {5}}}), "07 00", endsEarly},
        {tiffImage({fromBits("100000000 000000111 100101100")}, {{Compression, {5}}}), "",
         "the image's data is damaged"},
        {tiffImage({fromBits("100000000 100000001")}, {{Compression, {5}}}), "", endsEarly},
        {tiffImage({fromBits("1011 011 0 10011")}, {{Compression, {2}}}), "0F 00"},
        {tiffImage({eolThenRow}, {{Compression, {2}}, {T4Options, {0}}, {Software, faxProgram}}), "0F 00"},
        {tiffImage({eolThenRow}, {{Compression, {3}}, {Photometric, {1}}}), "0F FF"},
        {tiffImage({fromBits("001 1011 011 000000000001 000000000001")}, {{Compression, {4}}, {Photometric, {1}}}),
         "0F FF"},
        {tiffImage({fromBits("0000001111"), fromBits("001 1011 011")}, {{Compression, {4}}, {RowsPerStrip, {1}}}),
         "00 0F"},
        {tiffImage({eolThenRow}, {{Compression, {3}}, {T4Options, {1}}}), "",
         "two-dimensional Group 3 coding is not supported"},
        {tiffImage({Bytes(99)}, {{Compression, {7}}}), "", "the compression is not supported"},
        {tiffImage({Bytes(99)}, {{Compression, {5}}, {Predictor, {2}}}), "", "the predictor is not supported"},
        {tiffImage({Bytes(99)}, {{BitsPerSample, {2}}}), "", "the depth is not supported"},
        {tiffImage({Bytes(99)}, {{BitsPerSample, {8}}, {Photometric, {2}}, {SamplesPerPixel, {4}}}), "",
         "the number of samples is not supported"},
        {tiffImage({Bytes(99)}, {{PlanarConfiguration, {2}}}), "00 00"},
        {tiffImage({Bytes(99)}, {{BitsPerSample, {8}}, {Photometric, {2}}, {PlanarConfiguration, {2}}}), "",
         "separate colour planes are not supported"},
    };
    std::vector<ReaderCase<Bytes>> cases;
    for (const Rows& each : table)
        cases.push_back({tiffFile({each.image}), fromHex(each.rows), each.complaint});
    expectReadings(rowReader("tiff"), cases);
}

TEST(TiffReader, MakesColorTables)
{
    // The 16 greys lie 17 apart and run from white downwards, so index 1 is 255 - 17 = 238.
    const auto grey = readImage("tiff", tiffFile({tiffImage({Bytes(8)}, {{BitsPerSample, {4}}})}));
    EXPECT_EQ(grey.value().palette()[1], (Rgb{238, 238, 238}));

    // The map holds 300 entries per colour, more than 8 bits can index. Green therefore starts at
    // 300, not at 256, and entry 1 takes its red from map[1] and its green from map[301].
    std::vector<uint16_t> map(3 * 300);
    map[1] = 0xFF00;
    map[301] = 0x8000;
    const auto mapped = readImage(
        "tiff", tiffFile({tiffImage({Bytes(16)}, {{BitsPerSample, {8}}, {Photometric, {3}}, {ColorMap, map}})}));
    EXPECT_EQ(mapped.value().palette().size(), 256u);
    EXPECT_EQ(mapped->palette()[1], (Rgb{255, 128, 0}));
}

TEST(TiffReader, DescribesEachPageOfAnInterchangeStream)
{
    const TiffImage second =
        tiffImage({{1, 2, 3, 4}}, {{ImageWidth, {16}}, {XResolution, {2}}, {YResolution, {1}}, {ResolutionUnit, {3}}});
    MemoryStream source(tiffFile({tiffImage({{5, 6}}), second}, fmt::format("{:80}BQ", "SIIF VERSION 1")));
    OpenPicture picture("siif", source);
    // Held by reference, because the same context is filled anew as the picture moves from page to
    // page.
    const ConversionContext& context = picture.context();
    EXPECT_EQ(context.pageCount, 2);
    EXPECT_EQ(context.sourceFormat, FilterFormatId::FaxTiff);

    EXPECT_EQ(picture.next()->type, OT_RASTER);
    EXPECT_EQ(picture.next()->pageBreak.nextPage, 2);
    // The page break has been taken, so the context now describes page two: 16 pixels at 2 per
    // centimetre are 8 cm, or 8 / 2.54 inches.
    EXPECT_DOUBLE_EQ(context.width, 8 / 2.54);
    EXPECT_EQ(context.bounds, (Bounds{0, 0, 16, 2}));
    EXPECT_EQ(Image(picture.next()->raster).row(1)[1], 4);
    EXPECT_EQ(picture.next()->type, OT_END);

    // Restarting at a page that does not exist is refused. Going back to page one must also
    // restore its own width, 8 pixels at the default 300 dpi.
    EXPECT_FALSE(picture.restart(3));
    ASSERT_TRUE(picture.restart(1));
    EXPECT_DOUBLE_EQ(context.width, 8 / 300.0);
    EXPECT_EQ(Image(picture.next()->raster).row(0)[0], 5);
}

TEST(TiffWriter, WritesRowsOfAnyLength)
{
    makeFile("in.ppm", portablePixmap(3000, randomRuns(3000 * 3, 900)));
    const Bytes wide = madeBy("ppmtobmp in.ppm");
    EXPECT_TRUE(pixelsIn("tiff", convert("bmp", "tiff", wide).value()) == pixelsIn("bmp", wide));
}

TEST(TiffWriter, KeepsTheColoursOfOneBit)
{
    // A white and black pair needs no colour map, and the order of the two decides the photometric
    // value. Other colours have to be written as a palette.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"FFFFFF 000000", "min-is-white"},
        {"000000 FFFFFF", "min-is-black"},
        {"00FFFF 400000", "palette color"},
    };
    for (const auto& [colors, photometric] : cases) {
        const Bytes pcx = PcxFile{10, 1, 1, 1, 2, "5A80", colors}.file();
        makeFile("out.tif", convert("pcx", "tiff", pcx).value());
        EXPECT_THAT(shell("tiffinfo out.tif").output,
                    testing::AllOf(testing::HasSubstr("Bits/Sample: 1\n"),
                                   testing::HasSubstr(fmt::format("Photometric Interpretation: {}", photometric))))
            << colors;
        EXPECT_EQ(asText(madeBy("tifftopnm out.tif | ppmtoppm")), portablePixmap(10, pixelsIn("pcx", pcx))) << colors;
    }
}

TEST(TiffWriter, EndsItsTextsWithANul)
{
    for (const unsigned colors : {2, 200, 900}) {
        makeFile("in.ppm", portablePixmap(30, randomRuns(30 * 4, colors)));
        const Bytes bmp = madeBy("ppmtobmp in.ppm");
        makeFile("out.tif", convert("bmp", "tiff", bmp).value());
        const RunResult info = shell("tiffinfo out.tif");
        // tiffinfo reports a text without its closing NUL on the error stream, so that stream must
        // stay empty.
        EXPECT_EQ(info.errors, "") << colors;
        EXPECT_THAT(info.output, testing::HasSubstr(fmt::format("Software: {}\n", creatorName))) << colors;
        EXPECT_TRUE(pixelsIn("tiff", bytesOf("out.tif")) == pixelsIn("bmp", bmp)) << colors;
    }
}

} // namespace
} // namespace glancer::test
