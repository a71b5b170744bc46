/*
 * Imports the sampled image that a PostScript program draws, as grey or as black and white.
 * findImage describes the image, and its data come either from a pattern in that description or
 * from hexadecimal text. Each row is unpacked to bytes, mapped to grey levels and, for a bilevel
 * picture, cut at mid grey before it goes to the Importer.
 */
#include "codec/hex.h"
#include "engines/framework/sampled_image.h"
#include "engines/raster/sources.h"

namespace glancer::engine {

namespace {

SampledImage findImage(std::string_view program)
{
    const std::optional<SampledImage> image = findSampledImage(program);
    require(image.has_value(), "the program draws no image");
    // Both sizes are divisors when the resolution is worked out.
    require(image->widthInPoints != 0 && image->heightInPoints != 0, "the image has no size");
    return *image;
}

Bytes readSamples(std::string_view text, int64_t count)
{
    // Two digits make one byte. Checking before the buffer is made also keeps a program that
    // claims a huge image from causing a huge allocation.
    require(count <= std::ssize(text) / 2, "hstRead failed");
    Bytes samples(count);
    ByteReader in(asBytes(text));
    readHexBytes(in, samples);
    return samples;
}

/// A sample's bits become the high bits of its level, above ones; but black stays black.
Bytes levelsOf(int bits)
{
    Bytes levels{0};
    // Two bits give the levels 0, 127, 191 and 255, so mid grey as threshold makes the lower two
    // black. Eight bits map each sample to itself.
    for (int sample = 1; sample < 1 << bits; ++sample)
        levels.push_back(uint8_t(((sample + 1) << (8 - bits)) - 1));
    return levels;
}

} // namespace

void importPostScriptImage(Importer& importer, std::string_view program)
{
    constexpr double pointsPerInch = 72;
    Phase& phase = importer.phase();
    const SampledImage image = phase.step("epsProcess() failed", [&] { return findImage(program); });
    const int width = narrow<int16_t>(image.width), height = narrow<int16_t>(image.height);
    const int depth = narrow<int16_t>(image.bits);
    require(depth <= 8 && std::has_single_bit(unsigned(depth)), "getPixel failed");
    if (depth > 1 && importer.options().blackAndWhite)
        phase.say("[Bit Map] (color) converted to B/W");
    const bool bilevel = depth == 1 || importer.options().blackAndWhite;
    // The absolute value allows for images drawn mirrored, with a negative size. 300 pixels across
    // 72 points give 300.5 dots per inch.
    const Picture picture{bilevel ? ImageClass::Bilevel : ImageClass::Grey,
                          {width, height},
                          std::abs(width / (image.widthInPoints / pointsPerInch)) + 0.5,
                          std::abs(height / (image.heightInPoints / pointsPerInch)) + 0.5};
    phase.step("epsSrcInit() failed", [&] { importer.begin(picture); });

    const int64_t rowBytes = packedRowBytes(width, depth);
    // A pattern may be shorter than the image, as the loop below repeats it. Samples read from the
    // text must be there for all the rows.
    const Bytes data = !image.pattern.empty() ? image.pattern : phase.step("getPixel failed", [&] {
        return readSamples(image.samples, rowBytes * height);
    });
    const Bytes levels = levelsOf(depth);
    Bytes stored(rowBytes), grey(width), bits(packedRowBytes(width, 1));
    for (int y = 0; y < height; ++y) {
        // A bottom-up image is read from its last row, since the importer wants the top one first.
        // With 10 rows of 3 bytes, row 0 starts at byte 27; in a pattern of 2 bytes that wraps to
        // byte 1.
        size_t at = (image.bottomUp ? height - 1 - y : y) * rowBytes % data.size();
        for (uint8_t& byte : stored) {
            byte = data[at];
            at = at + 1 < data.size() ? at + 1 : 0;
        }
        // One-bit images take this way too. Their 0 becomes level 0 and then a 1 bit, which is how
        // black is written in a bilevel row.
        unpackSamples(stored, depth, grey);
        mapSamples(grey, levels);
        if (bilevel)
            greyToBilevel(grey, midGrey, bits);
        importer.writeRow(bilevel ? bits : grey);
    }
}

} // namespace glancer::engine
