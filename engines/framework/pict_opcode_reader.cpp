/*
 * Steps through a picture's opcodes: the constructor checks the header and settles the version,
 * next() returns an opcode, and skipData() must pass over its data before next() is called again.
 */
#include "engines/framework/pict_opcode_reader.h"

#include <algorithm>

namespace glancer::pict {

namespace {

int64_t tailBytes(ByteReader& in, Tail tail)
{
    switch (tail) {
    case Tail::None:
        break;
    case Tail::Shape:
        // The size counts its own two bytes, so 10 leaves 8. A size below 2 leaves nothing instead
        // of a negative count.
        return std::max(in.u16() - 2, 0);
    case Tail::ByteCount:
        return in.u8();
    case Tail::WordCount:
        return in.u16();
    case Tail::LongCount:
        return in.u32();
    case Tail::PixelPattern:
        require(in.u16() == ditheredPattern, "a pattern of pixels is not supported");
        return ditheredPatternBytes;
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
    m_frame = {in.i16(), in.i16(), in.i16(), in.i16()};
    if (in.skipIf("\x11\x01"))
        return;
    require(in.skipIf("\x00\x11\x02\xFF"sv), "ERROR: version");
    require(in.skipIf("\x0C\x00"sv), "ERROR: header op");
    in.skip(headerDataBytes);
    m_version = 2;
}

uint16_t OpcodeReader::next()
{
    // Version 2 opcodes start at even distances from the picture's start: after 13 bytes, one byte
    // of padding is passed and three must remain. In version 1 the remainder is always 0.
    const int64_t padding = (m_in.position() - m_start) % m_version;
    require(m_in.remaining() >= padding + m_version, "fail to get opCode");
    m_in.skip(padding);
    return m_version == 1 ? m_in.u8() : m_in.u16();
}

void skipData(ByteReader& in, uint16_t opcode)
{
    const OpcodeData data = dataOf(opcode);
    in.skip(data.bytes);
    in.skip(tailBytes(in, data.tail));
}

} // namespace glancer::pict
