#pragma once

// Each check gets a little-endian reader at the start of the file. It says no by returning nothing, or by throwing.

#include "codec/byte_reader.h"
#include "engines/framework/trace.h"
#include "include/qbpctype.h"

#include <optional>

namespace glancer::subtype {

constexpr const char* traceVariable = "IMGTYPEDEBUG";

using Type = DetectedPictureType;
/// The sub-type that a check found, if any.
using Finding = std::optional<Type>;

constexpr Finding finding(bool holds, Type type)
{
    return holds ? Finding(type) : std::nullopt;
}

Finding checkTiff(ByteReader& in);
Finding checkGif(ByteReader& in);
Finding checkPcx(ByteReader& in);
Finding checkMacPaint(ByteReader& in);
Finding checkGroup3(ByteReader& in);
Finding checkWindowsBmp(ByteReader& in);
Finding checkOs2Bmp(ByteReader& in);
Finding checkSiif(ByteReader& in);

Finding checkSgif(ByteReader& in);
Finding checkCgm(ByteReader& in);
Finding checkHarvardGraphics(ByteReader& in);
Finding checkSdw(ByteReader& in);
Finding checkWmf(ByteReader& in);
Finding checkPictImage(ByteReader& in);
Finding checkPictDrawing(ByteReader& in);
Finding checkRtf(ByteReader& in);

Finding checkEpsWithWmfPreview(ByteReader& in);
Finding checkEpsImage(ByteReader& in);
Finding checkEpsDrawing(ByteReader& in);
Finding checkWpg(ByteReader& in);
Finding checkBareWpg(ByteReader& in);
Finding checkWpg2(ByteReader& in);

/// Whether the text begins as a structured PostScript program does, and soon gives its bounding box.
bool isEncapsulated(std::string_view program);
/// Whether the program that comes next soon draws an image from data in its own text.
bool drawsInlineImage(ByteReader& in, int64_t length);

} // namespace glancer::subtype
