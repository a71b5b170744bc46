#pragma once

// Each check gets a little-endian reader at the start of the file. It says no by returning nothing, or by throwing.

#include "codec/byte_reader.h"
#include "engines/framework/trace.h"
#include "include/qbpctype.h"

#include <optional>

namespace glancer::subtype {

constexpr const char* traceVariable = "IMGTYPEDEBUG";

using Type = DetectedPictureType;
using Verdict = std::optional<Type>;

constexpr Verdict verdict(bool holds, Type type)
{
    return holds ? Verdict(type) : std::nullopt;
}

Verdict checkTiff(ByteReader& in);
Verdict checkGif(ByteReader& in);
Verdict checkPcx(ByteReader& in);
Verdict checkMacPaint(ByteReader& in);
Verdict checkGroup3(ByteReader& in);
Verdict checkWindowsBmp(ByteReader& in);
Verdict checkOs2Bmp(ByteReader& in);
Verdict checkSiif(ByteReader& in);

Verdict checkSgif(ByteReader& in);
Verdict checkCgm(ByteReader& in);
Verdict checkHarvardGraphics(ByteReader& in);
Verdict checkSdw(ByteReader& in);
Verdict checkWmf(ByteReader& in);
Verdict checkPictImage(ByteReader& in);
Verdict checkPictDrawing(ByteReader& in);
Verdict checkRtf(ByteReader& in);

Verdict checkEpsWithWmfPreview(ByteReader& in);
Verdict checkEpsImage(ByteReader& in);
Verdict checkEpsDrawing(ByteReader& in);
Verdict checkWpg(ByteReader& in);
Verdict checkBareWpg(ByteReader& in);
Verdict checkWpg2(ByteReader& in);

/// Whether the text begins as a structured PostScript program does, and soon gives its bounding box.
bool isEncapsulated(std::string_view program);
/// Whether the program that comes next soon draws an image from data in its own text.
bool drawsInlineImage(ByteReader& in, int64_t length);

} // namespace glancer::subtype
