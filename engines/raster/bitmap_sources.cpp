#include "codec/dib.h"
#include "codec/hex.h"
#include "codec/wmf_reader.h"
#include "engines/raster/sources.h"

namespace glancer::engine {

namespace {

struct Dib {
    DibHeader header;
    std::vector<Rgb> palette; ///< as many colours as a pixel can index
    ByteView rows;
};

Dib readDib(ByteReader& in)
{
    constexpr uint32_t longestHeader = 64;
    Dib dib{readDibHeader(in)};
    const DibHeader& header = dib.header;
    require(header.size <= longestHeader && header.compression == DibCompression::None && header.isDecodable()
                && header.bitCount != 16,
            "Invalid File Format");
    dib.palette = readDibPalette(in, header, header.storedColors());
    dib.palette.resize(header.indexableColors());
    require(header.height - 1 <= in.remaining() / header.storedRowBytes(), "invalid data");
    dib.rows = in.take(in.remaining());
    return dib;
}

/// The bytes before the bitmap, in the records that hold one.
std::optional<int> bitmapOffsetIn(wmf::Function function)
{
    switch (function) {
    case wmf::Function::StretchDiBits:
        return 22;
    case wmf::Function::DibStretchBlt:
        return 20;
    case wmf::Function::DibBitBlt:
        return 16;
    default:
        return std::nullopt;
    }
}

std::vector<Dib> findDibs(const Phase& phase, ByteView metafile)
{
    ByteReader in(metafile);
    phase.trace("{}placeable windows metafile!\n", wmf::readHeaders(in) ? "" : "non-");
    std::vector<Dib> dibs;
    for (auto record = wmf::readRecord(in); record.function != wmf::Function::End; record = wmf::readRecord(in)) {
        phase.trace("size = {}; code = {}\n", wmf::recordHeaderWords + record.parameters.size() / 2,
                    int(record.function));
        if (const std::optional<int> offset = bitmapOffsetIn(record.function)) {
            record.parameters.skip(*offset);
            const DibHeader& header = dibs.emplace_back(readDib(record.parameters)).header;
            require(header.width == dibs.front().header.width && header.bitCount == dibs.front().header.bitCount,
                    "the bitmaps differ in width or depth");
        }
    }
    require(!dibs.empty(), "wmfsrcInit: no image (stretchDIB) record");
    return dibs;
}

ImageClass classFor(int bitCount, const SourceOptions& options)
{
    if (bitCount == 1 || options.blackAndWhite)
        return ImageClass::Bilevel;
    return options.grey ? ImageClass::Grey : bitCount == 24 ? ImageClass::Rgb : ImageClass::Palette;
}

/// Two colours that would come out the same become black and white.
Bytes levelsOf(const Dib& dib, int threshold)
{
    Bytes levels;
    std::ranges::transform(dib.palette, std::back_inserter(levels), luminance);
    if (levels.size() == 2 && (levels[0] <= threshold) == (levels[1] <= threshold))
        levels = {0, 255};
    return levels;
}

void writeDib(Importer& importer, const Dib& dib, ImageClass imageClass)
{
    const DibHeader& header = dib.header;
    const int threshold = importer.options().threshold;
    const Bytes levels = levelsOf(dib, threshold);
    Bytes stored(header.deliveredRowBytes()), samples(header.width), bits(packedRowBytes(header.width, 1));
    const auto converted = [&]() -> ByteView {
        if (imageClass == ImageClass::Rgb)
            return stored;
        if (header.bitCount == 24) {
            rgbToGrey(stored, samples);
        } else {
            unpackSamples(stored, header.bitCount, samples);
            if (imageClass != ImageClass::Palette)
                mapSamples(samples, levels);
        }
        if (imageClass != ImageClass::Bilevel)
            return samples;
        greyToBilevel(samples, header.bitCount == 1 ? std::clamp(threshold, 0, 254) : threshold, bits);
        return bits;
    };

    ByteReader in(dib.rows);
    DibRowDecoder decoder(header);
    for (int y = 0; y < header.height; ++y) {
        in.seek((header.topDown ? y : header.height - 1 - y) * header.storedRowBytes());
        decoder.readRow(in, stored);
        importer.writeRow(converted());
    }
}

} // namespace

void importRtfMetafile(Importer& importer, ByteReader& in)
{
    const Bytes metafile = readHexText(in);
    const std::vector<Dib> dibs = findDibs(importer.phase(), metafile);
    const Dib& first = dibs.front();
    Picture picture{.imageClass = classFor(first.header.bitCount, importer.options()),
                    .size = {first.header.width, 0},
                    .palette = first.palette};
    for (const Dib& dib : dibs)
        picture.size.height = narrow<int>(int64_t(picture.size.height) + dib.header.height);

    const bool isStack = dibs.size() > 1;
    if (isStack)
        importer.phase().trace("wmfSrcSDB processing:\nnumOfSDB found: {}\nSDBwidth:  {}\nSDBheight: {}\n", dibs.size(),
                               picture.size.width, picture.size.height);
    else if (first.header.bitCount > 1 && picture.imageClass == ImageClass::Bilevel)
        importer.phase().say("[Bit Map] converted to B/W");
    else if (picture.imageClass == ImageClass::Grey)
        importer.phase().say("[Bit Map] converted to GrayScale");

    importer.begin(picture, isStack ? 1 : 0);
    for (const Dib& dib : dibs)
        writeDib(importer, dib, picture.imageClass);
}

void importRtfBitmap(Importer& importer, ByteReader& in)
{
    const SourceOptions& options = importer.options();
    const auto [width, height] = options.size;
    const int depth = options.bitsPerPixel;
    importer.phase().step("rtfSrcInit() failed", [&] {
        require(depth > 0 && depth <= 8 && std::has_single_bit(unsigned(depth)), "the depth is not supported");
        importer.begin({depth == 1 ? ImageClass::Bilevel : ImageClass::Palette, options.size});
    });

    // A row has all of its pixels, even where the padding is given too short.
    Bytes stored(std::max(packedRowBytes(width, depth), int64_t(width * depth + options.padBitsPerRow) / 8));
    Bytes indices(width);
    for (int y = 0; y < height; ++y) {
        importer.phase().step("hstRead failed", [&] { readHexBytes(in, stored); });
        if (depth == 1)
            invert(stored);
        else
            unpackSamples(stored, depth, indices);
        importer.writeRow(depth == 1 ? stored : indices);
    }
}

} // namespace glancer::engine
