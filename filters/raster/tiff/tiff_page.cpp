/*
 * Turns one TIFF directory into a TiffPage that says how the image is laid out, how it is coded
 * and where its strips lie. The entries are first collected in a Fields record, whose defaults
 * stand in for absent tags; then the combination is checked, and only after that are the layout,
 * colours and strips derived from it. That order matters, because the later steps rely on the
 * depths and colour spaces the check lets through. Input that cannot be handled is refused by an
 * exception or a failed require.
 */
#include "filters/raster/tiff/tiff_page.h"

#include "filters/raster/common/pixels.h"

namespace glancer {

namespace {

using namespace tiff;

constexpr uint32_t lowBitFirst = 2;
constexpr uint32_t interleavedSamples = 1, separatePlanes = 2;
constexpr uint32_t twoDimensionalOption = 1;
enum class Predictor { None = 1, Horizontal };

// The optional members keep an absent tag apart from a zero: T4Options counts by its mere presence
// when a fax is recognised, and a missing photometric is filled in for fax data only.
struct Fields {
    uint32_t width = 0, height = 0, rowsPerStrip = 0;
    uint32_t bitsPerSample = 1;
    std::optional<uint32_t> samplesPerPixel;
    Compression compression = Compression::None;
    std::optional<Photometric> photometric;
    Predictor predictor = Predictor::None;
    uint32_t fillOrder = 1;
    uint32_t planarConfiguration = interleavedSamples;
    uint32_t resolutionUnit = unitInch;
    double xResolution = 0, yResolution = 0;
    std::optional<uint32_t> t4Options;
    std::optional<StoredEntry> stripOffsets, stripByteCounts, colorMap;

    // Relies on the fax codings being numbered consecutively, 2 to 4.
    bool isFax() const { return compression >= Compression::ModifiedHuffman && compression <= Compression::Group4; }
};

// Passes the entry through, so that a check can be chained with the reading of the value.
const StoredEntry& typed(const StoredEntry& entry, Type type)
{
    require(entry.type == type, "a field has the wrong type");
    return entry;
}

uint32_t readBitsPerSample(ByteReader& in, const StoredEntry& entry)
{
    // Checking the count first also guarantees that bits[0] exists. Sizes of 8, 8, 8 yield 8,
    // while 5, 6, 5 are refused.
    require(entry.count == 1 || entry.count == 3, "the number of samples is not supported");
    const std::vector<uint32_t> bits = typed(entry, Type::Short).numbers(in);
    require(std::ranges::count(bits, bits[0]) == entry.count, "the samples differ in size");
    return bits[0];
}

double readResolution(ByteReader& in, const StoredEntry& entry)
{
    const Rational resolution = entry.rational(in);
    // A zero numerator is let through; read then falls back on the default resolution.
    require(resolution.denominator != 0, "the resolution makes no sense");
    return double(resolution.numerator) / resolution.denominator;
}

/// One fax program calls its Group 3 data Modified Huffman.
bool isMislabelledGroup3(ByteReader& in, const Fields& fields, const StoredEntry& software)
{
    using namespace std::literals;
    // Needs the compression and T4Options to have been read already, which holds when the
    // directory is sorted by tag, as Software has the higher number. The bound on the position
    // keeps the seek within the file.
    if (!fields.t4Options || fields.compression != Compression::ModifiedHuffman || software.value > in.size())
        return false;
    in.seek(software.value);
    // The literal's suffix counts the NUL, so the text must end right after the name.
    return in.skipIf("QLIIFAX\0"sv);
}

// Stores values as they come, even unknown compression or photometric numbers; checkSupported
// turns those down once the whole directory is known. Orientation and T6Options are checked for
// their type and otherwise ignored.
void readField(ByteReader& in, const StoredEntry& entry, Fields& fields)
{
    // A lambda, so the type is checked only for the tags that call it.
    const auto shortValue = [&] { return typed(entry, Type::Short).number(in); };
    // clang-format off
    switch (entry.tag) {
    case Tag::ImageWidth:      fields.width = entry.number(in); break;
    case Tag::ImageLength:     fields.height = entry.number(in); break;
    case Tag::BitsPerSample:   fields.bitsPerSample = readBitsPerSample(in, entry); break;
    case Tag::Compression:     fields.compression = Compression(shortValue()); break;
    case Tag::Photometric:     fields.photometric = Photometric(shortValue()); break;
    case Tag::FillOrder:       fields.fillOrder = shortValue(); break;
    case Tag::StripOffsets:    fields.stripOffsets = entry; break;
    case Tag::Orientation:     typed(entry, Type::Short); break;
    case Tag::SamplesPerPixel: fields.samplesPerPixel = shortValue(); break;
    case Tag::RowsPerStrip:    fields.rowsPerStrip = entry.number(in); break;
    case Tag::StripByteCounts: fields.stripByteCounts = entry; break;
    case Tag::XResolution:     fields.xResolution = readResolution(in, entry); break;
    case Tag::YResolution:     fields.yResolution = readResolution(in, entry); break;
    case Tag::T4Options:       fields.t4Options = typed(entry, Type::Long).number(in); break;
    case Tag::T6Options:       typed(entry, Type::Long); break;
    case Tag::ResolutionUnit:  fields.resolutionUnit = shortValue(); break;
    case Tag::Predictor:       fields.predictor = Predictor(entry.number(in)); break;
    case Tag::ColorMap:        fields.colorMap = typed(entry, Type::Short); break;
    case Tag::PlanarConfiguration: fields.planarConfiguration = shortValue(); break;
    // clang-format on
    case Tag::Software:
        if (isMislabelledGroup3(in, fields, entry))
            fields.compression = Compression::Group3;
        break;
    case Tag::TileWidth:
        throw FormatError("tiles are not supported");
    default:
        break;
    }
}

void checkSupported(const Fields& fields)
{
    const uint32_t bits = fields.bitsPerSample;
    const bool rgb = fields.photometric == Photometric::Rgb;
    const uint32_t samples = rgb ? 3 : 1;
    // The presence test is needed: an empty optional compares less than any value and would pass
    // the second test.
    require(fields.photometric && fields.photometric <= Photometric::Palette, "the colour space is not supported");
    require(bits == 8 || (!rgb && (bits == 1 || bits == 4)), "the depth is not supported");
    // An absent sample count is taken to be the one the colour space implies. A fourth sample
    // beside RGB is refused.
    require(fields.samplesPerPixel.value_or(samples) == samples, "the number of samples is not supported");
    // A single plane of one sample a pixel is laid out as interleaved samples are.
    require(fields.planarConfiguration == interleavedSamples
                || (fields.planarConfiguration == separatePlanes && samples == 1),
            "separate colour planes are not supported");

    const Compression compression = fields.compression;
    require(compression == Compression::None || compression == Compression::Lzw || compression == Compression::PackBits
                || (fields.isFax() && bits == 1),
            "the compression is not supported");
    // A file relabelled as Group 3 while its fields were read is held to this rule too.
    require(compression != Compression::Group3 || !(fields.t4Options.value_or(0) & twoDimensionalOption),
            "two-dimensional Group 3 coding is not supported");
    // The predictor is looked at for LZW alone, which matches the way differenced is set in read.
    require(compression != Compression::Lzw || fields.predictor == Predictor::None
                || (fields.predictor == Predictor::Horizontal && bits == 8),
            "the predictor is not supported");
}

std::vector<Rgb> readColors(ByteReader& in, const Fields& fields)
{
    constexpr uint32_t largestColorMap = 3 * 768;
    std::vector<Rgb> palette(1 << fields.bitsPerSample);
    if (fields.colorMap) {
        require(fields.colorMap->count <= largestColorMap, "the colour map is too large");
        const std::vector<uint32_t> values = fields.colorMap->numbers(in);
        // The map stores all reds, then all greens, then all blues. With 48 values the stride is
        // 16, so colour 1 comes from values 1, 17 and 33. Just the high byte of each 16-bit value
        // is kept.
        const size_t count = values.size() / 3;
        // The shorter of map and palette sets the limit: surplus map entries are skipped, and
        // palette entries beyond the map keep their initial value.
        for (size_t i = 0; i < std::min(count, palette.size()); ++i)
            palette[i] = {uint8_t(values[i] >> 8), uint8_t(values[count + i] >> 8),
                          uint8_t(values[2 * count + i] >> 8)};
    } else if (fields.photometric != Photometric::Palette) {
        // The ramp runs from black to white and is turned round where zero means white; with 4
        // bits, index 1 then becomes 238 instead of 17.
        palette = greyRamp(int(palette.size()));
        if (fields.photometric == Photometric::WhiteIsZero)
            std::ranges::reverse(palette);
    }
    return palette;
}

RasterLayout readLayout(ByteReader& in, const Fields& fields)
{
    // Three samples of 8 bits, the one RGB depth that checkSupported admits, hence 24 bits and no
    // palette.
    if (fields.photometric == Photometric::Rgb)
        return {.width = fields.width, .height = fields.height, .bitsPerPixel = 24, .colorModel = ColorModel::Rgb};
    return {.width = fields.width,
            .height = fields.height,
            .bitsPerPixel = int(fields.bitsPerSample),
            .colorModel = fields.photometric == Photometric::Palette ? ColorModel::Indexed
                          : fields.bitsPerSample == 1                ? ColorModel::Bilevel
                                                                     : ColorModel::Grey,
            .palette = readColors(in, fields)};
}

std::vector<TiffPage::Strip> readStrips(ByteReader& in, const Fields& fields)
{
    require(fields.stripOffsets && fields.stripOffsets->count > 0, "the image has no data");
    std::vector<uint32_t> offsets = fields.stripOffsets->numbers(in);
    std::vector<uint32_t> counts =
        fields.stripByteCounts ? fields.stripByteCounts->numbers(in) : std::vector<uint32_t>();
    // Counts that do not match the offsets in number, or a single count of zero, cannot be used.
    // The first offset is then kept alone and, with the counts cleared, its strip runs to the end
    // of the file.
    if (fields.stripByteCounts && (counts.size() != offsets.size() || (counts.size() == 1 && counts[0] == 0))) {
        offsets.resize(1);
        counts.clear();
    }

    std::vector<TiffPage::Strip> strips;
    // Each strip holds a row at the least.
    for (size_t i = 0; i < std::min<size_t>(offsets.size(), fields.height); ++i) {
        // An offset beyond the file becomes an empty strip at its end.
        const int64_t begin = std::min<int64_t>(offsets[i], in.size());
        // Without counts a strip ends where the next one begins, and the last at the end of the
        // file. The sum is made in 64 bits and cannot wrap.
        const int64_t end = !counts.empty() ? begin + counts[i] : i + 1 < offsets.size() ? offsets[i + 1] : in.size();
        // In a file of 1000 bytes, a strip at 900 with a count of 200 becomes 900 to 1000. An end
        // that lies before the beginning gives an empty strip.
        strips.push_back({begin, std::clamp(end, begin, in.size())});
    }
    return strips;
}

} // namespace

TiffPage TiffPage::read(ByteReader& in, int64_t directoryPosition)
{
    Fields fields;
    for (const StoredEntry& entry : readDirectory(in, directoryPosition))
        readField(in, entry, fields);
    // Done after the loop, when both tags have had their chance to appear, and before the check,
    // which refuses a missing photometric.
    if (fields.isFax() && !fields.photometric)
        fields.photometric = Photometric::WhiteIsZero;
    checkSupported(fields);

    constexpr double defaultDpi = 300;
    // Both directions must be known; otherwise the default replaces the two together.
    const bool hasResolution = fields.xResolution > 0 && fields.yResolution > 0;
    // Two pixels per centimetre become 5.08 dpi.
    const double unitsPerInch = fields.resolutionUnit == unitInch ? 1 : 2.54;
    TiffPage page{.layout = readLayout(in, fields),
                  .xDpi = hasResolution ? fields.xResolution * unitsPerInch : defaultDpi,
                  .yDpi = hasResolution ? fields.yResolution * unitsPerInch : defaultDpi,
                  .compression = fields.compression,
                  .reversedBits = fields.fillOrder == lowBitFirst,
                  .differenced = fields.compression == Compression::Lzw && fields.predictor == Predictor::Horizontal,
                  .strips = readStrips(in, fields),
                  .rowsPerStrip = fields.rowsPerStrip};
    // Strips that cannot cover the height, also when RowsPerStrip is absent and thus 0, are given
    // the full height. If 40 rows in strips of 4 were reduced to one strip by readStrips, 4 * 1 <
    // 40 makes that strip hold all 40. The product is 64-bit because huge stated values would
    // overflow 32.
    if (uint64_t(fields.rowsPerStrip) * page.strips.size() < fields.height)
        page.rowsPerStrip = fields.height;
    return page;
}

} // namespace glancer
