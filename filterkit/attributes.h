#pragma once

// What the attributes of a vector picture come to, where a format or a screen offers less than the kit.

#include "filterkit/objects.h"

#include <array>

namespace glancer {

constexpr int colorTableSize = 256;

/// What an indexed picture's colours are until it defines them.
constexpr std::array<Rgb, colorTableSize> greyTable = [] {
    std::array<Rgb, colorTableSize> ramp{};
    for (int level = 0; level < colorTableSize; ++level)
        ramp[level] = {uint8_t(level), uint8_t(level), uint8_t(level)};
    return ramp;
}();

inline void requireRoomInTable(int firstIndex, std::span<const Rgb> colors)
{
    require(firstIndex >= 0 && firstIndex + colors.size() <= colorTableSize, "the colours reach beyond the table");
}

/// Turns the colours of attribute objects into red, green and blue. An entry may change while its index stays in use,
/// so a colour is to be resolved when something is drawn with it.
class ColorResolver {
public:
    explicit ColorResolver(ColorModel model = ColorModel::Rgb)
        : m_model(model)
    {
    }

    void define(int firstIndex, std::span<const Rgb> colors) { std::ranges::copy(colors, &m_table[0] + firstIndex); }
    /// An index beyond the table is black.
    Rgb resolve(Color color) const;

private:
    ColorModel m_model;
    std::array<Rgb, colorTableSize> m_table = greyTable;
};

/// One of the five common styles, from Solid to DashDotDot.
LineStyle plainLineStyle(LineStyle style);
/// A pattern becomes the hatch that resembles it, and what is unknown becomes Solid.
FillStyle plainFillStyle(FillStyle style);
/// From 1 (Horizontal) to 6 (DiagonalCross) for a hatch or pattern, otherwise 0.
int hatchNumber(FillStyle style);

inline bool isFilled(const FillAttributes& fill)
{
    return fill.style != FillStyle::Empty && fill.style != FillStyle::Hollow;
}

inline bool hasEdge(const FillAttributes& fill)
{
    return fill.edgeVisible && fill.edgeStyle != LineStyle::None;
}

/// How many per cent of the area a FillStyle::Shade covers.
inline int shadePercent(const FillAttributes& fill)
{
    return fill.pattern == 0 ? 50 : std::clamp<int>(fill.pattern, 0, 100);
}

inline bool isCentred(HorizontalAlignment alignment)
{
    return alignment == HorizontalAlignment::Centre || alignment == HorizontalAlignment::Continuous;
}

/// The height, or where that is not given, one that suits the width.
int characterHeight(const TextAttributes& text);

} // namespace glancer
