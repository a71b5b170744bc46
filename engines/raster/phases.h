#pragma once

// The mains of the raster engine's two phases. The first word of a command line is the phase's name.

#include "engines/framework/call.h"
#include "engines/framework/options.h"
#include "engines/raster/pixels.h"

namespace glancer::engine {

/// SOURCE OUTPUT FORMAT OPTION...: writes SIIF. Returns 0, or -1.
int rasterPhaseOne(Call& call, Arguments arguments);
bool isRasterSource(std::string_view format);

struct ConvertedSize {
    PixelSize pixels;
    double width = 0, height = 0; ///< inches
};

/// -sINPUT -tTARGET -fFORMAT OPTION...: reads SIIF or TIFF. Returns 0 and sets the size, or 1.
int rasterPhaseTwo(Call& call, Arguments arguments, ConvertedSize& size);
bool isRasterTarget(std::string_view format);

} // namespace glancer::engine
