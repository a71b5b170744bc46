#pragma once

// PackBits, the run-length coding of MacPaint, PICT and TIFF.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"

namespace glancer {

struct UnpackOptions {
    int64_t inputEnd = INT64_MAX; ///< the position at which the packed data stops
    bool flag128Repeats = false;  ///< a run of 129, where TIFF has a flag that does nothing
};

struct UnpackResult {
    size_t produced = 0;   ///< less than was asked for when the data ran out
    bool overran = false;  ///< the last packet held more, which was dropped
    bool cutShort = false; ///< the data ran out within a packet, of which only the flag was read
};

/// Reads whole packets until `into` is full.
UnpackResult unpackBits(ByteReader& in, std::span<uint8_t> into, UnpackOptions options = {});

/// Two equal bytes make a run; no packet holds more than 127 bytes.
void packBits(ByteWriter& out, ByteView row);

} // namespace glancer
