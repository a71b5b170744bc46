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
    /// What one component's sums lead to. A sum is a sample and the errors that reach it, in sixteenths and with a half
    /// for rounding; the sample itself is the sum's whole part, held within 0 to 255.
    struct Tables {
        /// For each sum that can come: seven times the error that its sample leaves, the sixteenths of it that go on
        /// to the next pixel. This alone stands between one pixel and the next.
        std::vector<int16_t> onward;
        /// For each whole part of those sums: the component's part of the index, in the high 16 bits, and the error,
        /// in the low 16.
        std::vector<int32_t> parts;
        int lowestSum;
    };

    template <int components, int step>
    void ditherRow(uint8_t* indices);

    int m_components;
    int m_width;
    std::vector<Rgb> m_colorMap;
    std::vector<Tables> m_tables;
    /// Each sample with what the row above left it, in sixteenths, and a half for rounding.
    std::vector<int16_t> m_sums;
    /// Of the row, with a column of none at either end.
    std::vector<int16_t> m_errors;
    bool m_leftward = false; ///< rows go to and fro
};

} // namespace glancer::jpeg
