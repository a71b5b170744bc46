#pragma once

// QuickDraw pictures: the opcodes, and how much data follows each, as far as it takes to pass over them.

#include <cstdint>
#include <string_view>

namespace glancer::pict {

/// A file has them before its picture; RTF does not.
constexpr int fileHeaderBytes = 512;

enum Opcode : uint16_t {
    ClipRegion = 0x01,
    Version = 0x11,
    BitsRect = 0x90,
    BitsRgn = 0x91,
    PackBitsRect = 0x98,
    PackBitsRgn = 0x99,
    LongComment = 0xA1,
    EndOfPicture = 0xFF,
    HeaderOpcode = 0x0C00,
};

/// What follows an opcode's fixed bytes.
enum class Tail {
    None,
    Shape,        ///< a size that counts itself
    ByteCount,    ///< and as many bytes
    WordCount,    ///< and as many bytes
    LongCount,    ///< and as many bytes
    PixelPattern, ///< a kind word, and for the dithered kind `ditheredPatternBytes`
};

constexpr int ditheredPattern = 2;
/// The pattern and the colour that a dithered pixel pattern has after its kind.
constexpr int ditheredPatternBytes = 8 + 6;

struct OpcodeData {
    int bytes;
    Tail tail;
};

/// Version 2's opcodes from 0100 to 7FFF are reserved, with as many words of data as their high byte. Of the other
/// reserved ones, B0 to CF and 8000 to 80FF have no data, and D0 to FE and those from 8100 a 32-bit length.
OpcodeData dataOf(uint16_t opcode);
/// "reserved" for those that have no name.
std::string_view nameOf(uint16_t opcode);

} // namespace glancer::pict
