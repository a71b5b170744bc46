#pragma once

// Walks the opcodes of a QuickDraw picture, as far as it takes to pass over them.

#include "codec/byte_reader.h"
#include "codec/pict.h"

#include <array>

namespace glancer::pict {

/// Steps from one opcode to the next. The caller takes or skips the data between them.
class OpcodeReader {
public:
    /// The input stands at the picture's size field, and becomes big-endian. Throws when there is no picture.
    explicit OpcodeReader(ByteReader& in);

    /// Also the number of bytes that an opcode has.
    int version() const { return m_version; }
    /// Top, left, bottom and right.
    const std::array<int, 4>& frame() const { return m_frame; }

    uint16_t next();

private:
    ByteReader& m_in;
    int64_t m_start;
    std::array<int, 4> m_frame{};
    int m_version = 1;
};

/// For any opcode but the bitmaps, the long comment and the end.
void skipData(ByteReader& in, uint16_t opcode);

} // namespace glancer::pict
