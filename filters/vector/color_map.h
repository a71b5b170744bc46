#pragma once

#include "filterkit/attributes.h"

#include <bitset>
#include <functional>

namespace glancer {

enum class ColorUse { Line, Marker, Text, Fill, Edge };
constexpr int colorUseCount = 5;

/// The colour table of a file whose colours are indexes, as far as it has been written.
class ColorMap {
public:
    using WriteEntries = std::function<void(int firstIndex, std::span<const Rgb> colors)>;

    explicit ColorMap(WriteEntries write)
        : m_write(std::move(write))
    {
    }

    /// The table of a source in red, green and blue begins as a ramp of greys, and so does that of an indexed source.
    /// A file whose readers take other colours for the entries it leaves out gets each entry that is used.
    void begin(ColorModel sourceModel, bool writesUsedEntries = false);
    /// Takes entries of the source's table, except for those that a true colour in use is kept in.
    void adopt(int firstIndex, std::span<const Rgb> colors);
    /// A true colour gets the entry of its grey level, or the next one that no other use holds.
    uint8_t indexFor(ColorUse use, Color color);
    /// Lends the table to an image for as long as that is being written.
    void lendTo(std::span<const Rgb> palette, const std::function<void()>& writeImage);

private:
    /// Writes the entries, unless the file has them already.
    void define(int firstIndex, std::span<const Rgb> colors);
    bool isHeldByOther(ColorUse use, uint8_t index) const;

    WriteEntries m_write;
    bool m_trueColor = false;
    bool m_writesUsedEntries = false;
    std::vector<Rgb> m_entries;
    std::bitset<colorTableSize> m_defined;
    std::array<uint8_t, colorUseCount> m_held{};
};

} // namespace glancer
