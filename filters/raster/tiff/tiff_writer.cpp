/*
 * Writes an image in one forward pass, with the position of each part worked out before the first
 * byte goes out. The constants place the parts of fixed size, and FilePlan those that depend on
 * the image. directoryOf turns the plan into directory entries, and writeRaster then emits
 * everything in the planned order. Nothing here compares the output's position with the plan, so a
 * change to the size or order of a part has to be made in both.
 */
#include "codec/tiff.h"
#include "filterkit/writer.h"
#include "filters/raster/common/held_rows.h"
#include "filters/raster/common/pixels.h"
#include "filters/raster/common/writing.h"

namespace glancer {
namespace {

using namespace tiff;

// What lies between the file's header and its directory. A text ends with a NUL, which it counts, and every value
// begins on a word.
constexpr uint32_t softwarePosition = 8;
constexpr auto softwareBytes = uint32_t(creatorName.size() + 1);
// Rounds the text's length up to an even number: a name of 8 characters takes 9 bytes with its
// NUL, so 10 are set aside and the resolution begins at 18.
constexpr uint32_t xResolutionPosition = softwarePosition + (softwareBytes + 1) / 2 * 2;
constexpr uint32_t yResolutionPosition = xResolutionPosition + 8;
constexpr uint32_t rgbBitsPosition = yResolutionPosition + 8;
constexpr uint32_t directoryPosition = rgbBitsPosition + 6;

/// Black and white stays bilevel; two other colours keep their colours in a map.
bool isBlackAndWhite(const RasterBody& image)
{
    // Either order of the two colours will do; photometricOf tells them apart.
    return image.bitsPerPixel == 1 && std::ranges::is_permutation(paletteOf(image), std::array{black, white});
}

/// How an image is cut into strips, and where the parts after the directory go.
struct FilePlan {
    static constexpr uint32_t wantedStripBytes = 8192;

    // Members are initialised in the order of their declaration and build on earlier ones, so that
    // order must stay. With rows of 1920 bytes and a height of 10, a strip gets 8192 / 1920 = 4
    // rows, which makes (10 + 3) / 4 = 3 strips. Neither the height nor rowBytes may be 0. The
    // counts 12 and 13 must match the entries that directoryOf returns.
    explicit FilePlan(const RasterBody& image)
        : height(image.height)
        , rowBytes(uint32_t(packedRowBytes(image.width, image.bitsPerPixel)))
        , rowsPerStrip(std::clamp(wantedStripBytes / rowBytes, 1u, height))
        , strips((height + rowsPerStrip - 1) / rowsPerStrip)
        , colors(image.bitsPerPixel == 24 || isBlackAndWhite(image) ? 0 : 1 << image.bitsPerPixel)
        , colorMap(directoryPosition + directoryBytes(image.bitsPerPixel == 24 || colors > 0 ? 13 : 12))
        , stripOffsets(colorMap + 6 * colors)
        , stripByteCounts(stripOffsets + 4 * strips)
        , pixels(strips > 1 ? stripByteCounts + 4 * strips : stripOffsets)
    {
    }

    // No colour map is written where colors is 0.
    uint32_t height, rowBytes, rowsPerStrip, strips, colors;
    // Positions from the start of the file. With a single strip there are no tables, and pixels
    // equals stripOffsets.
    uint32_t colorMap, stripOffsets, stripByteCounts, pixels;
};

Photometric photometricOf(const RasterBody& image)
{
    if (image.bitsPerPixel == 24)
        return Photometric::Rgb;
    if (!isBlackAndWhite(image))
        return Photometric::Palette;
    return paletteOf(image)[0] == white ? Photometric::WhiteIsZero : Photometric::BlackIsZero;
}

std::vector<Entry> directoryOf(const RasterBody& image, const FilePlan& plan)
{
    const bool rgb = image.bitsPerPixel == 24;
    // A single value fits into the entry itself, so one strip's position and size stand there
    // directly instead of the position of a table.
    const bool oneStrip = plan.strips == 1;
    std::vector<Entry> entries{
        {Tag::ImageWidth, Type::Long, 1, uint32_t(image.width)},
        {Tag::ImageLength, Type::Long, 1, plan.height},
        {Tag::BitsPerSample, Type::Short, rgb ? 3u : 1u, rgb ? rgbBitsPosition : uint32_t(image.bitsPerPixel)},
        {Tag::Compression, Type::Short, 1, uint32_t(Compression::None)},
        {Tag::Photometric, Type::Short, 1, uint32_t(photometricOf(image))},
        {Tag::StripOffsets, Type::Long, plan.strips, oneStrip ? plan.pixels : plan.stripOffsets},
        {Tag::RowsPerStrip, Type::Short, 1, plan.rowsPerStrip},
        {Tag::StripByteCounts, Type::Long, plan.strips, oneStrip ? plan.height * plan.rowBytes : plan.stripByteCounts},
        {Tag::XResolution, Type::Rational, 1, xResolutionPosition},
        {Tag::YResolution, Type::Rational, 1, yResolutionPosition},
        {Tag::ResolutionUnit, Type::Short, 1, unitInch},
        {Tag::Software, Type::Ascii, softwareBytes, softwarePosition},
    };
    if (rgb)
        entries.push_back({Tag::SamplesPerPixel, Type::Short, 1, 3});
    if (plan.colors > 0)
        entries.push_back({Tag::ColorMap, Type::Short, 3 * plan.colors, plan.colorMap});
    // TIFF wants ascending tags, and the optional entries were added at the end.
    std::ranges::sort(entries, {}, &Entry::tag);
    return entries;
}

void writeColorMap(ByteWriter& out, std::span<const Rgb> palette)
{
    // The map holds all reds, then all greens, then all blues, at 16 bits each. FilePlan sets
    // aside 6 bytes for each of 1 << bitsPerPixel colours, so the palette must have that many.
    for (const auto component : {&Rgb::red, &Rgb::green, &Rgb::blue}) {
        for (const Rgb& color : palette)
            out.u16(widened(color.*component));
    }
}

void writeStripTables(ByteWriter& out, const FilePlan& plan)
{
    for (uint32_t y = 0; y < plan.height; y += plan.rowsPerStrip)
        out.u32(plan.pixels + y * plan.rowBytes);
    // The last strip may be shorter: 10 rows in strips of 4 leave 2 for the third.
    for (uint32_t y = 0; y < plan.height; y += plan.rowsPerStrip)
        out.u32(std::min(plan.rowsPerStrip, plan.height - y) * plan.rowBytes);
}

// An uncompressed little-endian TIFF file, at the image's own depth.
class TiffWriter final : public FirstRasterWriter {
    TargetFormat targetFormat() const override { return {WriterTag::Tiff, FilterFormatId::Tiff}; }

    void writeRaster(ByteWriter& out, RasterBody& image) override
    {
        const FilePlan plan(image);
        out.text("II").u16(version).u32(directoryPosition).text(creatorName);
        // Fills up to xResolutionPosition: the text's NUL, and one more byte where the length
        // would be odd.
        out.fill(xResolutionPosition - softwarePosition - creatorName.size());
        out.u32(dotsPerInch<int32_t>(image.width, context->width)).u32(1);
        out.u32(dotsPerInch<int32_t>(image.height, context->height)).u32(1);
        // Written at every depth, because directoryPosition counts these 6 bytes; only an RGB
        // directory points to them.
        out.u16(8).u16(8).u16(8);
        writeDirectory(out, directoryOf(image, plan));
        if (plan.colors > 0)
            writeColorMap(out, paletteOf(image));
        if (plan.strips > 1)
            writeStripTables(out, plan);
        // The strip offsets reckon with plan.rowBytes a row, so anything a row holds beyond that
        // is left out.
        forEachRowIn(
            RowOrder::TopDown, plan.rowBytes, out, image, [this] { reportProgress(); },
            [&](ByteView row) { out.bytes(row.first(plan.rowBytes)); });
    }
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::TiffWriter, TIF)
