#pragma once

// The plain image files that are encoded, and decoded into.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "filters/raster/gif/gif_input.h"

#include <functional>

namespace glancer::jpeg {

/// A picture whose rows are drawn from the top down.
struct RowStream {
    int width, height;
    bool grey;
    /// When there is one, rows hold an index a pixel; otherwise a grey level, or red, green, blue.
    std::vector<Rgb> colorMap;
    /// The row lasts until the next call.
    std::function<ByteView()> nextRow;

    int samplesPerPixel() const { return grey ? 1 : 3; }
    /// The next row in samples, whether there is a colour map or not.
    ByteView nextSamples(Bytes& buffer) const;
};

/// Samples of a row of one index a pixel, through the colour map: an index beyond it is black.
ByteView samplesOf(ByteView indices, std::span<const Rgb> colorMap, bool grey, Bytes& buffer);

// `in` must outlive the result.
RowStream readGif(ByteReader& in);
RowStream readPortableMap(ByteReader& in);
RowStream readTarga(ByteReader& in);

/// Colours must come through a colour map.
void writeGif(ByteWriter& out, const RowStream& picture);
/// What that GIF file's header holds: the colour map, or 256 greys.
GifHeader gifHeaderOf(const RowStream& picture);
void writePortableMap(ByteWriter& out, const RowStream& picture);
void writeTarga(ByteWriter& out, const RowStream& picture);

} // namespace glancer::jpeg
