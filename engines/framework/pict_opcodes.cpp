/*
 * Names the opcodes of a picture and passes over their data, guided by one sorted table. The
 * constructor of OpcodeReader checks the header and settles the version, after which next() yields
 * one opcode at a time. The caller hands that opcode to skipData(), or takes the data itself,
 * before it calls next() again. Both nameOf() and skipData() find their row through rowOf(), so a
 * row serves a whole range of opcodes.
 */
#include "engines/framework/pict_opcodes.h"

#include "platform/text.h"

#include <algorithm>

namespace glancer::engine::pict {

namespace {

/// What follows an opcode's fixed bytes.
enum class Tail {
    None,
    Shape,        ///< a size that counts itself
    ByteCount,    ///< and as many bytes
    WordCount,    ///< and as many bytes
    LongCount,    ///< and as many bytes
    PixelPattern, ///< of which only the dithered kind is understood
};

/// Holds from its opcode up to the next row's.
struct Row {
    uint16_t first;
    int bytes;
    Tail tail;
    std::string_view names; ///< of the first opcodes; the others are reserved
};

// The rows must stay in ascending order of `first`, as rowOf() searches them by halves, and the
// first must begin at 0 so that every opcode has a row. A row added in the middle ends the range
// of the one before it.
constexpr Row rows[] = {
    {0x00, 0, Tail::None, "NOP"},
    {0x01, 0, Tail::Shape, "Clip"},
    {0x02, 8, Tail::None, "BkPat"},
    {0x03, 2, Tail::None, "TxFont"},
    {0x04, 1, Tail::None, "TxFace"},
    {0x05, 2, Tail::None, "TxMode"},
    {0x06, 4, Tail::None, "SpExtra PnSize"},
    {0x08, 2, Tail::None, "PnMode"},
    {0x09, 8, Tail::None, "PnPat FillPat"},
    {0x0B, 4, Tail::None, "OvSize Origin"},
    {0x0D, 2, Tail::None, "TxSize"},
    {0x0E, 4, Tail::None, "FgColor BkColor"},
    {0x10, 8, Tail::None, "TxRatio"},
    {0x11, 1, Tail::None, "Version"},
    {0x12, 0, Tail::PixelPattern, "BkPixPat PnPixPat FillPixPat"},
    {0x15, 2, Tail::None, "PnLocHFrac ChExtra"},
    {0x17, 0, Tail::None},
    {0x1A, 6, Tail::None, "RGBFgCol RGBBkCol"},
    {0x1C, 0, Tail::None, "HiliteMode"},
    {0x1D, 6, Tail::None, "HiliteColor"},
    {0x1E, 0, Tail::None, "DefHilite"},
    {0x1F, 6, Tail::None, "opColor"},
    {0x20, 8, Tail::None, "Line"},
    {0x21, 4, Tail::None, "LineFrom"},
    {0x22, 6, Tail::None, "ShortLine"},
    {0x23, 2, Tail::None, "ShortLineFrom"},
    {0x24, 0, Tail::WordCount},
    {0x28, 4, Tail::ByteCount, "LongText"},
    {0x29, 1, Tail::ByteCount, "DHText DVText"},
    {0x2B, 2, Tail::ByteCount, "DHDVText"},
    {0x2C, 0, Tail::WordCount},
    {0x30, 8, Tail::None, "FrameRect PaintRect EraseRect InvertRect FillRect"},
    {0x38, 0, Tail::None, "FrameSameRect PaintSameRect ReaseSameRect InvertSameRect FillSameRect"},
    {0x40, 8, Tail::None, "FrameRRect PaintRRect EraseRRect InvertRRect FillRRect"},
    {0x48, 0, Tail::None, "FrameSameRRect PaintSameRRect EraseSameRRect InvertSameRRect FillSameRRect"},
    {0x50, 8, Tail::None, "FrameOval PaintOval EraseOval InvertOVal FillOval"},
    {0x58, 0, Tail::None, "FrameSameOval PaintSameOval EraseSameOval InvertSameOval FillSameOval"},
    {0x60, 12, Tail::None, "FrameArc PaintArc EraseArc InvertArc FillArc"},
    {0x68, 4, Tail::None, "FrameSameArc PaintSameArc EraseSameArc InvertSameArc FillSameArc"},
    {0x70, 0, Tail::Shape, "FramePoly PaintPoly ErasePoly InvertPoly FillPoly"},
    {0x78, 0, Tail::None, "FrameSamePoly PaintSamePoly EraseSamePoly InvertSamePoly FillSamePoly"},
    {0x80, 0, Tail::Shape, "FrameRgn PaintRgn EraseRgn InvertRgn FillRgn"},
    {0x88, 0, Tail::None, "FrameSameRgn PaintSameRgn EraseSameRgn InvertSameRgn FillSameRgn"},
    {0x90, 0, Tail::WordCount, "BitsRect BitsRgn"},
    {0x98, 0, Tail::WordCount, "PackBitsRect PackBitsRgn"},
    {0xA0, 2, Tail::None, "ShortComment"},
    {0xA1, 2, Tail::WordCount, "LongComment"},
    {0xA2, 0, Tail::WordCount},
    {0xB0, 0, Tail::None},
    {0xD0, 0, Tail::LongCount},
    {0xFF, 0, Tail::None, "opEndPic"},
    {0x8000, 0, Tail::None},
    {0x8100, 0, Tail::LongCount},
};

const Row& rowOf(uint16_t opcode)
{
    // Finds the first row that begins after the opcode and goes back one. For 0x35 that is the row
    // at 0x38, and so the answer is the row at 0x30.
    return *std::prev(std::ranges::upper_bound(rows, opcode, {}, &Row::first));
}

int64_t tailBytes(ByteReader& in, Tail tail)
{
    constexpr int ditheredPattern = 2;
    constexpr int patternAndColorBytes = 8 + 6;
    switch (tail) {
    case Tail::None:
        break;
    case Tail::Shape:
        // The subtraction is done in int, so a size of 0 or 1 gives a negative number that becomes
        // 0. A size of 10 leaves 8 bytes.
        return std::max(in.u16() - 2, 0);
    case Tail::ByteCount:
        return in.u8();
    case Tail::WordCount:
        return in.u16();
    case Tail::LongCount:
        return in.u32();
    case Tail::PixelPattern:
        // The kind is read here and not counted in the row, so 14 bytes remain after it.
        require(in.u16() == ditheredPattern, "a pattern of pixels is not supported");
        return patternAndColorBytes;
    }
    return 0;
}

} // namespace

OpcodeReader::OpcodeReader(ByteReader& in)
    : m_in(in)
    , m_start(in.position())
{
    using namespace std::literals;
    constexpr int sizeAndFrameBytes = 10, headerDataBytes = 24;
    require(in.remaining() >= sizeAndFrameBytes, "ERROR: pict info (size, frame)");
    in.setOrder(ByteOrder::Big);
    in.skip(2); // size
    // The braces fix the order of the four reads, from left to right.
    m_frame = {in.i16(), in.i16(), in.i16(), in.i16()};
    if (in.skipIf("\x11\x01"))
        return;
    // These texts contain zero bytes, so they need the sv suffix; as plain literals they would end
    // at the first zero.
    require(in.skipIf("\x00\x11\x02\xFF"sv), "ERROR: version");
    require(in.skipIf("\x0C\x00"sv), "ERROR: header op");
    in.skip(headerDataBytes);
    m_version = 2;
}

uint16_t OpcodeReader::next()
{
    // Counted from the picture's start, which may itself be odd in the file. In version 2, data
    // that ends 13 bytes in is followed by one byte of padding; in version 1 the remainder is
    // always 0.
    const int64_t padding = (m_in.position() - m_start) % m_version;
    require(m_in.remaining() >= padding + m_version, "fail to get opCode");
    m_in.skip(padding);
    return m_version == 1 ? m_in.u8() : m_in.u16();
}

std::string_view nameOf(uint16_t opcode)
{
    // The distance from the row's first opcode picks the name: 0x31 is 1 past 0x30 and gives
    // PaintRect, while 0x35 is 5 past it, beyond the five names, and is reserved.
    const Row& row = rowOf(opcode);
    const auto names = words(row.names);
    return opcode - row.first < std::ssize(names) ? names[opcode - row.first] : "reserved";
}

// The input must stand just behind the opcode. For 0x0C00 the high byte is 12, so 24 bytes are
// passed over without a look at the table.
void skipData(ByteReader& in, uint16_t opcode)
{
    // Below 0x8000 the high byte counts the words of data.
    if (opcode > EndOfPicture && opcode < 0x8000)
        return in.skip(2 * (opcode >> 8));
    const Row& row = rowOf(opcode);
    // The fixed bytes come first, since the count that tailBytes() reads stands behind them.
    in.skip(row.bytes);
    in.skip(tailBytes(in, row.tail));
}

} // namespace glancer::engine::pict
