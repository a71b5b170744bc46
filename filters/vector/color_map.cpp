/*
 * Mirrors an indexed file's colour table and calls the write callback only when an entry is new or
 * differs. An indexed source keeps its own indexes, while a true colour gets an entry for its use
 * through indexFor. begin comes first: it sets the mode and, for true colours, fills the table
 * that indexFor and adopt read.
 */
#include "filters/vector/color_map.h"

namespace glancer {

void ColorMap::begin(ColorModel sourceModel, bool writesUsedEntries)
{
    m_trueColor = sourceModel == ColorModel::Rgb;
    m_writesUsedEntries = writesUsedEntries;
    if (m_trueColor)
        define(0, greyTable);
}

void ColorMap::adopt(int firstIndex, std::span<const Rgb> colors)
{
    std::vector<Rgb> entries(colors.begin(), colors.end());
    for (const int held : m_held) {
        if (m_trueColor && held >= firstIndex && held - firstIndex < std::ssize(entries))
            entries[held - firstIndex] = m_entries[held];
    }
    define(firstIndex, entries);
}

void ColorMap::define(int firstIndex, std::span<const Rgb> colors)
{
    requireRoomInTable(firstIndex, colors);
    // Entries in a gap become greys but stay undefined, so a later define still writes them.
    while (m_entries.size() < firstIndex + colors.size())
        m_entries.push_back(greyTable[m_entries.size()]);

    bool changed = false;
    for (size_t index = firstIndex; const Rgb color : colors) {
        changed |= !m_defined[index] || m_entries[index] != color;
        m_defined[index] = true;
        m_entries[index++] = color;
    }
    if (changed)
        m_write(firstIndex, colors);
}

uint8_t ColorMap::indexFor(ColorUse use, Color color)
{
    if (!m_trueColor) {
        const auto index = uint8_t(colorIndex(color));
        if (m_writesUsedEntries && !m_defined[index])
            define(index, std::span(&greyTable[index], 1));
        return index;
    }
    uint8_t& held = m_held[size_t(use)];
    if (m_entries[held] == color)
        return held;

    uint8_t index = greyLevel(color);
    // Only four other uses can hold entries, so this ends within five steps, and 255 wraps to 0.
    // If Fill holds 76 in another colour, a Line of grey level 76 gets 77 when that is free.
    while (m_entries[index] != color && isHeldByOther(use, index))
        ++index;
    define(index, std::span(&color, 1));
    return held = index;
}

void ColorMap::lendTo(std::span<const Rgb> palette, const std::function<void()>& writeImage)
{
    const std::vector<Rgb> before = m_entries;
    define(0, palette);
    writeImage();
    define(0, before);
}

bool ColorMap::isHeldByOther(ColorUse use, uint8_t index) const
{
    return std::ranges::count(m_held, index) > (m_held[size_t(use)] == index ? 1 : 0);
}

} // namespace glancer
