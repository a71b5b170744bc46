#pragma once

// The 80 bytes before an interchange file: a line of text that ends where a text viewer would stop, and the kind.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"

namespace glancer::engine {

enum class InterchangeKind : uint8_t {
    Raster,     ///< SIIF: a TIFF structure, whose offsets count the header
    PostScript, ///< SGIF: the program as it is
    Drawing,    ///< SGIF: binary CGM
};

constexpr int interchangeHeaderBytes = 80;

void writeInterchangeHeader(ByteWriter& out, InterchangeKind kind);
/// Skips the header if it comes next, and is of that kind.
bool skipInterchangeHeader(ByteReader& in, InterchangeKind kind);

} // namespace glancer::engine
