/*
 * Feeds hand-made sources to phase one and checks the pixels, tags and messages that come out.
 * imported() writes a source to disk, converts it to TIFF through phaseOne() and lets Netpbm print
 * the result as one line of text, or says "refused". Tests work on the files in and out of the
 * working folder, so each conversion replaces the one before, and tags() speaks of the last.
 */
#include "codec/tiff.h"
#include "engines/raster/phases.h"
#include "engines/raster/tests/source_files.h"
#include "tests/support/support.h"

#include <map>

namespace glancer::test {

namespace {

using engine::Words;
using testing::HasSubstr;

constexpr Rgb red{255, 0, 0}, blue{0, 0, 255};

bool phaseOne(const std::string& format, const Bytes& source, Words options = {})
{
    makeFile("in", source);
    // An older target would hide a failure: the check below wants a file exactly when the phase
    // reports success.
    std::filesystem::remove("out");
    options.insert(options.begin(), {"imgsrcqb", "in", "out", format});
    engine::Call call;
    const int result = engine::rasterPhaseOne(call, options);
    EXPECT_EQ(isRegularFile("out"), result == 0);
    return result == 0;
}

/// As a portable map in plain text, on one line: in P1 1 is black, in P2 0 is. The colours of a palette are a level
/// darker, since its map holds them in the high bytes only.
std::string imported(const std::string& format, const Bytes& source, Words options = {})
{
    options.insert(options.end(), {"-ftiff", "-s"});
    if (!phaseOne(format, source, options))
        return "refused";
    // xargs folds the lines into one, so that an expected picture fits on a line.
    return shell("tifftopnm -byrow out | pnmtopnm -plain | xargs echo -n").output;
}

std::string tags()
{
    return shell("tiffinfo out").output;
}

Bytes postScript(std::string_view program)
{
    return Pict().comment("%!PS-Adobe-2.0\n").comment(program).file();
}

} // namespace

TEST(PictSource, TakesBitmapsFromBetweenWhatItDoesNotDraw)
{
    // Ten pixels take 10 bits of each 2-byte row: F040 is 1111000001 and 0180 is 0000000110.
    const Pict::Bitmap narrow{10, 2, 2, {0xF0, 0x40, 0x01, 0x80}};
    for (const int version : {1, 2}) {
        Pict pict(version);
        // The single byte after opcode 0x04 leaves an odd offset, so in version 2 the reader has
        // to pass over the padding before the next opcode.
        pict.opcode(0x01, fromHex("000A 0000 0000 0064 0064")).opcode(0x04, {0xFF});
        pict.opcode(0x28, fromHex("00000000 02 FFFF")).opcode(0x13, fromHex("0002 FFFFFFFFFFFFFFFF FFFFFFFFFFFF"));
        if (version == 2)
            pict.opcode(0x0201, fromHex("00FF00FF")).opcode(0x8000).opcode(0x8200, fromHex("00000002 00FF"));
        // The second bitmap is 3 pixels wide: of BF only 101 counts, and the rest of the row is
        // filled with white up to the width of the first.
        pict.comment("%!PS-Adobe loses against a bitmap").bitmap(narrow).bitmap({3, 1, 2, {0xBF, 0xFF}});
        EXPECT_EQ(imported("pict", pict.file()), "P1 10 3 1111000001 0000000110 1010000000");
        EXPECT_THAT(tags(), HasSubstr("Resolution: 72, 72"));
        EXPECT_EQ(imported("rtfp", hexTextOf(pict.picture())), "P1 10 3 1111000001 0000000110 1010000000");
    }
}

TEST(PictSource, UnpacksPixelMaps)
{
    const auto pixels = [](const Pict::Bitmap& map) { return imported("pict", Pict().bitmap(map).file()); };
    EXPECT_EQ(pixels({4, 1, 2, {0x50, 0}, 1, {black, white}}), "P1 4 1 1010");
    // 1C holds the 2-bit indices 0, 1 and 3. The last is beyond the table of two colours and comes
    // out white.
    EXPECT_EQ(pixels({3, 1, 2, {0x1C, 0}, 2, {red, blue}}), "P3 3 1 255 254 0 0 0 0 254 254 254 254");
    // An index beyond the table, a flag that does nothing, and a lone zero that fills the row.
    EXPECT_EQ(pixels({2, 1, 8, fromHex("06 0009 80 FB01 00"), 8, {red, blue}}), "P3 2 1 255 254 0 0 0 0 254");
    // For rows of more than 250 bytes the packed length takes two bytes, here 0004. The row
    // unpacks to 1 + 128 = 129 bytes of its 252, which is accepted because both pixels are there.
    EXPECT_EQ(pixels({2, 1, 252, fromHex("0004 0001 8100"), 8, {red, blue}}), "P3 2 1 255 0 0 254 254 0 0");
}

TEST(PictSource, RefusesWhatItCannotShowRightly)
{
    const Pict::Bitmap plain{8, 1, 2, {0, 0}};
    Bytes cut = Pict().bitmap(plain).file();
    // Takes away the closing opcode, which is two bytes long, and nothing else.
    cut.resize(cut.size() - 2);
    // Two of the packed rows are wrong by their run alone: F0 repeats its byte 257 - 240 = 17
    // times where the row has 8 bytes, and FE repeats it 3 times where 64 pixels need all 8.
    const std::pair<const char*, Bytes> files[] = {
        {"no bitmap", Pict().file()},
        {"no end", cut},
        {"masked", Pict().bitmap({8, 1, 2, {0, 0}, 1, {}, 0x99}).file()},
        {"two depths", Pict().bitmap(plain).bitmap({1, 1, 2, {0, 0}, 4, {red}}).file()},
        {"direct colour", Pict().bitmap({1, 1, 2, {0, 0}, 16, {red}}).file()},
        {"long row", Pict().bitmap({64, 1, 8, fromHex("02 F000")}).file()},
        {"short row", Pict().bitmap({64, 1, 8, fromHex("02 FE00")}).file()},
        {"wider than its rows", Pict().bitmap({64, 1, 2, {0, 0}}).file()},
        {"empty", Pict().bitmap({0, 5, 0, {}}).file()},
    };
    for (const auto& [what, file] : files)
        EXPECT_EQ(imported("pict", file), "refused") << what;
    Bytes text = hexTextOf(Pict().bitmap(plain).picture());
    // The picture is complete before this letter, so a character that is no hexadecimal digit is
    // the sole reason to refuse.
    text.push_back('g');
    EXPECT_EQ(imported("rtfp", text), "refused");
}

TEST(PictSource, SaysWhereAPictureIsDamaged)
{
    const Bytes whole = Pict().bitmap({8, 1, 2, {0, 0}, 1, {white, black}}).file();
    // The lengths count the 512 bytes in front. 516 ends inside the 10 bytes of size and frame.
    // The colour table's entries start at 608, so 610 ends inside the first. The last cut leaves
    // one byte of the closing opcode.
    const std::pair<size_t, const char*> cuts[] = {
        {516, "ERROR: pict info (size, frame)\npict Conversion: pctSrcInit() failed\n"},
        {610, "pctColorTable() failed\npict Conversion: pctBitMap() failed\n"},
        {whole.size() - 1, "fail to get opCode\npict Conversion: pctGetOpCode() failed\n"},
    };
    for (const auto& [length, message] : cuts) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(phaseOne("pict", Bytes(whole.begin(), whole.begin() + length)));
        EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr(message));
    }
}

TEST(PostScriptImage, IsFoundByItsOperands)
{
    // The scale inside the string must not count: the string holds an escaped parenthesis and a
    // nested pair, and ends only after the first scale. The one that applies is 2 by 1.
    const std::string scale = "(a \\) (nested) 9 9 scale) 2 1 scale ";
    const std::string read = "{currentfile s readhexstring pop}";
    // Zero is black in PostScript, so 3F gives 1100 from its upper four bits; each row starts on a
    // new byte. A negative height in the matrix means top row first, a positive one bottom row
    // first. In <01 02 3> the odd digit is completed to 30, or 48, and the string is used again
    // for the fourth pixel.
    const std::pair<std::string, const char*> programs[] = {
        {scale + "4 2 % rows\n1 [4 0 0 -2 0 2]" + read + " bind image\n3F\nA0", "P1 4 2 1100 0101"},
        {scale + "4 2 1 [4 0 0 2 0 0]" + read + "image 3F A0", "P1 4 2 0101 1100"},
        {scale + "4 1 4 [4 0 0 -1 0 1]" + read + "image 012F", "P2 4 1 255 0 31 47 255"},
        {scale + "2 2 8 [2 0 0 -2 0 2] {<01 02 3>} image", "P2 2 2 255 1 2 48 1"},
        {scale + "4 2 /s 1 [4 0 0 2 0 0]" + read + "image 3F A0", "refused"},
        {scale + "4 2 1 [4 0 0 2 0 0]" + read + "image 3F", "refused"},
        {scale + "4 2 1 [4 0 0 2 0 0] {currentfile s readstring pop} image 3F A0", "refused"},
        {scale + "0 2 1 [4 0 0 2 0 0] {<00>} image", "refused"},
        {"4 2 1 [4 0 0 2 0 0]" + read + "image 3F A0", "refused"},
    };
    for (const auto& [program, pixels] : programs)
        EXPECT_EQ(imported("pict", postScript(program)), pixels) << program;
    // The limit for black lies between 7 and 8 of 15: the digits 7, 8, F and 0 give 1001.
    EXPECT_EQ(imported("pict", postScript(scale + "4 1 4 [4 0 0 -1 0 1]{<78F0>}image"), {"-b"}), "P1 4 1 1001");
    // Four pixels lie on 2 points and one row on 1 point, at 72 points per inch: 4 * 72 / 2 = 144
    // across and 72 down.
    EXPECT_THAT(tags(), HasSubstr("Resolution: 144, 72"));
}

TEST(RtfMetafileSource, ConvertsBitmapsAsTheOptionsAsk)
{
    const StoredDib indexed{2, 4, {red, {200, 200, 200}}, {{0x01}, {0x11}}};
    const StoredDib rgb{1, 24, {}, {{1, 2, 3}, {250, 251, 252}}};
    // Both colours look black, yet the two indices must stay apart: index 0 comes out black and
    // index 1 white, so 010 becomes 101.
    const StoredDib dark{3, 1, {{9, 9, 9}, black}, {{0x40}}};
    // Red has a luminance of 76. With -t200 the grey of 200 still becomes black, so the threshold
    // itself belongs to black; with -t300 only the red does. Several bitmaps are stacked from top
    // to bottom, which needs equal widths.
    const struct {
        std::vector<StoredDib> dibs;
        Words options;
        const char* pixels;
    } cases[] = {
        {{indexed}, {}, "P3 2 2 255 254 0 0 199 199 199 199 199 199 199 199 199"},
        {{indexed}, {"-g"}, "P2 2 2 255 76 200 200 200"},
        {{indexed}, {"-b", "-g", "-t300"}, "P1 2 2 10 00"},
        {{indexed}, {"-g", "-b", "-t200"}, "P1 2 2 11 11"},
        {{rgb}, {}, "P3 1 2 255 1 2 3 250 251 252"},
        {{rgb}, {"-b", "-c2"}, "P1 1 2 1 0"},
        {{dark, {3, 1, {white, black}, {{0xC0}, {0x20}}}}, {}, "P1 3 3 101 110 001"},
        {{dark, {4, 1, {white, black}, {{0}}}}, {}, "refused"},
        {{}, {}, "refused"},
    };
    for (const auto& [dibs, options, pixels] : cases)
        EXPECT_EQ(imported("rtfw", hexTextOf(metafileOf(dibs)), options), pixels);

    Bytes endless = metafileOf({dark});
    // The header takes 18 bytes, so this is the low byte of the size. A size of 1 word is less
    // than the 3 that a record's own fields take.
    endless[18] = 1; // the first record's size
    EXPECT_EQ(imported("rtfw", hexTextOf(endless)), "refused");

    Bytes unmarked = metafileOf({dark});
    // Cuts off the closing record, 4 bytes of size and 2 of function.
    unmarked.resize(unmarked.size() - 6);
    EXPECT_EQ(imported("rtfw", hexTextOf(ByteWriter().bytes(unmarked).u32(0).u16(0x0103).data())), "P1 3 1 101")
        << "a size of 0 ends a metafile";
}

TEST(RtfBitmapSource, TakesItsShapeFromTheOptions)
{
    const auto pixels = [](std::string_view text, const Words& options) {
        return imported("rtf", ByteWriter().text(text).data(), options);
    };
    EXPECT_EQ(pixels("{0f80 ff, F0 7F ff}", {"-l10", "-d2", "-u14"}), "P1 10 2 1111000001 0000111110");
    EXPECT_EQ(pixels("ab0f80F07F", {"-l10", "-d2", "-o2"}), "P1 10 2 1111000001 0000111110");
    // The 4-bit indices 6 and 14 are brown, 170 85 0, and yellow, 255 255 85, in the usual 16
    // colours; each channel that is not 0 reads one level lower.
    EXPECT_EQ(pixels("6E", {"-l2", "-d1", "-R4"}), "P3 2 1 255 169 84 0 254 254 84");
    // The good -l8 and -d2 come after the option under test and must not make up for a bad -l or
    // -d before them.
    for (const char* option : {"-d3", "-d0", "-l0", "-R3", "-p2", "-c3", "-o-1", "-o99", "-q"})
        EXPECT_EQ(pixels("0000", {option, "-l8", "-d2"}), "refused") << option;
}

TEST(SiifWriter, WritesStripsBehindTheInterchangeHeader)
{
    // A row of 1728 pixels is 216 bytes, or 432 digits, and there are 50 rows.
    ASSERT_TRUE(phaseOne("rtf", Bytes(2 * 216 * 50, 'F'), {"-l1728", "-d50", "-W8.5", "-H0.5"}));
    const Bytes file = bytesOf("out");
    ByteReader in(file);
    EXPECT_EQ(in.text(17), "SIIF VERSION 2.10");
    in.seek(72);
    // The last four bytes stand where a TIFF file has its byte order mark and its 42. The
    // directory's offset comes right after them and is what in.u32() reads below.
    EXPECT_EQ(in.bytes(12), fromHex("0D0A1A00 00000000 5142 2A00"));
    std::map<tiff::Tag, tiff::StoredEntry> fields;
    for (const tiff::StoredEntry& entry : tiff::readDirectory(in, in.u32()))
        fields[entry.tag] = entry;
    // Strips of 20 rows give 20 * 216 = 4320 bytes twice, and the last 10 rows give 2160. The
    // strips follow each other without a gap, so each offset is the one before plus its count.
    EXPECT_EQ(fields[tiff::Tag::RowsPerStrip].value, 20);
    EXPECT_THAT(fields[tiff::Tag::StripByteCounts].numbers(in), testing::ElementsAre(4320, 4320, 2160));
    EXPECT_THAT(fields[tiff::Tag::StripOffsets].numbers(in), testing::ElementsAre(110, 4430, 8750));
    // Pixels divided by the inches asked for: 1728 / 8.5 is 203 after cutting the fraction, and 50
    // / 0.5 is 100.
    EXPECT_EQ(fields[tiff::Tag::XResolution].rational(in).numerator, 203);
    EXPECT_EQ(fields[tiff::Tag::YResolution].rational(in).numerator, 100);
}

} // namespace glancer::test
