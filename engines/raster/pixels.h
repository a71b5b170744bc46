#pragma once

#include "codec/bytes.h"
#include "filterkit/objects.h"

namespace glancer::engine {

/// A bilevel row has one bit a pixel, 1 for black. The others have one byte a sample, and in grey 0 is black.
enum class ImageClass { Bilevel, Grey, Rgb, Palette };

constexpr int bitsPerPixelOf(ImageClass imageClass)
{
    return imageClass == ImageClass::Bilevel ? 1 : imageClass == ImageClass::Rgb ? 24 : 8;
}

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// A picture as the engine passes it on, row by row from the top.
struct Picture {
    ImageClass imageClass = ImageClass::Bilevel;
    PixelSize size;
    double xDpi = 300, yDpi = 300;
    std::vector<Rgb> palette;

    int64_t rowBytes() const { return packedRowBytes(size.width, bitsPerPixelOf(imageClass)); }
};

constexpr int midGrey = 127;

/// A byte for each sample of up to eight bits; the first lies in the highest bits.
void unpackSamples(ByteView packed, int bitsPerSample, std::span<uint8_t> samples);
/// Replaces each sample with its entry of the table.
void mapSamples(std::span<uint8_t> samples, ByteView table);
/// The luminance of each triple of red, green and blue.
void rgbToGrey(ByteView rgb, std::span<uint8_t> grey);
/// A level at or below the threshold is black.
void greyToBilevel(ByteView grey, int threshold, std::span<uint8_t> row);
void invert(std::span<uint8_t> row);

} // namespace glancer::engine
