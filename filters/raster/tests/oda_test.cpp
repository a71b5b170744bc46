/*
 * Checks the readers of fax-coded and raw pictures behind an ODA header, which odaFile builds.
 * Codes are spelled out as binary digits, packed by fromBits and compared with the bytes of the
 * decoded rows, in which a set bit is black. The fax data is tried with its bits in either order.
 */
#include "filters/raster/tests/raster_checks.h"

namespace glancer::test {
namespace {

// Eleven zeros and a one end a line, and two such codes in a row close a Group 4 picture.
// halfBlack is a white run of 4 (1011) and a black run of 4 (011), which gives 0F.
const std::string eol = "000000000001";
const std::string halfBlack = "1011 011";

// Works on its own copy of the bytes. 01 becomes 80.
Bytes withBitsReversed(Bytes bytes)
{
    for (uint8_t& byte : bytes) {
        std::string digits = fmt::format("{:08b}", byte);
        std::ranges::reverse(digits);
        byte = fromBits(digits)[0];
    }
    return bytes;
}

READER_CASES(OdaReaders, DecodeFaxesInEitherOrderOfBits, "g4 g31")
{
    // In the first case 001 announces two runs, which give 0F. Then 011 moves the change from 4 to
    // 5 and 1 keeps the end, which gives 07. A pass code, 0001, skips that black run and leaves
    // the third row white. In the last but one, a black run of 12 is clipped to the four pixels
    // left.
    const std::tuple<const char*, std::string, std::string_view> cases[] = {
        {"g4", "001" + halfBlack + "011 1  0001 1", "0F 07 00"},
        {"g4", "001" + halfBlack + "1 1  1 000010 010 1", "0F 0F 0D"},
        {"g4", "1  0000001111", "00 00 FF"},
        {"g4", "1 1", "00 00 FF"},
        {"g31", eol + halfBlack + "0000" + eol + "10011" + eol + "0111 0010", "0F 00 3F"},
        {"g31", eol + "0111 11 000000001 11" + eol + "1011 0000110111 1011 11" + eol + "1011 0000111", "30 00 0F"},
        {"g31", halfBlack, "0F FF FF"},
    };
    std::map<std::string_view, std::vector<ReaderCase<Bytes>>> byFormat;
    for (const auto& [format, codes, rows] : cases) {
        const Bytes data = fromBits(std::string(codes).append(eol).append(eol));
        const std::string_view magic = format == std::string("g4") ? odaGroup4 : odaGroup3;
        byFormat[format].push_back({odaFile(magic, 8, 3, data), fromHex(rows)});
        byFormat[format].push_back({odaFile(magic, 8, 3, withBitsReversed(data)), fromHex(rows)});
    }
    // data() serves as a C string because each key views a literal of the table.
    for (const auto& [format, formatCases] : byFormat)
        expectReadings(rowReader(format.data()), formatCases);
}

TEST(OdaReaders, TellTheOrderOfBitsByClosingCodesWithFillBetween)
{
    // Four zeros part the two closing codes, so they are not one unbroken pattern of 24 bits.
    const Bytes data = fromBits("001" + halfBlack + "011 1  0001 1" + eol + "0000" + eol);
    EXPECT_EQ(rowsIn("g4", odaFile(odaGroup4, 8, 3, data)), fromHex("0F 07 00"));
    EXPECT_EQ(rowsIn("g4", odaFile(odaGroup4, 8, 3, withBitsReversed(data))), fromHex("0F 07 00"));
}

TEST(OdaReaders, BlackenWhatATruncatedFaxLacks)
{
    EXPECT_EQ(rowsIn("g4", odaFile(odaGroup4, 8, 3, withBitsReversed(fromBits("001" + halfBlack)))),
              fromHex("0F FF FF"));
}

READER_CASES(OdaReaders, FindThePaddingOfRawRowsAndTakeTheCallersSize, "raw")
{
    // Nine pixels need two bytes. Seven bytes for two rows leave three for each, so one byte of
    // padding is dropped per row. Three bytes cannot fill two rows.
    expectReadings(rowReader("raw"), {
                                         {odaFile(odaRaw, 9, 2, fromHex("0102EE 0304EE EE")), fromHex("0102 0304")},
                                         {odaFile(odaRaw, 9, 2, fromHex("0102 03")), Bytes(), "the data ends early"},
                                     });

    // These bytes have no header, so the size has to come from the caller. Without it the file is
    // refused.
    PictureInfo info{.pixelsPerLine = 8, .lineCount = 2};
    EXPECT_EQ(rowsIn("raw", fromHex("01 02"), &info), fromHex("01 02"));
    EXPECT_EQ(rowsIn("raw", fromHex("01 02")), Bytes());
}

} // namespace
} // namespace glancer::test
