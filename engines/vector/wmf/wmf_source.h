#pragma once

#include "codec/byte_reader.h"
#include "engines/framework/trace.h"
#include "engines/vector/sgif/writer.h"

namespace glancer::wmf {

/// Draws the figures and texts of a Windows metafile. Bitmaps, regions, clipping and raster operations are left out.
void convertMetafile(ByteReader& in, sgif::Writer& out, const engine::Trace& trace);

} // namespace glancer::wmf
