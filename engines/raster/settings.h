#pragma once

#include "codec/formats.h"
#include "engines/framework/conversion.h"

namespace glancer::engine {

/// How the pixels of a source without a header are stored.
struct PixelFormat {
    int pixelsPerLine = 0, lineCount = 0;
    int padBitsPerLine = 0, padBitsPerPixel = 0;
    int bitOrder = 0; ///< 1: the lowest bit first
    int polarity = 1, mapping = 2, organization = 1;
    int firstBits = 1, secondBits = 0, thirdBits = 0; ///< of the components
};

/// What the raster engine has beyond the settings of both engines.
struct RasterSettings {
    PixelFormat pixels;
    bool blackAndWhite = false;
    std::string infoFile; ///< receives the picture's size
    int rotation = 0, z = 0;
};

inline constexpr auto rasterFormats = formats::engineNames<&formats::Row::raster>();

constexpr Range<int> anyCount{0, UINT16_MAX};
constexpr Range<int> anyShort{INT16_MIN, INT16_MAX};
constexpr Range<int> anyRotation{0, 360};

/// These sources do not know their own size.
constexpr bool isBareRows(std::string_view format)
{
    return format == "raw" || format == "pcm" || format == "rtf";
}

/// These formats place their picture on a page.
constexpr bool isInterleaf(std::string_view format)
{
    return format.starts_with("ili");
}

// The questions that come before and after those for warnings and the data offset.
void askFormats(Dialog& dialog, Settings& settings, RasterSettings& raster);
void askOutput(Dialog& dialog, Settings& settings, RasterSettings& raster);

} // namespace glancer::engine
