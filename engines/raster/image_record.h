#pragma once

#include "codec/tiff.h"
#include "engines/framework/phase.h"
#include "engines/raster/pixels.h"

namespace glancer::engine {

/// The picture in phase two's input, which is SIIF or plain TIFF, and how it is stored there.
struct ImageRecord {
    /// Leaves the input in the file's byte order.
    static ImageRecord read(Phase& phase, ByteReader& in);

    Picture picture;
    int bitsPerSample = 1;
    int samplesPerPixel = 1;
    tiff::Photometric photometric = tiff::Photometric::WhiteIsZero;
    tiff::Compression compression = tiff::Compression::None;
    bool differenced = false; ///< each sample is stored as its difference from the pixel before
    int64_t rowsPerStrip = 0;
    std::vector<uint32_t> stripOffsets;
    std::vector<uint32_t> stripByteCounts; ///< may be missing

    int64_t storedRowBytes() const { return packedRowBytes(picture.size.width, bitsPerSample * samplesPerPixel); }
};

} // namespace glancer::engine
