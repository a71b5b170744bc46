/*
 * Turns the stored rows of a decoded picture into rows that the target accepts. The constructor
 * settles the delivered size, resolution and class, and prepares a table of sample levels to
 * match; after that, forEach pulls the rows one at a time. A row is read from the strips, widened
 * to a byte per sample and, if need be, reduced to grey and then to black and white. When the size
 * is fixed, the scaler sits on top and pulls converted rows itself.
 */
#include "engines/raster/scan_lines.h"

namespace glancer::engine {

namespace {

using tiff::Photometric;

/// Of a bilevel picture, as its rows are decoded. The white runs of a fax coding are white whatever the file says.
bool zeroIsBlack(const ImageRecord& image)
{
    if (const std::vector<Rgb>& colors = image.picture.palette; !colors.empty())
        return greyLevel(colors[0]) <= greyLevel(colors[1]);
    return image.photometric != Photometric::WhiteIsZero && image.compression != tiff::Compression::ModifiedHuffman;
}

Bytes levelsOf(const ImageRecord& image, ImageClass delivered)
{
    Bytes levels;
    const ImageClass stored = image.picture.imageClass;
    const bool isNegative = stored == ImageClass::Grey && image.photometric == Photometric::WhiteIsZero;
    if (stored == ImageClass::Palette) {
        // Indices pass unchanged to a target that takes the palette; otherwise they are replaced
        // by the grey of their colour.
        if (delivered != stored)
            std::ranges::transform(image.picture.palette, std::back_inserter(levels), greyLevel);
    } else if (image.bitsPerSample < 8 || isNegative) {
        const int greatest = (1 << std::min(image.bitsPerSample, 8)) - 1;
        // With 4 bits, value 5 becomes 5 * 255 / 15 = 85, or 170 in a negative. Samples of 16 bits
        // are cut to their high byte before the lookup, so 256 levels are enough.
        for (int value = 0; value <= greatest; ++value)
            levels.push_back(uint8_t((isNegative ? greatest - value : value) * 255 / greatest));
    }
    return levels;
}

/// Which of the sizes 2, 4, 16 and 256 holds the palette that is delivered.
int paletteSizeIndex(const ImageRecord& image, ImageClass delivered)
{
    // 1, 2, 4 and 8 bits give 0, 1, 2 and 3.
    return delivered == ImageClass::Palette ? int(std::bit_width(unsigned(image.bitsPerSample - 1))) : 0;
}

} // namespace

ScanLines::ScanLines(Phase& phase, ByteReader& in, const ImageRecord& image, const TargetInfo& target)
    : m_call(phase.call())
    , m_image(image)
    , m_order(in.order())
    , m_strips(in, image)
    , m_picture(image.picture)
    , m_inverts(zeroIsBlack(image))
    , m_samples(size_t(m_picture.size.width) * image.samplesPerPixel)
    , m_grey(m_picture.size.width)
    , m_bilevel(packedRowBytes(m_picture.size.width, 1))
{
    const ImageClass stored = image.picture.imageClass;
    if (target.fixedSize && target.fixedSize != m_picture.size) {
        // The callback holds this object's address, so the object must not be copied or moved.
        m_scaler.emplace(m_picture.size, *target.fixedSize, [this] { return convertedRow(); });
        // The row buffers already have the source's width, which they need because conversion
        // comes before scaling.
        m_picture.size = *target.fixedSize;
        if (stored != ImageClass::Bilevel)
            phase.say("Image (scaling required) converted to B/W");
    }
    if (target.fixedDpi)
        m_picture.xDpi = m_picture.yDpi = *target.fixedDpi;
    // The scaler counts single bits, so a scaled picture is bilevel even where the target accepts
    // colour.
    if (m_scaler || !target.acceptsColor)
        m_picture.imageClass = ImageClass::Bilevel;
    // Depends on the delivered class, so it has to follow the decisions above.
    m_levels = levelsOf(image, m_picture.imageClass);
    phase.trace("imgSBPP = {} imgTBPP = {} imgTIFormat = {} imgSIFormat = {} tiffHdr->slSize = {}\n",
                image.bitsPerSample * image.samplesPerPixel, bitsPerPixelOf(m_picture.imageClass),
                int(m_picture.imageClass), int(stored), image.storedRowBytes());
    phase.trace("colorIndex = {} numOfColor = {}\n", paletteSizeIndex(image, m_picture.imageClass),
                1 << image.bitsPerSample);
}

void ScanLines::forEach(const std::function<void(ByteView)>& take)
{
    constexpr int lastRowPercent = 98;
    const int64_t height = m_picture.size.height;
    for (int64_t rows = 1; rows <= height; ++rows) {
        take(m_scaler ? m_scaler->readRow() : convertedRow());
        m_call.reportRow(rows, height, halfwayPercent, lastRowPercent);
    }
}

ByteView ScanLines::convertedRow()
{
    const std::span<uint8_t> stored = m_strips.readRow();
    const ImageClass storedClass = m_image.picture.imageClass;
    if (storedClass == ImageClass::Bilevel) {
        // Delivered rows have black as a set bit.
        if (m_inverts)
            invert(stored);
        return stored;
    }

    widenSamples(stored);
    if (m_picture.imageClass != ImageClass::Bilevel)
        return m_samples;
    if (storedClass == ImageClass::Rgb)
        rgbToGrey(m_samples, m_grey);
    // Palette samples are grey levels by now, because the table was built for a bilevel target.
    greyToBilevel(storedClass == ImageClass::Rgb ? m_grey : m_samples, midGrey, m_bilevel);
    return m_bilevel;
}

void ScanLines::widenSamples(ByteView stored)
{
    if (m_image.bitsPerSample == 16) {
        // The file's byte order decides which of the two bytes is the high one that is kept.
        ByteReader wide(stored, m_order);
        for (uint8_t& sample : m_samples)
            sample = uint8_t(wide.u16() >> 8);
    } else {
        unpackSamples(stored, m_image.bitsPerSample, m_samples);
    }
    if (!m_levels.empty())
        mapSamples(m_samples, m_levels);
}

} // namespace glancer::engine
