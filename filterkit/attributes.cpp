/*
 * Reduces colours, line styles, fill styles and text sizes to the plainer choices declared in the
 * header; hatchNumber builds on plainFillStyle, so a pattern gets the number of the hatch that
 * stands in for it.
 */
#include "filterkit/attributes.h"

namespace glancer {

Rgb ColorResolver::resolve(Color color) const
{
    if (m_model == ColorModel::Rgb)
        return color;
    const auto index = uint16_t(colorIndex(color));
    return index < m_table.size() ? m_table[index] : black;
}

LineStyle plainLineStyle(LineStyle style)
{
    using enum LineStyle;
    if (style == LongDashDot)
        return DashDot;
    return style >= Solid && style <= DashDotDot ? style : Solid;
}

FillStyle plainFillStyle(FillStyle style)
{
    using enum FillStyle;
    constexpr FillStyle likenesses[] = {
        Cross,         Cross,         DiagonalCross, DiagonalCross, DiagonalCross, DiagonalCross, Cross,      Cross,
        DiagonalCross, DiagonalCross, DiagonalCross, DiagonalCross, Solid,         Horizontal,    Horizontal, Cross,
    };
    if (style < Empty || style > LastPattern)
        return Solid;
    return style < FirstPattern ? style : likenesses[int(style) - int(FirstPattern)];
}

int hatchNumber(FillStyle style)
{
    return std::max(int(plainFillStyle(style)) - int(FillStyle::Horizontal) + 1, 0);
}

int characterHeight(const TextAttributes& text)
{
    // A width of 12 gives 12 * 10 / 6 = 20; the cap keeps the result within 16 bits.
    return text.height != 0 ? text.height : std::min(uint16_t(text.width) * 10 / 6, INT16_MAX);
}

} // namespace glancer
