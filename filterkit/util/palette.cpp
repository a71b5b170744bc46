/*
 * Converts rows of RGB pixels in place to one index byte per pixel and returns the matching colour
 * table. A first pass numbers the colours without touching the rows; a second one replaces the
 * pixels, by number or, if there are too many colours and the caller allows it, by grey level.
 */
#include "filterkit/attributes.h"

#include <array>

using namespace glancer;

namespace {

constexpr int smallPaletteSize = 16;

/// Numbers colours in the order of their first appearance.
class ColorNumbering {
public:
    static constexpr int tooMany = -1;

    explicit ColorNumbering(Rgb* palette)
        : m_palette(palette)
    {
    }

    int count() const { return m_count; }

    int numberOf(Rgb color)
    {
        // Bit 24 keeps the key of black from being 0, which marks a free slot.
        const uint32_t key = 1u << 24 | color.red << 16 | color.green << 8 | color.blue;
        size_t at = key * 2654435761u >> (32 - slotBits);
        // Ends at the colour or at a free slot, since the 2048 slots outnumber the colours that
        // the palette admits.
        while (m_slots[at].key != key && m_slots[at].key != 0)
            at = (at + 1) % m_slots.size();
        if (m_slots[at].key == 0) {
            // Tested before storing, so the palette cannot overrun; colours already known still
            // get their number.
            if (m_count == colorTableSize)
                return tooMany;
            m_palette[m_count] = color;
            m_slots[at] = {key, m_count++};
        }
        return m_slots[at].number;
    }

private:
    static constexpr int slotBits = 11;

    struct Slot {
        uint32_t key; ///< 0 while free
        int number;
    };

    std::array<Slot, 1 << slotBits> m_slots{};
    Rgb* m_palette;
    int m_count = 0;
};

Rgb pixelAt(const uint8_t* row, int x)
{
    return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
}

bool fitsPalette(std::span<uint8_t* const> rows, int width, ColorNumbering& numbering)
{
    for (const uint8_t* row : rows) {
        for (int x = 0; x < width; ++x) {
            if (numbering.numberOf(pixelAt(row, x)) == ColorNumbering::tooMany)
                return false;
        }
    }
    return true;
}

void rewrite(std::span<uint8_t* const> rows, int width, auto indexOf)
{
    // Pixel x is read from byte 3x on and written to byte x, so going upwards overwrites no pixel
    // that is still to be read.
    for (uint8_t* row : rows) {
        for (int x = 0; x < width; ++x)
            row[x] = uint8_t(indexOf(pixelAt(row, x)));
    }
}

} // namespace

ColorTable* MRRGBTOPALETTE(uint8_t* const* rowTable, int16_t width, int16_t height, bool greyAllowed)
{
    Owned<ColorTable> table(MRCREATECTABLE(colorTableSize));
    if (!table || height < 0)
        return nullptr;
    const std::span rows(rowTable, height);

    ColorNumbering numbering(table->entries);
    int firstGrey = 0;
    if (fitsPalette(rows, width, numbering)) {
        // The first pass has seen these colours, so numberOf only looks them up.
        rewrite(rows, width, [&](Rgb color) { return numbering.numberOf(color); });
        firstGrey = numbering.count();
        if (numbering.count() <= smallPaletteSize)
            table->count = smallPaletteSize;
    } else if (greyAllowed) {
        rewrite(rows, width, [](Rgb color) { return greyLevel(color); });
    } else {
        return nullptr;
    }
    // Fills the entries behind the colours found; in the grey case it starts at 0 and replaces
    // those gathered before the palette ran out.
    std::copy(greyTable.begin() + firstGrey, greyTable.end(), table->entries + firstGrey);
    return table.release();
}
