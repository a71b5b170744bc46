#include "filters/raster/jpeg/front_end/quantizer.h"

#include "codec/errors.h"

#include <algorithm>
#include <cstring>

namespace glancer::jpeg {

namespace {

constexpr int mostColors = 256;
constexpr int largestSample = 255;
constexpr int partShift = 16;
/// Of the errors that reach a sample, 7 sixteenths come from the left, and 9 from the row above.
constexpr int errorWeights = 16;

// The compiler does not vectorize at our level of optimization, and this is done for every sample.
constexpr size_t lanes = 8;
using Lanes = int16_t __attribute__((vector_size(2 * lanes)));
using SampleLanes = uint8_t __attribute__((vector_size(lanes)));

template <typename Vector, typename Element>
Vector load(const Element* elements)
{
    Vector vector;
    std::memcpy(&vector, elements, sizeof vector);
    return vector;
}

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
    , m_tables(components)
    , m_sums(size_t(width) * components)
    , m_errors(size_t(width + 2) * components)
{
    require(components == 1 || components == 3, "only grey and RGB are quantized");
    const std::vector<int> counts = levelCounts(components, colors);
    int colorCount = 1;
    for (const int count : counts)
        colorCount *= count;

    std::vector<std::vector<uint8_t>> values(components);
    for (int c = 0, stride = colorCount; c < components; ++c) {
        const int highest = counts[c] - 1;
        stride /= counts[c];
        for (int level = 0; level <= highest; ++level)
            values[c].push_back(uint8_t(levelValue(level, highest)));
        std::array<int, largestSample + 1> levels{}, errors{};
        for (int sample = 0, level = 0; sample <= largestSample; ++sample) {
            while (sample > largestSampleOf(level, highest))
                ++level;
            levels[sample] = level;
            errors[sample] = sample - values[c][level];
        }
        // Each error is at most half a step, and what reaches a sample is a weighted mean of errors.
        const int largestError = std::ranges::max(errors, {}, [](int error) { return std::abs(error); });
        const int reach = errorWeights * (std::abs(largestError) + 1);
        Tables& tables = m_tables[c];
        tables.lowestSum = -reach;
        for (int sum = -reach; sum < errorWeights * (largestSample + 1) + reach; ++sum) {
            const int sample = std::clamp(sum >> 4, 0, largestSample);
            tables.onward.push_back(int16_t(7 * errors[sample]));
            if ((sum & (errorWeights - 1)) == 0)
                tables.parts.push_back((levels[sample] * stride << partShift) + errors[sample]);
        }
    }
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
    const size_t count = m_sums.size();
    require(samples.size() == count && indices.size() >= size_t(m_width), "a row has the wrong size");
    // The row above went the other way.
    const int ahead = m_leftward ? m_components : -m_components;
    const int16_t* __restrict const errors = m_errors.data() + m_components;
    const uint8_t* __restrict const given = samples.data();
    int16_t* __restrict const sums = m_sums.data();
    size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto errorsAt = [&](ptrdiff_t offset) { return load<Lanes>(errors + i + offset); };
        const Lanes sum = __builtin_convertvector(load<SampleLanes>(given + i), Lanes) * 16 + 8 + errorsAt(-ahead)
                          + 5 * errorsAt(0) + 3 * errorsAt(ahead);
        std::memcpy(sums + i, &sum, sizeof sum);
    }
    for (; i < count; ++i) {
        const int16_t* const near = errors + i;
        sums[i] = int16_t(given[i] * 16 + 8 + near[-ahead] + 5 * near[0] + 3 * near[ahead]);
    }

    if (m_components == 1)
        m_leftward ? ditherRow<1, -1>(indices.data()) : ditherRow<1, 1>(indices.data());
    else
        m_leftward ? ditherRow<3, -1>(indices.data()) : ditherRow<3, 1>(indices.data());
    m_leftward = !m_leftward;
}

// The onward error of one pixel is all that the next one waits for: it comes from one table, at a place that the sum
// of the next pixel has chosen before.
template <int components, int step>
[[gnu::flatten]] void DitheringQuantizer::ditherRow(uint8_t* indices)
{
    const int16_t* onwardOf[components];
    const int32_t* partsOf[components];
    for (int c = 0; c < components; ++c) {
        onwardOf[c] = m_tables[c].onward.data() - m_tables[c].lowestSum;
        partsOf[c] = m_tables[c].parts.data() - (m_tables[c].lowestSum >> 4);
    }
    const int first = step > 0 ? 0 : m_width - 1;
    const int16_t* sum = m_sums.data() + first * components;
    int16_t* error = m_errors.data() + (first + 1) * components;
    uint8_t* index = indices + first;

    intptr_t onward[components] = {};
    for (int left = m_width; left > 0; --left) {
        // The errors below the parts add up to less than half of one.
        uint32_t parts = 1 << (partShift - 1);
#pragma GCC unroll 3
        for (int c = 0; c < components; ++c) {
            const intptr_t total = onward[c] + sum[c];
            const int16_t* onwardFromHere = onwardOf[c] + sum[c];
            // Kept apart, so that the pixel before adds only its own place.
            asm("" : "+r"(onwardFromHere));
            onward[c] = onwardFromHere[onward[c]];
            const int32_t entry = partsOf[c][total >> 4];
            parts += uint32_t(entry);
            error[c] = int16_t(entry);
        }
        *index = uint8_t(parts >> partShift);
        sum += step * components;
        error += step * components;
        index += step;
    }
}

} // namespace glancer::jpeg
