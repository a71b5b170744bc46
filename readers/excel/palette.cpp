#include "readers/excel/palette.h"

namespace glancer::excel {

namespace {

constexpr int firstNumber = 8;
constexpr int earlyColorCount = 16;
constexpr int noPattern = 0, solidPattern = 1;

/// Red is the high byte here.
constexpr uint32_t colors[] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, //
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, //
    0x8080FF, 0x802060, 0xFFFFC0, 0xE9E0E0, 0x600080, 0xFF8080, 0x0080C0, 0xC0C0FF, //
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, //
    0x00CFFF, 0x69FFFF, 0xE0FFE0, 0xFFFF80, 0xA6CAF0, 0xDD9CB3, 0xB38FEE, 0xE3E3E3, //
    0x2A6FF9, 0x3FB8CD, 0x488436, 0x958C41, 0x8E5E42, 0xA0627A, 0x624FAC, 0x969696, //
    0x1D2FBE, 0x286676, 0x004500, 0x453E01, 0x6A2813, 0x85396A, 0x4A3285, 0x424242,
};

// By pattern, how many tenths of it are foreground. The last entry serves all further patterns.
constexpr uint8_t cellWeights[] = {0, 10, 5, 7, 4, 5, 5, 5, 5, 5, 7, 3, 3, 2, 3, 5, 3, 3, 3, 5};
constexpr uint8_t shapeWeights[] = {0, 10, 5, 7, 4, 10, 10, 10, 10, 5, 7, 10, 10, 2, 3, 10};

int weightOf(std::span<const uint8_t> weights, int pattern)
{
    return weights[std::min<size_t>(pattern, weights.size() - 1)];
}

} // namespace

Palette::Palette(Version version)
    : m_end(firstNumber + (version == Version::Biff5 ? int(std::size(colors)) : earlyColorCount))
{
}

bool Palette::holds(int number) const
{
    return number >= firstNumber && number < m_end;
}

SheetColor Palette::color(int number) const
{
    if (!holds(number))
        return sheet_color::black;
    const uint32_t rgb = colors[number - firstNumber];
    return bitField(rgb, 16, 8) | bitField(rgb, 8, 8) << 8 | bitField(rgb, 0, 8) << 16;
}

SheetColor Palette::cellFill(Pattern fill) const
{
    if (fill.pattern == noPattern)
        return sheet_color::none;
    if (fill.pattern == solidPattern && !holds(fill.foreground))
        return sheet_color::white;
    return blend(fill, weightOf(cellWeights, fill.pattern));
}

SheetColor Palette::shapeFill(Pattern fill) const
{
    if (fill.pattern == noPattern)
        return fill.foreground;
    if (fill.pattern == solidPattern && !holds(fill.foreground) && !holds(fill.background))
        return sheet_color::white;
    return blend(fill, weightOf(shapeWeights, fill.pattern));
}

SheetColor Palette::blend(Pattern fill, int tenthsOfForeground) const
{
    const SheetColor front = color(fill.foreground);
    const SheetColor back = holds(fill.background) ? color(fill.background) : sheet_color::white;
    SheetColor mixed = 0;
    for (const int shift : {0, 8, 16}) {
        const int sum =
            bitField(front, shift, 8) * tenthsOfForeground + bitField(back, shift, 8) * (10 - tenthsOfForeground);
        mixed |= sum / 10 << shift;
    }
    return mixed;
}

} // namespace glancer::excel
