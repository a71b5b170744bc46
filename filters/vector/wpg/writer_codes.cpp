/*
 * Translates attribute values into WPG's numbers, mostly by tables indexed with the enumerators'
 * order, so a table here must be changed together with its enumeration. A value outside a table
 * gets the fallback passed as the last argument. Only fill patterns and fonts take more than one
 * step: a density selects among a pattern's variants, and a font is looked for by name before its
 * pitch and family decide.
 */
#include "filters/vector/wpg/writer_codes.h"

#include "filters/vector/code_tables.h"
#include "filters/vector/lettering.h"

#include <algorithm>

namespace glancer::wpg {

namespace {

struct PatternChoice {
    int unspecified, from75, from50, from25, below25;
};

constexpr PatternChoice only(int pattern)
{
    return {pattern, pattern, pattern, pattern, pattern};
}

constexpr PatternChoice patternsByStyle[] = {
    only(0),              // empty
    only(1),              // solid
    only(0),              // hollow
    {19, 18, 19, 20, 20}, // horizontal
    {9, 8, 9, 10, 10},    // vertical
    {3, 2, 3, 4, 31},     // rising
    {25, 24, 25, 26, 26}, // falling
    {22, 21, 22, 23, 23}, // cross
    {6, 5, 6, 7, 7},      // diagonal cross
    {29, 29, 29, 32, 32}, // the further patterns, from 9
    {34, 33, 34, 36, 36},
    only(52),
    only(46),
    only(53),
    only(54),
    {28, 43, 28, 27, 27},
    only(57),
    only(56),
    only(60),
    only(58),
    only(61),
    only(14), // the middle shade
    {30, 30, 44, 45, 45},
    {63, 62, 62, 63, 63},
    only(59),
};

} // namespace

int lineStyleFor(LineStyle style)
{
    return lookUp({0, 1, 2, 3, 4, 6, 8}, style, 1);
}

int markerTypeFor(MarkerKind kind)
{
    return lookUp({0, 1, 2, 3, 4, 9, 5, 8, 6}, kind, 3);
}

int fillPatternFor(FillStyle style, int density)
{
    constexpr int lightestShade = 11, shadeCount = 7, percentPerShade = 12;

    const PatternChoice choice = lookUp(patternsByStyle, style, only(1));
    if (density == 0)
        return choice.unspecified;
    // Shade 50 gives 50 / 12 = 4, so pattern 14; below 24 it stays at 11, and from 84 on it is 17.
    if (style == FillStyle::Shade)
        return lightestShade + std::clamp(density / percentPerShade, 1, shadeCount) - 1;
    // Quarters 0 to 2 are in the list and anything above falls back to from75. Horizontal at 30 is
    // quarter 1, pattern 20. Negative densities count as the lightest.
    return lookUp({choice.below25, choice.from25, choice.from50}, std::max(density, 0) / 25, choice.from75);
}

HorizontalAlignment alignmentFor(::HorizontalAlignment alignment)
{
    using enum HorizontalAlignment;
    return lookUp({Left, Left, Right, Centre, Centre}, alignment, Left);
}

VerticalAlignment alignmentFor(::VerticalAlignment alignment)
{
    using enum VerticalAlignment;
    return lookUp({Base, Top, Top, Centre, Base, Bottom}, alignment, Base);
}

Font fontFor(const FaceRecord& face, const AliasNameList* aliases)
{
    switch (standardFontFor(face, aliases)) {
    case StandardFont::Courier:
        return Font::Courier;
    case StandardFont::Helvetica:
        return Font::Helvetica;
    case StandardFont::Times:
        return Font::Times;
    case StandardFont::Symbol:
        break;
    }
    // Pitch decides before family, so a fixed Roman face becomes Courier.
    if (face.pitch == FontPitch::Fixed)
        return Font::Courier;
    return face.family == FontFamily::Roman ? Font::Times : Font::Helvetica;
}

} // namespace glancer::wpg
