/*
 * Parses a GIF up to its first image and presents that image's data as one continuous stream.
 * GifHeader::read stops just after the code size, which is where GifImageData expects the first
 * sub-block. The header also yields the layout of the image and the description of the whole
 * screen, and can be built the other way, from a size and a palette.
 */
#include "filters/raster/gif/gif_input.h"

#include "filters/raster/common/pixels.h"
#include "filters/raster/gif/gif_format.h"

#include <bit>

namespace glancer {

namespace {

void readColorTable(ByteReader& in, int flags, GifHeader& header)
{
    // The depth is taken from the flags even without a table: 0x87 gives 8 bits and 256 colours,
    // 0x07 gives 8 bits and leaves the palette alone.
    header.colorBits = (flags & gif::colorBitsLessOne) + 1;
    if (flags & gif::hasColorTable)
        header.palette = readPalette(in, 1 << header.colorBits);
}

void skipToImage(ByteReader& in, GifHeader::StrayBytes strayBytes)
{
    // An extension is a label and then sub-blocks, each led by its length, up to a length of 0.
    // The trailer always ends the search with an error; other unknown bytes do so unless stray
    // bytes are to be skipped.
    for (int introducer; (introducer = in.u8()) != gif::imageSeparator;) {
        if (introducer == gif::extensionIntroducer) {
            in.skip(1); // label
            while (const int length = in.u8())
                in.skip(length);
        } else {
            require(introducer != gif::trailer && strayBytes == GifHeader::StrayBytes::Skipped,
                    "the file has no image");
        }
    }
}

} // namespace

GifHeader GifHeader::read(ByteReader& in, StrayBytes strayBytes)
{
    require(in.skipIf("GIF"), "not a GIF file");
    in.skip(3); // version
    GifHeader header{.screenWidth = in.u16(), .screenHeight = in.u16()};
    const int screenFlags = in.u8();
    const int background = in.u8();
    in.skip(1); // aspect
    // The background is an index into the screen's table and means nothing without one.
    header.background = screenFlags & gif::hasColorTable ? background : 0;
    readColorTable(in, screenFlags, header);

    skipToImage(in, strayBytes);
    for (int* field : {&header.left, &header.top, &header.width, &header.height})
        *field = in.u16();
    const int flags = in.u8();
    header.interlaced = flags & gif::interlaced;
    // The image's own table replaces the screen's, together with its depth. Without this test, an
    // image lacking a table would overwrite the depth that belongs to the screen's palette.
    if (flags & gif::hasColorTable)
        readColorTable(in, flags, header);
    header.literalBits = in.u8();
    require(header.literalBits >= gif::fewestLiteralBits && header.literalBits < lzwWidestCode,
            "the code size makes no sense");
    return header;
}

GifHeader GifHeader::written(int width, int height, std::vector<Rgb> palette)
{
    // The palette needs at least one colour. Five colours give bit_width(4) = 3 and a table of 8;
    // a single colour would give 0 bits and is raised to 1.
    const int colorBits = std::max<int>(std::bit_width(palette.size() - 1), 1);
    palette.resize(1 << colorBits);
    return {.screenWidth = width,
            .screenHeight = height,
            .background = 0,
            .left = 0,
            .top = 0,
            .width = width,
            .height = height,
            .interlaced = false,
            .colorBits = colorBits,
            .palette = std::move(palette),
            .literalBits = std::max(colorBits, gif::fewestLiteralBits)};
}

RasterLayout GifHeader::layout() const
{
    // Depths are rounded up to 1, 4 or 8 bits, so 3 becomes 4 and 6 becomes 8.
    RasterLayout layout{
        .width = width,
        .height = height,
        .bitsPerPixel = colorBits == 1   ? 1
                        : colorBits <= 4 ? 4
                                         : 8,
        .colorModel = colorBits == 1    ? ColorModel::Bilevel
                      : palette.empty() ? ColorModel::Grey
                                        : ColorModel::Indexed,
        .rowOrder = interlaced ? RowOrder::Interlaced : RowOrder::TopDown,
        .palette = palette.empty() ? greyRamp(1 << colorBits) : palette,
        .bounds = Bounds{narrow<int16_t>(left), narrow<int16_t>(top), narrow<int16_t>(left + width),
                         narrow<int16_t>(top + height)},
    };
    // A 3-bit table of 8 colours grows to 16, so every 4-bit index has an entry.
    layout.palette.resize(1 << layout.bitsPerPixel);
    layout.paddingByte = whiteByte(layout.palette);
    return layout;
}

PictureHeader GifHeader::pictureHeader(ReaderTag tag) const
{
    // The picture is the logical screen, which some programs leave empty.
    const RasterLayout image = layout();
    // An empty screen side falls back to the image's far edge: left 10 and width 100 make 110.
    const RasterLayout screen{.width = screenWidth ? screenWidth : image.bounds->x1,
                              .height = screenHeight ? screenHeight : image.bounds->y1,
                              .bitsPerPixel = image.bitsPerPixel,
                              .colorModel = image.colorModel};
    return rasterHeader(tag, FilterFormatId::Gif, screen);
}

GifImageData::GifImageData(ByteReader& in)
    : m_in(in)
{
    const int64_t start = in.position();
    // Adds up the data without the length bytes: blocks of 255, 255, 10 and 0 give 520. When the
    // file stops early, the last block counts only for what is there and m_whole stays false.
    while (!m_whole && !in.atEnd()) {
        const int statedBytes = in.u8();
        const int64_t blockBytes = std::min<int64_t>(statedBytes, in.remaining());
        in.skip(blockBytes);
        m_count += blockBytes;
        m_whole = statedBytes == 0;
    }
    // Back to the first length byte, where readAt takes up the blocks.
    in.seek(start);
    m_contents = ByteReader(*io());
}

// The position only limits how much is left. The bytes come from where m_in stands, and
// m_leftInBlock carries a partly read block into the next call, so reads must follow one another
// without gaps.
size_t GifImageData::readAt(int64_t position, std::span<uint8_t> into)
{
    const size_t wanted = std::min(std::ssize(into), m_count - position);
    for (size_t done = 0; done < wanted;) {
        // The limit to m_count ends the loop before the closing zero length is read as a block.
        if (m_leftInBlock == 0)
            m_leftInBlock = m_in.u8();
        const size_t count = std::min(m_leftInBlock, wanted - done);
        m_in.read(into.subspan(done, count));
        m_leftInBlock -= count;
        done += count;
    }
    return wanted;
}

} // namespace glancer
