#pragma once

// The records of a version 1 file that change the attributes of a drawing.

#include "codec/byte_reader.h"
#include "filters/vector/reading/drawing.h"

namespace glancer::wpg {

void setDefaultAttributes(Drawing& drawing);

void readFillAttributes(ByteReader& in, Drawing& drawing);
void readLineAttributes(ByteReader& in, Drawing& drawing);
void readMarkerAttributes(ByteReader& in, Drawing& drawing);
void readTextAttributes(ByteReader& in, Drawing& drawing);
void readColorMap(ByteReader& in, Drawing& drawing);

/// The characters of a text in WordPerfect 5 codes, whose sizes and colours go into the style. Nothing when a code is
/// malformed.
std::optional<std::string> readFormattedText(ByteReader& in, TextStyle& style);

constexpr int16_t tenthsOfDegree(int degrees)
{
    return int16_t(degrees % 360 * 10);
}

} // namespace glancer::wpg
