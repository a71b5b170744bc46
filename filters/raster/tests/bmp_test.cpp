/*
 * Checks the BMP filters on small bitmaps spelled out in hexadecimal. Bitmap wraps pixel data in a
 * valid file header, and the tables of cases pair such files with the pixels or the error message
 * expected. Further tests cover a reader used for two passes with padding to whole bytes, and the
 * exact bytes that the writer produces.
 */
#include "codec/dib.h"
#include "codec/streams.h"
#include "filterkit/filter_table.h"
#include "filterkit/open_picture.h"
#include "filters/raster/tests/raster_checks.h"
#include "tests/support/pictures.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using enum DibCompression;

// Entries are stored as blue, green, red and a spare byte, so index 0 is black, 1 white and 2 red.
constexpr std::string_view blackWhiteRed = "00000000 FFFFFF00 0000FF00";

struct Bitmap {
    int width, height, bitCount;
    DibCompression compression;
    std::string_view pixels;
    // With BitFields the same place holds the red, green and blue masks instead of colours.
    std::string_view table = blackWhiteRed;

    Bytes file() const
    {
        const Bytes entries = fromHex(table);
        ByteWriter out;
        // The pixels start after 14 + 40 bytes of headers and the table: at 66 for three entries.
        out.text("BM").fill(8).u32(54 + std::ssize(entries));
        out.u32(40).u32(width).u32(height).u16(1).u16(bitCount).u32(uint32_t(compression)).fill(12).u32(3).u32(0);
        return out.bytes(entries).bytes(fromHex(pixels)).data();
    }
};

READER_CASES(BmpReader, ReadsEveryVariant, "bmp")
{
    // Expected pixels run from the top row down, while a positive height stores the bottom row
    // first. In the Rle8 case the lower row gets three literal pixels and stays black in the
    // fourth, and the run of 255 reds is cut at the width of 4. In the Rle4 case 0312 alternates
    // between 1 and 2, giving white, red, white.
    const std::vector<Shown<Bitmap>> cases = {
        {{2, 2, 1, None, "80000000 40000000"}, {K, W, W, K}},
        {{3, 1, 4, None, "21000000"}, {R, W, K}},
        {{1, -2, 8, None, "02000000 01000000"}, {R, W}},
        {{1, 2, 24, None, "FF000000 0000FF"}, {R, B}},
        {{1, 2, 16, BitFields, "E0070000 00F80000", "00F80000 E0070000 1F000000"}, {{248, 0, 0}, {0, 252, 0}}},
        {{1, 1, 16, BitFields, "007C0000", "007C0000 E0030000 1F000000"}, {{248, 0, 0}}},
        {{4, 2, 8, Rle8, "0003 01020100 0000 FF02 0001"}, {R, R, R, R, W, R, W, K}},
        {{6, 1, 4, Rle4, "0312 0003 2010 0001"}, {W, R, W, R, K, W}},
    };
    expectPixels("bmp", cases);
    // The older 12-byte header has 16-bit sizes and colours of three bytes, so the pixels start at
    // 14 + 12 + 6 = 32.
    const auto os2 =
        readImage("bmp", fromHex("424D 0000000000000000 20000000 0C000000 0200 0100 0100 0100 FF0000 0000FF 40000000"));
    EXPECT_THAT(pixelsOf(os2.value()), testing::ElementsAre(B, R));
}

READER_CASES(BmpReader, FailsRatherThanGuesses, "bmp")
{
    constexpr std::string_view unsupported = "the bitmap's depth or compression is not supported",
                               uncovered = "the runs do not cover the bitmap";
    // The last two cases separate a row left out from one that is merely short: one stops after
    // the first of two rows, the other moves up a row without drawing a pixel. Both must fail.
    const std::vector<Shown<Bitmap>> cases = {
        {{1, 1, 32, None, "00000000"}, nothing, unsupported},
        {{1, 1, 16, None, "00000001"}, nothing, unsupported},
        {{1, 1, 1, Rle4, "0100 0001"}, nothing, unsupported},
        {{65537, 1, 8, None, "00000002"}, nothing, "the picture is too large"},
        {{0, 1, 8, None, "00000003"}, nothing, "the bitmap is empty"},
        {{4, 2, 8, None, "00000004 00"}, nothing, "the data ends early"},
        {{1, 2, 8, Rle8, "0101 0001"}, nothing, uncovered},
        {{1, 2, 8, Rle8, "0002 0001 0001"}, nothing, uncovered},
    };
    expectPixels("bmp", cases);
}

TEST(BmpReader, PadsToWholeBytesAndRestarts)
{
    MemoryStream source(Bitmap{3, 1, 1, None, "40000000"}.file());
    ConversionContext context{.targetFormat = FilterFormatId::WholeBytes};
    const ReaderPtr reader = startReader(loadReaderFilter("bmp"), source, context);
    // The second pass repeats the same checks, which proves that restart takes the reader back to
    // the first row. Page 2 is refused because the file has one page.
    for (int pass = 0; pass < 2; ++pass) {
        const Image image(ObjectPtr(reader->get(reader.get()))->raster);
        EXPECT_EQ(std::pair(image.width(), image.height()), std::pair(8, 8));
        // The pixels 010 are followed by five white ones: 01011111 is 5F. Row 0 is padding
        // throughout.
        EXPECT_EQ(image.row(7)[0], 0x5F);
        EXPECT_EQ(image.row(0)[0], 0xFF);
        EXPECT_EQ(ObjectPtr(reader->get(reader.get()))->type, OT_END);
        EXPECT_FALSE(reader->restart(reader.get(), 2));
        EXPECT_TRUE(reader->restart(reader.get(), 1));
    }
}

TEST(BmpWriter, StoresRowsBottomUpBlueFirstAndPadded)
{
    // The source is top down and pads with FF. In the result the lower row comes first and the
    // padding is 00, so neither the order nor the padding is copied. The offset 36 is 54, the two
    // headers without a colour table, and the size 3E adds two rows of 4 bytes.
    EXPECT_EQ(convert("bmp", "bmp", Bitmap{1, -2, 24, None, "010203FF 040506FF"}.file()),
              fromHex("424D 3E000000 00000000 36000000 28000000 01000000 02000000 0100 1800" + std::string(48, '0')
                      + " 04050600 01020300"));
}

} // namespace
} // namespace glancer::test
