#pragma once

// The opcodes of a QuickDraw picture, as far as it takes to pass over them.

#include "codec/byte_reader.h"

namespace glancer::engine::pict {

enum Opcode : uint16_t {
    BitsRect = 0x90,
    BitsRgn = 0x91,
    PackBitsRect = 0x98,
    PackBitsRgn = 0x99,
    LongComment = 0xA1,
    EndOfPicture = 0xFF,
};

std::string_view nameOf(uint16_t opcode);
/// For any opcode but those above.
void skipData(ByteReader& in, uint16_t opcode);

} // namespace glancer::engine::pict
