#pragma once

#include "codec/bytes.h"
#include "codec/kernels.h"
#include "include/graphic_object.h"

namespace glancer::jpeg {

/// The codec's quantizer of one pass, with Floyd and Steinberg's dithering: the same colours, and the same index for
/// every pixel. The codec dithers the components of a row one after the other, each through three tables; this does
/// them side by side, through two tables that the pixel before points into, which takes a fraction of the time.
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
    template <int components, int step>
    void ditherRow(uint8_t* indices);

    int m_components;
    int m_width;
    std::vector<Rgb> m_colorMap;
    /// A total is a sample with the errors that reach it, from the row above and from the pixel before, in sixteenths
    /// and with a half for rounding; the sample itself is the total's whole part, held within 0 to 255. The tables
    /// hold a span of totals for each component, one after the other, and a total's place in them is the total less
    /// the lowest one, after the spans of the components before.
    int m_lowestTotal;
    int m_span;
    int m_errorLift; ///< the largest error, which lifts every error to at least nothing
    /// For each place: seven times the error that its sample leaves, lifted; these are the sixteenths of it that go on
    /// to the next pixel. Added to that pixel's start, they give its place: this alone stands between one pixel and the
    /// next.
    std::vector<uint16_t> m_onwardErrors;
    /// For each place: the component's part of the index.
    std::vector<uint32_t> m_parts;
    /// Its offsets are the start of each sample's span, with what the lifts add, which repeat with the components; its
    /// weights take the errors from above out of what the pixels passed on.
    ErrorsFromAbove m_fromAbove;
    /// Each sample's start: its place, but for what the pixel before passes on.
    std::vector<uint16_t> m_starts;
    /// What each pixel of the row passed on, with a column of none at either end: the row below takes it.
    std::vector<uint16_t> m_passedOn;
    bool m_leftward = false; ///< rows go to and fro
};

} // namespace glancer::jpeg
