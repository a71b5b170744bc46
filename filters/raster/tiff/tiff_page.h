#pragma once

#include "codec/tiff.h"
#include "filterkit/reader.h"

namespace glancer {

/// What one directory of a TIFF file says about its image.
struct TiffPage {
    struct Strip {
        int64_t begin, end; ///< within the file, whatever the directory claims
    };

    /// Throws for a kind of image that is not read.
    static TiffPage read(ByteReader& in, int64_t directoryPosition);

    RasterLayout layout;
    double xDpi, yDpi;
    tiff::Compression compression;
    bool reversedBits;
    bool differenced; ///< each sample is stored less the one to its left
    std::vector<Strip> strips;
    int64_t rowsPerStrip; ///< the height, when the directory does not tell it credibly
};

} // namespace glancer
