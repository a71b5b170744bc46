/*
 * Imports the two kinds of picture that RTF holds as hexadecimal digits: a metafile with bitmaps
 * in it, and a bare bitmap. For a metafile, findDibs() walks the records and collects each bitmap
 * as a Dib, whose rows still lie in the decoded bytes. The bitmaps are then written one below the
 * other as a single picture, with writeDib() converting each row to the class chosen from the
 * first. A bare bitmap has no header, so its size, depth and padding come from the options. In
 * both cases begin() has to precede the first writeRow().
 */
#include "codec/dib.h"
#include "codec/hex.h"
#include "codec/wmf_reader.h"
#include "engines/raster/sources.h"

namespace glancer::engine {

namespace {

// The rows are a view into the metafile's bytes, which have to stay alive and in place as long as
// this does.
struct Dib {
    DibHeader header;
    std::vector<Rgb> palette; ///< as many colours as a pixel can index
    ByteView rows;
    int64_t address = 0; ///< in the metafile
};

Dib readDib(Phase& phase, ByteReader& in)
{
    constexpr uint32_t longestHeader = 64;
    Dib dib{phase.step("invalid data", [&] { return readDibHeader(in); })};
    const DibHeader& header = dib.header;
    require(header.size <= longestHeader && header.compression == DibCompression::None && header.isDecodable()
                && header.bitCount != 16,
            "Invalid File Format");
    dib.palette = phase.step("invalid data", [&] { return readDibPalette(in, header, header.storedColors()); });
    // Fills up a short palette and cuts a long one, so that the indices of a pixel match the
    // entries.
    dib.palette.resize(header.indexableColors());
    // The last row may go without its padding, but not without its pixels.
    const int64_t lastRowBytes = packedRowBytes(header.width, header.bitCount);
    // Dividing avoids a product that could overflow, and the first test keeps the difference from
    // being negative. With rows of 30 bytes stored as 32, three rows need 94 bytes: 64 / 32 allows
    // the two rows before the last, but with 93 bytes 63 / 32 allows only one.
    require(lastRowBytes <= in.remaining()
                && header.height - 1 <= (in.remaining() - lastRowBytes) / header.storedRowBytes(),
            "invalid data");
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

void skipHeaders(const Trace& trace, ByteReader& in)
{
    const bool isPlaceable = ByteReader(in.peek(4)).u32() == wmf::placeableKey;
    trace("{}placeable windows metafile!\n", isPlaceable ? "" : "non-");
    const bool isValid = guarded(false, [&] {
        // The type stands behind the placeable header if there is one. It is only peeked at,
        // because readHeaders() has to start from the beginning and leave the input at the first
        // record.
        ByteReader type(in.peek(wmf::placeableHeaderBytes + 2));
        type.skip(isPlaceable ? wmf::placeableHeaderBytes : 0);
        const bool isMemoryMetafile = wmf::FileType(type.u16()) == wmf::FileType::Memory;
        wmf::readHeaders(in);
        return isMemoryMetafile;
    });
    if (!isValid)
        trace("wmfsrcInit: invalid type\n");
    require(isValid, "not a memory metafile");
}

/// Nothing at the end, which a size below one marks as well as an End record does.
std::optional<wmf::Record> nextRecord(const Trace& trace, ByteReader& in)
{
    // Peeking lets the head be traced before readRecord() consumes the record. A head that breaks
    // off counts as size 0, and so ends the walk quietly instead of failing.
    ByteReader head(in.peek(2 * wmf::recordHeaderWords));
    const bool isWhole = head.size() == 2 * wmf::recordHeaderWords;
    const int32_t words = isWhole ? head.i32() : 0;
    const int function = isWhole ? head.u16() : 0;
    const bool isLast = words <= 0 || wmf::Function(function) == wmf::Function::End;
    trace("{}size = {}; code = {}\n", isLast ? "last: " : "", words, function);
    return isLast ? std::nullopt : std::optional(wmf::readRecord(in));
}

std::vector<Dib> findDibs(Phase& phase, ByteView metafile)
{
    ByteReader in(metafile);
    skipHeaders(phase.trace, in);
    std::vector<Dib> dibs;
    while (std::optional<wmf::Record> record = nextRecord(phase.trace, in)) {
        const std::optional<int> offset = bitmapOffsetIn(record->function);
        if (!offset)
            continue;
        record->parameters.skip(*offset);
        // The input already stands behind the record, so going back by what remains of it gives
        // the bitmap's start: 1000 less 900 is 100. This must come before readDib(), which uses up
        // the parameters.
        const int64_t address = in.position() - record->parameters.remaining();
        Dib& dib = dibs.emplace_back(readDib(phase, record->parameters));
        dib.address = address;
        // All bitmaps go into one picture, which has one width and one class. The first is
        // compared with itself and passes.
        require(dib.header.width == dibs.front().header.width && dib.header.bitCount == dibs.front().header.bitCount,
                "the bitmaps differ in width or depth");
    }
    require(!dibs.empty(), "wmfsrcInit: no image (stretchDIB) record");
    return dibs;
}

// Black and white wins over grey, and a one-bit bitmap stays bilevel even when grey is asked for.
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
    std::ranges::transform(dib.palette, std::back_inserter(levels), greyLevel);
    // With a threshold of 128, levels of 200 and 255 both lie above it and the picture would be
    // blank. They become 0 and 255, so index 0 turns black and index 1 white.
    if (levels.size() == 2 && (levels[0] <= threshold) == (levels[1] <= threshold))
        levels = {0, 255};
    return levels;
}

void announce(Phase& phase, const Dib& dib, ImageClass imageClass)
{
    phase.trace("address = {}\n", dib.address);
    if (dib.header.bitCount > 1 && imageClass == ImageClass::Bilevel)
        phase.say("[Bit Map] converted to B/W");
    else if (imageClass == ImageClass::Grey)
        phase.say("[Bit Map] converted to GrayScale");
}

void writeDib(Importer& importer, const Dib& dib, ImageClass imageClass)
{
    const DibHeader& header = dib.header;
    const int threshold = importer.options().threshold;
    const Bytes levels = levelsOf(dib, threshold);
    // The buffers are reused for each row, so the view that converted() returns holds only until
    // the next row is read.
    Bytes stored(header.deliveredRowBytes()), samples(header.width), bits(packedRowBytes(header.width, 1));
    const auto converted = [&]() -> ByteView {
        if (imageClass == ImageClass::Rgb)
            return stored;
        if (header.bitCount == 24) {
            rgbToGrey(stored, samples);
        } else {
            // Palette pictures keep the indices. For grey and bilevel ones mapSamples() replaces
            // each index by the level of its colour, so that the threshold below compares levels.
            unpackSamples(stored, header.bitCount, samples);
            if (imageClass != ImageClass::Palette)
                mapSamples(samples, levels);
        }
        if (imageClass != ImageClass::Bilevel)
            return samples;
        // One-bit levels may have been set to 0 and 255 by levelsOf(). Within 0 to 254 the
        // threshold always parts these two, whereas 255 or -1 would put both on one side.
        greyToBilevel(samples, header.bitCount == 1 ? std::clamp(threshold, 0, 254) : threshold, bits);
        return bits;
    };

    ByteReader in(dib.rows);
    DibRowDecoder decoder(header);
    for (int y = 0; y < header.height; ++y) {
        // Rows are written from the top. In a bottom-up bitmap of 10 rows, the first one written
        // is therefore the stored row 9.
        in.seek((header.topDown ? y : header.height - 1 - y) * header.storedRowBytes());
        decoder.readRow(in, stored);
        importer.writeRow(converted());
    }
}

} // namespace

void importRtfMetafile(Importer& importer, ByteReader& in)
{
    // Kept in a variable of its own because the rows of all the bitmaps point into it.
    const Bytes metafile = readHexText(in);
    const std::vector<Dib> dibs = findDibs(importer.phase(), metafile);
    const Dib& first = dibs.front();
    Picture picture{.imageClass = classFor(first.header.bitCount, importer.options()),
                    .size = {first.header.width, 0},
                    .palette = first.palette};
    // Added up in 64 bits and then narrowed, so that a sum too large for an int is caught instead
    // of wrapping round.
    for (const Dib& dib : dibs)
        picture.size.height = narrow<int>(int64_t(picture.size.height) + dib.header.height);

    const bool isStack = dibs.size() > 1;
    if (isStack)
        importer.phase().trace("wmfSrcSDB processing:\nnumOfSDB found: {}\nSDBwidth:  {}\nSDBheight: {}\n", dibs.size(),
                               picture.size.width, picture.size.height);
    else
        announce(importer.phase(), first, picture.imageClass);

    importer.begin(picture, isStack ? 1 : 0);
    for (const Dib& dib : dibs)
        writeDib(importer, dib, picture.imageClass);
}

// Padding is given in bits: 10 pixels of 4 bits with 16 bits of padding make rows of 7 bytes, of
// which 5 hold pixels.
void importRtfBitmap(Importer& importer, ByteReader& in)
{
    const SourceOptions& options = importer.options();
    const auto [width, height] = options.size;
    const int depth = options.bitsPerPixel;
    importer.phase().step("rtfSrcInit() failed", [&] {
        // Leaves the depths 1, 2, 4 and 8. The test for a positive depth comes first, as the cast
        // would turn a negative one into a large number.
        require(depth > 0 && depth <= 8 && std::has_single_bit(unsigned(depth)), "the depth is not supported");
        importer.begin({depth == 1 ? ImageClass::Bilevel : ImageClass::Palette, options.size});
    });

    // A row has all of its pixels, even where the padding is given too short.
    Bytes stored(std::max(packedRowBytes(width, depth), int64_t(width * depth + options.padBitsPerRow) / 8));
    Bytes indices(width);
    for (int y = 0; y < height; ++y) {
        importer.phase().step("hstRead failed", [&] { readHexBytes(in, stored); });
        // Flipped in place, which works because the buffer is filled anew for each row.
        if (depth == 1)
            invert(stored);
        else
            unpackSamples(stored, depth, indices);
        importer.writeRow(depth == 1 ? stored : indices);
    }
}

} // namespace glancer::engine
