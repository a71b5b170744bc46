#include "filters/raster/jpeg/front_end/quantizer.h"

#include "codec/errors.h"

#include <algorithm>
#include <cstdlib>

namespace glancer::jpeg {

namespace {

constexpr int mostColors = 256;
constexpr int largestSample = 255;
/// Of the errors that reach a sample, 7 sixteenths come from the left, and 9 from the row above.
constexpr int errorWeights = 16;

/// Each pixel passes on seven times its error, lifted. Seven has an inverse among 16-bit numbers, which takes the
/// sevens out again exactly.
constexpr uint16_t inverseOfSeven = 0x6db7;
static_assert(uint16_t(7 * inverseOfSeven) == 1);

int power(int base, int exponent)
{
    int result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

/// As many levels for every component as the colours allow, then one more for each in turn while they still do: for
/// colour, green first, then red, then blue, whose steps the eye tells apart in that order.
std::vector<int> levelCounts(int components, int colors)
{
    require(colors <= mostColors, "Cannot quantize to more than 256 colors");
    int levels = 1;
    while (power(levels + 1, components) <= colors)
        ++levels;
    require(levels >= 2, "Cannot quantize to fewer than 2 colors");

    constexpr int byVisibility[] = {1, 0, 2};
    std::vector<int> counts(components, levels);
    int total = power(levels, components);
    for (bool grown = true; grown;) {
        grown = false;
        for (int i = 0; i < components; ++i) {
            int& count = counts[components == 3 ? byVisibility[i] : i];
            const int more = total / count * (count + 1);
            if (more > colors)
                break;
            ++count;
            total = more;
            grown = true;
        }
    }
    return counts;
}

/// The levels lie evenly from 0 to 255.
int levelValue(int level, int highest)
{
    return (level * largestSample + highest / 2) / highest;
}

/// A level takes the samples up to halfway to the next one, that one rounded up.
int largestSampleOf(int level, int highest)
{
    return ((2 * level + 1) * largestSample + highest) / (2 * highest);
}

} // namespace

DitheringQuantizer::DitheringQuantizer(int components, int colors, int width)
    : m_components(components)
    , m_width(width)
    , m_starts(size_t(width) * components)
{
    require(components == 1 || components == 3, "only grey and RGB are quantized");
    const std::vector<int> counts = levelCounts(components, colors);
    int colorCount = 1;
    for (const int count : counts)
        colorCount *= count;

    std::vector<std::vector<uint8_t>> values(components);
    std::vector<std::array<int, largestSample + 1>> levels(components), errors(components);
    m_errorLift = 0;
    for (int c = 0; c < components; ++c) {
        const int highest = counts[c] - 1;
        for (int level = 0; level <= highest; ++level)
            values[c].push_back(uint8_t(levelValue(level, highest)));
        for (int sample = 0, level = 0; sample <= largestSample; ++sample) {
            while (sample > largestSampleOf(level, highest))
                ++level;
            levels[c][sample] = level;
            errors[c][sample] = sample - values[c][level];
            m_errorLift = std::max(m_errorLift, std::abs(errors[c][sample]));
        }
    }
    // Each error is at most half a step, and what reaches a sample is a weighted mean of errors and what the pixel
    // before passes on.
    const int reach = errorWeights * (m_errorLift + 1);
    m_lowestTotal = -reach - 7 * m_errorLift;
    // Even two levels, which leave errors of 128, make places that 16 bits hold.
    m_span = errorWeights * (largestSample + 1) + reach - m_lowestTotal;
    for (int c = 0, stride = colorCount; c < components; ++c) {
        stride /= counts[c];
        for (int total = m_lowestTotal; total < m_lowestTotal + m_span; ++total) {
            const int sample = std::clamp(total >> 4, 0, largestSample);
            m_onwardErrors.push_back(uint16_t(7 * (errors[c][sample] + m_errorLift)));
            m_parts.push_back(uint32_t(levels[c][sample] * stride));
        }
    }
    // Nine lifts come with the errors from above, and seven with what the pixel before passes on.
    const int firstPlace = errorWeights / 2 - m_lowestTotal - 16 * m_errorLift;
    static_assert(offsetPeriod % 3 == 0);
    for (size_t i = 0; i < offsetPeriod; ++i)
        m_fromAbove.offsets[i] = uint16_t(firstPlace + int(i) % components * m_span);
    m_fromAbove.weights = {inverseOfSeven, uint16_t(5 * inverseOfSeven), uint16_t(3 * inverseOfSeven)};
    m_passedOn.assign(size_t(width + 2) * components, uint16_t(7 * m_errorLift));

    for (int index = 0; index < colorCount; ++index) {
        uint8_t rgb[3];
        for (int c = 0, stride = colorCount; c < components; ++c) {
            stride /= counts[c];
            rgb[c] = values[c][index / stride % counts[c]];
        }
        m_colorMap.push_back(components == 1 ? Rgb{rgb[0], rgb[0], rgb[0]} : Rgb{rgb[0], rgb[1], rgb[2]});
    }
}

// Errors are counted in sixteenths. Of a pixel's error, 7 go on to the next pixel of the row, and 3, 5 and 1 to the
// pixels below the one before it, below it and below the next one. Only the first must wait for the pixel before it, so
// only that is done a pixel at a time.
void DitheringQuantizer::quantize(ByteView samples, std::span<uint8_t> indices)
{
    require(samples.size() == m_starts.size() && indices.size() >= size_t(m_width), "a row has the wrong size");
    // The row above went the other way.
    addErrorsFromAbove(samples, m_passedOn, m_leftward ? m_components : -m_components, m_fromAbove, m_starts);

    if (m_components == 1)
        m_leftward ? ditherRow<1, -1>(indices.data()) : ditherRow<1, 1>(indices.data());
    else
        m_leftward ? ditherRow<3, -1>(indices.data()) : ditherRow<3, 1>(indices.data());
    m_leftward = !m_leftward;
}

// What a pixel passes on is all that the next one waits for: added to that one's start, it picks both its entries.
template <int components, int step>
[[gnu::flatten]] void DitheringQuantizer::ditherRow(uint8_t* indices)
{
    // Held here, since an index could be any byte, even one of these.
    const uint16_t* const onwardErrors = m_onwardErrors.data();
    const uint32_t* const parts = m_parts.data();
    const int first = step > 0 ? 0 : m_width - 1;
    const uint16_t* start = m_starts.data() + first * components;
    uint16_t* passedOn = m_passedOn.data() + (first + 1) * components;
    uint8_t* index = indices + first;

    uintptr_t onward[components];
    std::ranges::fill(onward, uintptr_t(m_errorLift) * 7);
    for (int left = m_width; left > 0; --left) {
        uint32_t sum = 0;
#pragma GCC unroll 3
        for (int c = 0; c < components; ++c) {
            const uint16_t* onwardFrom = onwardErrors + start[c];
            const uint32_t* partsFrom = parts + start[c];
            // Kept apart, so that the pixel before adds only its own place.
            asm("" : "+r"(onwardFrom), "+r"(partsFrom));
            sum += partsFrom[onward[c]];
            onward[c] = onwardFrom[onward[c]];
            passedOn[c] = uint16_t(onward[c]);
        }
        *index = uint8_t(sum);
        start += step * components;
        passedOn += step * components;
        index += step;
    }
}

} // namespace glancer::jpeg
