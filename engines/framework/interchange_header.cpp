/*
 * Builds the header in one place for both writing and skipping, so a header is skipped only if it
 * equals, byte for byte, what would be written for that kind.
 */
#include "engines/framework/interchange_header.h"

#include "codec/marks.h"

#include <fmt/core.h>

namespace glancer::engine {

namespace {

std::string headerOf(InterchangeKind kind)
{
    const bool raster = kind == InterchangeKind::Raster;
    std::string header = fmt::format(
        "{} {}{:17}{:38}\r\n\x1A{}", raster ? marks::bytesOf<marks::siif> : marks::bytesOf<marks::sgif>,
        raster ? "2.10" : "2.01", " Picture data by", raster ? "Solvane, 1989-1995" : "Solvane, 1988-1995", char(kind));
    // Fills up with zero bytes after the kind, and these are compared too.
    header.resize(interchangeHeaderBytes);
    return header;
}

} // namespace

void writeInterchangeHeader(ByteWriter& out, InterchangeKind kind)
{
    out.text(headerOf(kind));
}

bool skipInterchangeHeader(ByteReader& in, InterchangeKind kind)
{
    return in.skipIf(headerOf(kind));
}

} // namespace glancer::engine
