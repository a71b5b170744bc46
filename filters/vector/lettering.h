#pragma once

// What the formats share about text: the four fonts that every PostScript printer has, and angles.

#include "include/graphic_object.h"

#include <optional>
#include <string_view>

struct AliasNameList;

namespace glancer {

enum class StandardFont { Courier, Helvetica, Times, Symbol };

/// Each font comes plain, italic, bold, and both: in that order.
constexpr int stylesPerFont = 4;

constexpr int styleNumber(const FaceRecord& face)
{
    return (face.italic ? 1 : 0) + (face.bold ? 2 : 0);
}

const FaceRecord& plainFace(StandardFont font);
std::string_view postScriptName(StandardFont font, int style);
/// By a telling part of the name, in any case: "Tms Rmn" and "MS Sans Serif" have one.
std::optional<StandardFont> fontResembling(std::string_view faceName);
/// The same, and the font that stands in for a face of another name: Arial's is Helvetica.
std::optional<StandardFont> fontStandingIn(std::string_view faceName);
/// The font that draws a face: the one that the caller's alias names give for it, the one that its name resembles, or
/// else the one of its pitch and family.
StandardFont standardFontFor(const FaceRecord& face, const AliasNameList* aliases);
/// The name ends at a NUL, or where the record is full.
void setFaceName(FaceRecord& face, std::string_view name);

constexpr int tenthsPerTurn = 3600;

/// The same angle, from 0 up to a whole turn.
constexpr int16_t withinTurn(int tenths)
{
    return int16_t((tenths % tenthsPerTurn + tenthsPerTurn) % tenthsPerTurn);
}

} // namespace glancer
