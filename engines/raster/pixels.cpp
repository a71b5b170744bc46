/*
 * Converts single rows of samples between depths, to grey and to black and white. The functions
 * keep no state, and the length of the output span, or of the row changed in place, decides how
 * much is done.
 */
#include "engines/raster/pixels.h"

#include "codec/bits.h"

#include <algorithm>

namespace glancer::engine {

void unpackSamples(ByteView packed, int bitsPerSample, std::span<uint8_t> samples)
{
    if (bitsPerSample == 8) {
        // Cutting to the number of samples leaves out any padding at the end of the packed row.
        std::ranges::copy(packed.first(samples.size()), samples.begin());
        return;
    }
    BitReader<BitOrder::HighFirst> bits(packed);
    for (uint8_t& sample : samples)
        sample = uint8_t(bits.read(bitsPerSample));
}

void mapSamples(std::span<uint8_t> samples, ByteView table)
{
    // The table needs an entry for every value that occurs, as the lookup has no bounds check.
    for (uint8_t& sample : samples)
        sample = table[sample];
}

void rgbToGrey(ByteView rgb, std::span<uint8_t> grey)
{
    for (size_t x = 0; x < grey.size(); ++x)
        grey[x] = greyLevel({rgb[3 * x], rgb[3 * x + 1], rgb[3 * x + 2]});
}

void greyToBilevel(ByteView grey, int threshold, std::span<uint8_t> row)
{
    // x runs on across the bytes. Ten levels fill two bytes, and the last six bits stay 0, which
    // is white.
    for (size_t x = 0; uint8_t & byte : row) {
        unsigned bits = 0;
        for (const size_t end = x + 8; x < end; ++x)
            bits = bits << 1 | (x < grey.size() && grey[x] <= threshold);
        byte = uint8_t(bits);
    }
}

void invert(std::span<uint8_t> row)
{
    for (uint8_t& byte : row)
        byte = uint8_t(~byte);
}

} // namespace glancer::engine
