#pragma once

#include "codec/bytes.h"
#include "include/graphic_object.h"

#include <array>

namespace glancer::jpeg {

/// The codec's quantizer of one pass, with Floyd and Steinberg's dithering: the same colours, and the same index for
/// every pixel. The codec dithers the components of a row one after the other, each through three tables; this does
/// them side by side, through one table each, which takes a fraction of the time.
class DitheringQuantizer {
public:
    /// One component is grey; three are red, green and blue. Throws when the colours are more than 256, or too few for
    /// two levels of each component.
    DitheringQuantizer(int components, int colors, int width);

    /// Its index is the sum of each component's level times the colours that the later components make.
    const std::vector<Rgb>& colorMap() const { return m_colorMap; }
    /// Takes the rows from the top down, with `components` samples a pixel, and gives one index a pixel.
    void quantize(ByteView samples, std::span<uint8_t> indices);

private:
    /// A sample plus the error that reaches it is never further outside the samples than this.
    static constexpr int reach = 256;
    /// For each sum of a sample and the error that reaches it: the component's part of the index, in the low 16 bits;
    /// the error that is left, in the next 16; and seven times that error, the sixteenths of it that go on to the next
    /// pixel, above them.
    using Table = std::array<int64_t, 256 + 2 * reach>;

    template <int components, int step>
    void ditherRow(uint8_t* indices);

    int m_components;
    int m_width;
    std::vector<Rgb> m_colorMap;
    std::vector<Table> m_tables;
    /// Each sample with what the row above left it, in sixteenths, and a half for rounding.
    std::vector<int16_t> m_sums;
    /// Of the row, with a column of none at either end.
    std::vector<int16_t> m_errors;
    bool m_leftward = false; ///< rows go to and fro
};

} // namespace glancer::jpeg
