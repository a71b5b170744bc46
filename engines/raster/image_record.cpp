/*
 * Reads the first directory of a TIFF file into an ImageRecord and refuses what the importer
 * cannot handle. read() goes through the file header, which sets the byte order for everything
 * after it, then the directory, the tags and at last the colours. A Directory holds only the
 * entries and fetches their values from the input when asked, so it depends on the reader staying
 * alive. Each stage runs in a phase step, which says the detailed complaint and throws the name of
 * the stage instead.
 */
#include "engines/raster/image_record.h"

#include "engines/framework/interchange_header.h"

namespace glancer::engine {

namespace {

using namespace tiff;

/// Returns the position of the first directory.
uint32_t readFileHeader(const Trace& trace, ByteReader& in)
{
    // A header that stands at the end of the file is in nobody's way.
    skipInterchangeHeader(in, InterchangeKind::Raster);
    // The two letters are read as text, since numbers cannot be read until the order is known.
    const std::optional<ByteOrder> order = byteOrderOf(in.text(2));
    require(order.has_value(), "not a TIFF file");
    in.setOrder(*order);
    trace("byteOrder is: {}\n", order == ByteOrder::Little ? "LSBMSB" : "MSBLSB");
    require(in.u16() == version, "invalid version number");

    const uint32_t position = in.u32();
    // The directory begins with a count of two bytes, so in a file of 100 bytes 98 is the last
    // position that passes.
    const bool isInside = position <= in.size() - 2;
    if (!isInside)
        trace("invald IFD: {}\n", position);
    require(isInside, "the directory lies outside the file");
    in.seek(position);
    // The count is read even when the trace is off, which moves the input on. Directory is
    // therefore given the position and does not rely on where the input stands.
    trace("IFD = {}\nnTags = {}\n", position, in.u16());
    return position;
}

/// A directory, whose fields are read as they are asked for.
class Directory {
public:
    Directory(Phase& phase, ByteReader& in, uint32_t position)
        : m_in(in)
        , m_entries(phase.step("getImgRecord failed", [&] { return readDirectory(in, position); }))
    {
        // `before` starts at zero, so the first entry cannot be out of order. The exchange hands
        // back the previous tag while storing this one. Disorder is only reported, because find()
        // searches from the front and does not need sorted entries.
        for (Tag before{}; const Entry& entry : m_entries) {
            if (entry.tag < std::exchange(before, entry.tag))
                phase.say("Tags are NOT in order; attempt to continue");
            phase.trace("lowTag = {}\n", int(entry.tag));
        }
    }

    // The fallback is for a missing tag only; a stored zero is returned as it is.
    uint32_t number(Tag tag, uint32_t fallback) const
    {
        const StoredEntry* entry = find(tag);
        return entry ? entry->number(m_in) : fallback;
    }

    std::vector<uint32_t> numbers(Tag tag) const
    {
        const StoredEntry* entry = find(tag);
        return entry ? entry->numbers(m_in) : std::vector<uint32_t>();
    }

    /// A resolution that makes no sense counts as none.
    double dotsPerInch(Tag tag, double fallback) const
    {
        constexpr uint32_t unitCentimetre = 3;
        constexpr double centimetresPerInch = 2.54;
        const StoredEntry* entry = find(tag);
        const Rational dots = entry ? entry->rational(m_in) : Rational{};
        // A missing entry arrives here as an empty rational and takes the same way out. The test
        // also keeps the division below from having a zero denominator.
        if (dots.numerator == 0 || dots.denominator == 0)
            return fallback;
        // Dots per centimetre are scaled up: 100 become 254 per inch. Any unit but the centimetre,
        // or none at all, counts as the inch.
        return double(dots.numerator) / dots.denominator
               * (number(Tag::ResolutionUnit, unitInch) == unitCentimetre ? centimetresPerInch : 1);
    }

private:
    const StoredEntry* find(Tag tag) const
    {
        // When a tag occurs twice, the first entry is used.
        const auto entry = std::ranges::find(m_entries, tag, &Entry::tag);
        return entry == m_entries.end() ? nullptr : &*entry;
    }

    ByteReader& m_in;
    std::vector<StoredEntry> m_entries;
};

ImageRecord readTags(const Directory& tags)
{
    ImageRecord image;
    Picture& picture = image.picture;
    // A missing width or length becomes 0 and is refused below, together with one that is stored
    // as 0.
    picture.size = {narrow<int>(tags.number(Tag::ImageWidth, 0)), narrow<int>(tags.number(Tag::ImageLength, 0))};
    picture.xDpi = tags.dotsPerInch(Tag::XResolution, picture.xDpi);
    picture.yDpi = tags.dotsPerInch(Tag::YResolution, picture.yDpi);
    image.bitsPerSample = narrow<uint16_t>(tags.number(Tag::BitsPerSample, 1));
    image.samplesPerPixel = narrow<uint16_t>(tags.number(Tag::SamplesPerPixel, 1));
    image.photometric = Photometric(tags.number(Tag::Photometric, 0));
    image.compression = Compression(tags.number(Tag::Compression, 1));
    image.rowsPerStrip = tags.number(Tag::RowsPerStrip, 0);
    image.stripOffsets = tags.numbers(Tag::StripOffsets);
    image.stripByteCounts = tags.numbers(Tag::StripByteCounts);

    require(tags.number(Tag::FillOrder, 1) == 1, "the order of the bits is not supported");
    require(picture.size.width > 0 && picture.size.height > 0, "the picture is empty");
    // The byte counts may be absent, but when they are there the first must not be zero. read()
    // relies on this check when it traces the first offset. Later strips are not looked at here.
    require(!image.stripOffsets.empty() && image.stripOffsets.front() != 0
                && (image.stripByteCounts.empty() || image.stripByteCounts.front() != 0),
            "the picture has no data");
    return image;
}

ImageClass classOf(const ImageRecord& image, const Directory& tags)
{
    // Three samples make an RGB picture whatever the photometric value says.
    if (image.samplesPerPixel == 3) {
        require(tags.number(Tag::PlanarConfiguration, 1) == 1, "separate colour planes are not supported");
        return ImageClass::Rgb;
    }
    require(image.samplesPerPixel == 1, "the number of samples is not supported");
    // Asked before the palette, so a one-bit picture is bilevel even when it has a colour map.
    if (image.bitsPerSample == 1)
        return ImageClass::Bilevel;
    if (image.photometric == Photometric::Palette)
        return ImageClass::Palette;
    require(image.photometric <= Photometric::BlackIsZero, "the colour space is not supported");
    return ImageClass::Grey;
}

std::vector<Rgb> readColorMap(const Directory& tags, size_t count)
{
    const std::vector<uint32_t> values = tags.numbers(Tag::ColorMap);
    // The map holds all reds, then all greens, then all blues. With 768 values `stored` is 256,
    // and colour 5 is made of values 5, 261 and 517. Each has 16 bits, of which the upper 8 are
    // kept. A map longer than needed still works, because the step between the parts is its own
    // length and not `count`.
    const size_t stored = values.size() / 3;
    require(stored >= count, "the colour map is missing or short");
    std::vector<Rgb> palette;
    for (size_t i = 0; i < count; ++i)
        palette.push_back(
            {uint8_t(values[i] >> 8), uint8_t(values[stored + i] >> 8), uint8_t(values[2 * stored + i] >> 8)});
    return palette;
}

void decideColors(ImageRecord& image, const Directory& tags)
{
    constexpr int widestPicture = 1 << 20;
    constexpr uint32_t noPredictor = 1, horizontalPredictor = 2;
    const int bits = image.bitsPerSample;
    const bool indexed = image.photometric == Photometric::Palette;
    require(image.picture.size.width <= widestPicture, "Image too big to handle");
    // Sixteen bits are allowed only without a palette. As this comes before the colour map is
    // read, no more than 256 colours are ever asked for.
    require((bits >= 1 && bits <= 8) || (bits == 16 && !indexed), "the depth is not supported");
    image.picture.imageClass = classOf(image, tags);
    if (indexed)
        image.picture.palette = readColorMap(tags, size_t(1) << bits);

    // The tag matters for LZW alone; with another compression it is ignored, even if it is set.
    const uint32_t predictor =
        image.compression == Compression::Lzw ? tags.number(Tag::Predictor, noPredictor) : noPredictor;
    // Differences are accepted for samples of 8 bits only. At another depth `differenced` stays
    // false, and the check below then refuses the horizontal predictor.
    image.differenced = predictor == horizontalPredictor && bits == 8;
    require(image.differenced || predictor == noPredictor, "the predictor is not supported");
}

} // namespace

ImageRecord ImageRecord::read(Phase& phase, ByteReader& in)
{
    const uint32_t position = phase.step("initTiff failed", [&] { return readFileHeader(phase.trace, in); });
    // A directory that cannot be read passes through two steps: its own complaint and
    // \"getImgRecord failed\" are both said, and \"readTiffTags failed\" is what gets thrown.
    const Directory tags = phase.step("readTiffTags failed", [&] { return Directory(phase, in, position); });
    ImageRecord image = phase.step("readTiffTags failed", [&] { return readTags(tags); });
    // Missing byte counts are traced as -1, which no stored count can be.
    phase.trace("tiffHeader->stripOffsets: {}\ntiffHeader->stripByteCounts: {}\n", image.stripOffsets.front(),
                image.stripByteCounts.empty() ? -1 : int64_t(image.stripByteCounts.front()));
    phase.trace("tiffHeader->imageWidth: {}\ntiffHeader->imageLength: {}\n", image.picture.size.width,
                image.picture.size.height);
    phase.step("calcTiffInfo failed", [&] { decideColors(image, tags); });
    return image;
}

} // namespace glancer::engine
