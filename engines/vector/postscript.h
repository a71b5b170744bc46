#pragma once

// PostScript passes through the engine unread: an SGIF file of that kind holds the program as it is.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "engines/framework/trace.h"

namespace glancer::postscript {

/// Throws unless a program that keeps the structuring conventions comes next.
void requireProgram(ByteReader& in);
void copy(ByteReader& in, int64_t count, ByteWriter& out);

/// Moves on to the first record of a WordPerfect Graphics file.
void skipWpgPrefix(ByteReader& in);
/// Copies the programs among its records.
void extractFromWpg(ByteReader& in, ByteWriter& out);

/// All that a WPG file has before the program that comes next: a placeholder, in the size of the program's picture.
void beginWpg(ByteReader& in, ByteWriter& out, const engine::Trace& trace);
void endWpg(ByteWriter& out);

} // namespace glancer::postscript
