/*
 * Tests the detection through the function that the module exports, with small files built in
 * memory and written to disk. The helpers assemble the least that each check accepts, and the
 * tables pair such files with the expected type. One test probes without an expectation, and the
 * other shows how an expectation changes the order and the answer.
 */
#include "filters/vector/tests/drawings.h"
#include "include/qbpctype.h"
#include "platform/module.h"
#include "tests/support/support.h"

#include <fmt/format.h>

namespace glancer::test {
namespace {

using Type = DetectedPictureType;
using enum DetectedPictureType;
using wpg::Record;

// Finds the function by its ordinal in the loaded module, so the export is tested along with the
// detection.
Type typeOfPath(const char* path, Type expected)
{
    return Module::load(qbpctype::fileName)
        .entry<decltype(DETECTEDTYPE)>(qbpctype::detectedTypeOrdinal)(path, expected);
}

Type typeOf(const Data& file, Type expected = Unknown)
{
    // The temporary path string lives until the call in this expression has returned, so its
    // pointer stays valid.
    return typeOfPath(makeFile("picture", file).c_str(), expected);
}

// The line breaks between the bytes make checkRtf and the hex reader deal with white space as
// well.
Data asHex(const Data& bytes)
{
    return fmt::format("{:02X}", fmt::join(bytes, "\n")).c_str();
}

// Calls itself once for each copy, so the count must not be negative.
Data repeated(const Data& piece, int count)
{
    return count == 0 ? Data() : Data{piece, repeated(piece, count - 1)};
}

const Data eps = "%!PS-Adobe-2.0\n%%BoundingBox: 0 0 9 9\n";
// The escaped parenthesis must not end the string early, or the search would lose its way before
// the image operator.
const Data imageEps{eps, "(a \\) string) 2 2 8 [2 0 0 2 0 0] { currentfile s readstring pop } false 3 colorimage\n"};
const Data bitmapRecord = wmfRecord(wmf::Function::StretchDiBits, zeros(4));
const Data placeable = padded(le32(wmf::placeableKey), wmf::placeableHeaderBytes);
const Data wpgLine = wpgRecord(Record::Line, zeros(8));

Data wpgProgram(const Data& program)
{
    // The eight zeros stand for the bounding box that readContent skips before it looks for the
    // program.
    return wpgRecord(Record::PostScript, {zeros(8), program});
}

// A version 2 picture: size and frame, the version, a header opcode with 24 bytes of data, and an
// opcode whose single data byte is padded to an even length. The given opcodes come next, then the
// end.
Data picture(const Data& opcodes)
{
    return {zeros(10), be16(0x0011, 0x02FF, 0x0C00), zeros(24), be16(0x0004), u8(1, 0), opcodes, be16(0x00FF)};
}

TEST(DetectedType, ProbesEveryKind)
{
    // The words from offset 4 on are 0, 0, 15 and 1, which gives 1 - 0 + 1 = 2 lines. With one
    // plane and 2 bytes to a line, the pixel data has to unpack to 4 bytes.
    const Data pcxHeader = padded({padded({u8(10, 5, 1, 1), le16(0, 0, 15, 1)}, 65), u8(1), le16(2)}, 128);
    // Several rows differ from a neighbor in one respect. The long EPS program has its image
    // behind 400 pairs of tokens, too far for the search, and so is a drawing. The second Group 3
    // file is the first with the bits of each byte reversed, and the third has too few line ends.
    // The WPG text record has no length: its count of 2 implies 2 + 4 = 6 more bytes.
    const std::pair<Data, Type> cases[] = {
        {fromHex("DC CF EF FD FD EF CF DC"), OdaGroup4},
        {fromHex("BC BA DA ED ED DA BA BC"), OdaGroup3},
        {fromHex("BC AB AD ED ED AD AB BC"), OdaGroup3TwoDimensional},
        {fromHex("CC BF DF ED ED DF BF CC"), OdaRaw},
        {fromHex("BC AF CF DD DD CF AF BC"), NotesImage},
        {wpgFile({wpgLine, wpgRecord(Record::Bitmap, zeros(9))}), WpgImage},
        {wpgFile(wpgProgram(imageEps)), WpgImage},
        {wpgFile({wpgRecord(Record::Text), le16(2), zeros(6), wpgProgram(eps)}), WpgPostScript},
        {wpgFile({wpgProgram(eps), wpgLine}), WpgDrawing},
        {{wpgRecord(Record::Start, zeros(6)), wpgLine, wpgRecord(Record::End)}, BareWpgDrawing},
        {wpg2File(wpg2Record(wpg2::Record(14))), Wpg2Image},
        {wpg2File({wpg2Record(wpg2::Record(40), zeros(5)), wpg2Record(wpg2::Record(21))}), Wpg2Drawing},
        {wpg2File(wpg2Record(wpg2::Record(33))), Wpg2PostScript},
        {padded({u8(0xC5, 0xD0, 0xD3, 0xC6), le32(0, 0, 0, 9)}, 30), EpsWithWmfPreview},
        {padded({u8(0xC5, 0xD0, 0xD3, 0xC6), le32(0, 0, 0, 0, 0, 9)}, 30), EpsImage},
        {imageEps, EpsImage},
        {{eps, repeated("1 pop ", 400), imageEps}, EpsDrawing},
        {"II*", Tiff},
        {{"GIF89a", le16(1, 1), u8(0x80, 0, 0), zeros(6), u8('!', 0xFE, 1, 'x', 0), padded(",", 10)}, Gif},
        {{pcxHeader, u8(0xC2, 7, 1, 2)}, Pcx},
        {{pcxHeader, u8(0xC3, 7, 1)}, Unknown},
        {fromHex("00 1B 00 10 01 00 10"), Group3}, // a white line of four pixels
        {fromHex("00 D8 00 08 80 00 08"), Group3},
        {fromHex("00 1B 00 10"), Unknown},
        {{"BM", zeros(12), le32(40)}, WindowsBmp},
        {{"BM", zeros(12), le32(12)}, Os2Bmp},
        {cgmFile({}), Cgm},
        {cgmFile(cgmElement(cgm::Element::BeginMetafile)), Unknown},
        {{zeros(512), picture(be16(0x0098))}, PictImage},
        {{zeros(512), picture({be16(0x00A1, 192, eps.size()), eps})}, PictImage},
        {{zeros(512), picture({})}, PictDrawing},
        {wmfFile(bitmapRecord), WmfImage},
        {wmfFile({}), WmfDrawing},
        {{placeable, wmfFile(bitmapRecord)}, PlaceableWmfImage},
        {{placeable, wmfFile({})}, PlaceableWmfDrawing},
        {sdwFile(sdwRecord(18, zeros(12))), SdwImage},
        {sdwFile({sdwRecord(18, zeros(20)), sdwRecord(2, zeros(12))}), SdwDrawing},
        {{zeros(512), repeated(u8(-71, 0), 720)}, MacPaint},
        {{padded({u8(0, 1), "?"}, 65), padded("PNTG", 63 + 512), repeated(u8(-71, 0), 720)}, MacPaint},
        {asHex(wmfFile(bitmapRecord)), RtfWmfImage},
        {asHex(wmfFile({})), RtfWmfDrawing},
        {asHex(picture(be16(0x0090))), RtfPictImage},
        {asHex(picture({})), RtfPictDrawing},
        {"00ff 00ff", RtfOther},
        {{"Falc", le16(0, 4)}, HarvardGraphics},
        {{"QB", padded("SIIF VERSION", 80)}, Siif},
        {"SGIF VERSION", Sgif},
        {"plain text", Unknown},
        {{}, Unknown},
    };
    for (size_t row = 0; const auto& [file, type] : cases)
        EXPECT_EQ(int(typeOf(file)), int(type)) << "row " << row++;
}

TEST(DetectedType, BeginsWithTheExpectedFamilyAndKeepsWhatItCannotVerify)
{
    // Fits two checks: it starts as a TIFF does, and a picture follows the 512 bytes that the PICT
    // checks skip.
    const Data both{padded("II", 512), picture({})};
    // The SIIF check goes first and fails, and then the table's order puts TIFF before PICT.
    EXPECT_EQ(typeOf(both, Siif), Tiff);
    EXPECT_EQ(typeOf(both, Pict), PictDrawing);
    // No row covers type 200, so it comes back unchecked.
    EXPECT_EQ(typeOf(both, Type(200)), Type(200));
    EXPECT_EQ(typeOf("plain text", Gif), Gif);
    // Without a file there is nothing to confirm or keep, so the expectation is dropped.
    EXPECT_EQ(typeOfPath("missing", Gif), Unknown);
}

} // namespace
} // namespace glancer::test
