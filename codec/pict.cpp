/*
 * Tells how much data follows a QuickDraw opcode and what the opcode is called, from one constant
 * table of opcode ranges. Both lookups go through rowOf(), which picks the last row that begins at
 * or below the opcode. dataOf() first computes the size for the one range where it depends on the
 * opcode itself.
 */
#include "codec/pict.h"

#include "platform/text.h"

#include <algorithm>
#include <iterator>

namespace glancer::pict {

namespace {

/// Holds from its opcode up to the next row's.
struct Row {
    // The row ends where the next one begins; the last runs to FFFF.
    uint16_t first;
    OpcodeData data;
    std::string_view names; ///< of the first opcodes; the others are reserved
};

// Rows must stay in ascending order of `first`, as rowOf() searches by halves, and the table must
// begin at 0, so that each opcode has a row. A new row also ends the one before it: without the
// row at 0x0B, that opcode would take the 8 bytes of PnPat's row. Rows reach beyond their names:
// 0x35 has 8 bytes like FrameRect, but is "reserved".
constexpr Row rows[] = {
    {0x00, {0, Tail::None}, "NOP"},
    {0x01, {0, Tail::Shape}, "Clip"},
    {0x02, {8, Tail::None}, "BkPat"},
    {0x03, {2, Tail::None}, "TxFont"},
    {0x04, {1, Tail::None}, "TxFace"},
    {0x05, {2, Tail::None}, "TxMode"},
    {0x06, {4, Tail::None}, "SpExtra PnSize"},
    {0x08, {2, Tail::None}, "PnMode"},
    {0x09, {8, Tail::None}, "PnPat FillPat"},
    {0x0B, {4, Tail::None}, "OvSize Origin"},
    {0x0D, {2, Tail::None}, "TxSize"},
    {0x0E, {4, Tail::None}, "FgColor BkColor"},
    {0x10, {8, Tail::None}, "TxRatio"},
    {0x11, {1, Tail::None}, "Version"},
    {0x12, {0, Tail::PixelPattern}, "BkPixPat PnPixPat FillPixPat"},
    {0x15, {2, Tail::None}, "PnLocHFrac ChExtra"},
    {0x17, {0, Tail::None}},
    {0x1A, {6, Tail::None}, "RGBFgCol RGBBkCol"},
    {0x1C, {0, Tail::None}, "HiliteMode"},
    {0x1D, {6, Tail::None}, "HiliteColor"},
    {0x1E, {0, Tail::None}, "DefHilite"},
    {0x1F, {6, Tail::None}, "opColor"},
    {0x20, {8, Tail::None}, "Line"},
    {0x21, {4, Tail::None}, "LineFrom"},
    {0x22, {6, Tail::None}, "ShortLine"},
    {0x23, {2, Tail::None}, "ShortLineFrom"},
    {0x24, {0, Tail::WordCount}},
    {0x28, {4, Tail::ByteCount}, "LongText"},
    {0x29, {1, Tail::ByteCount}, "DHText DVText"},
    {0x2B, {2, Tail::ByteCount}, "DHDVText"},
    {0x2C, {0, Tail::WordCount}},
    {0x30, {8, Tail::None}, "FrameRect PaintRect EraseRect InvertRect FillRect"},
    // The trace prints two of these names as it always has, "ReaseSameRect" and "InvertOVal": they are no slips to
    // mend.
    {0x38, {0, Tail::None}, "FrameSameRect PaintSameRect ReaseSameRect InvertSameRect FillSameRect"},
    {0x40, {8, Tail::None}, "FrameRRect PaintRRect EraseRRect InvertRRect FillRRect"},
    {0x48, {0, Tail::None}, "FrameSameRRect PaintSameRRect EraseSameRRect InvertSameRRect FillSameRRect"},
    {0x50, {8, Tail::None}, "FrameOval PaintOval EraseOval InvertOVal FillOval"},
    {0x58, {0, Tail::None}, "FrameSameOval PaintSameOval EraseSameOval InvertSameOval FillSameOval"},
    {0x60, {12, Tail::None}, "FrameArc PaintArc EraseArc InvertArc FillArc"},
    {0x68, {4, Tail::None}, "FrameSameArc PaintSameArc EraseSameArc InvertSameArc FillSameArc"},
    {0x70, {0, Tail::Shape}, "FramePoly PaintPoly ErasePoly InvertPoly FillPoly"},
    {0x78, {0, Tail::None}, "FrameSamePoly PaintSamePoly EraseSamePoly InvertSamePoly FillSamePoly"},
    {0x80, {0, Tail::Shape}, "FrameRgn PaintRgn EraseRgn InvertRgn FillRgn"},
    {0x88, {0, Tail::None}, "FrameSameRgn PaintSameRgn EraseSameRgn InvertSameRgn FillSameRgn"},
    {0x90, {0, Tail::WordCount}, "BitsRect BitsRgn"},
    {0x98, {0, Tail::WordCount}, "PackBitsRect PackBitsRgn"},
    {0xA0, {2, Tail::None}, "ShortComment"},
    {0xA1, {2, Tail::WordCount}, "LongComment"},
    {0xA2, {0, Tail::WordCount}},
    {0xB0, {0, Tail::None}},
    {0xD0, {0, Tail::LongCount}},
    {0xFF, {0, Tail::None}, "opEndPic"},
    {0x0100, {0, Tail::None}},
    {0x8000, {0, Tail::None}},
    {0x8100, {0, Tail::LongCount}},
};

// upper_bound() finds the first row past the opcode, and the one before it is wanted: 0x32 finds
// 0x38 and so gets the row at 0x30.
const Row& rowOf(uint16_t opcode)
{
    return *std::prev(std::ranges::upper_bound(rows, opcode, {}, &Row::first));
}

} // namespace

OpcodeData dataOf(uint16_t opcode)
{
    // HeaderOpcode, 0x0C00, has 2 * 12 = 24 bytes. This must come first, since the row at 0x0100
    // would give 0 for it.
    if (opcode > EndOfPicture && opcode < 0x8000)
        return {2 * (opcode >> 8), Tail::None};
    return rowOf(opcode).data;
}

std::string_view nameOf(uint16_t opcode)
{
    const Row& row = rowOf(opcode);
    const auto names = words(row.names);
    // Counts from the row's first opcode: 0x32 - 0x30 = 2 gives EraseRect.
    return opcode - row.first < std::ssize(names) ? names[opcode - row.first] : "reserved";
}

} // namespace glancer::pict
