/*
 * Decodes WPG2 bitmaps: where a bitmap goes, how its pixels are laid out, and its rows one at a
 * time. A decoder reads its head on construction, and readRow must then be called in row order on
 * the same input, because a row may repeat or differ from the one before it and one code may cover
 * rows still to come. A row that is not a repeat is gathered as stored, converted, and, if coded
 * as a difference, combined with the previous converted row.
 */
#include "filters/vector/wpg2/bitmap.h"

#include "filters/vector/reading/vector_reader.h"
#include "filters/vector/reading/wpg_file.h"

namespace glancer::wpg2 {

struct PixelFormat {
    /// A component's place in the little-endian pixel.
    struct Field {
        int shift, bits;
    };

    int code;
    int storedBits;
    int deliveredBits;
    bool grey = false;
    /// One for each byte of a delivered pixel, unless the pixels are delivered as they are stored.
    std::array<Field, 3> fields{};
};

namespace {

constexpr PixelFormat pixelFormats[] = {
    {1, 1, 1},
    {3, 4, 4},
    {4, 8, 8},
    {5, 16, 8, true, {{{8, 8}}}},
    {6, 16, 24, false, {{{11, 5}, {5, 6}, {0, 5}}}},
    {7, 16, 24, false, {{{0, 4}, {4, 4}, {8, 4}}}},
    {8, 24, 24},
    {9, 32, 24, false, {{{0, 8}, {8, 8}, {16, 8}}}},
    {10, 48, 24, false, {{{8, 8}, {24, 8}, {40, 8}}}},
    {11, 64, 24, false, {{{8, 8}, {24, 8}, {40, 8}}}},
    {12, 8, 8, true},
};

/// Any other code counts pixels: literal ones below `Run`, and from there on the repeats of one.
enum RunCode : uint8_t {
    PixelSize = 0x7D,
    DifferenceRow = 0x7E,
    Zeros = 0x7F,
    Run = 0x80,
    LongerRun = 0xFD,
    RepeatRow = 0xFE,
    Ones = 0xFF,
};

/// A short field's bits are repeated, so that its largest value becomes 255.
uint8_t widened(uint64_t pixel, PixelFormat::Field field)
{
    // A five-bit 31 is shifted to 248 and gains 7 from its own top bits, making 255. Eight bits
    // pass unchanged.
    const unsigned value = unsigned(pixel >> field.shift & ((1u << field.bits) - 1)) << (8 - field.bits);
    return uint8_t(value | value >> field.bits);
}

} // namespace

BitmapFrame readBitmapFrame(RecordData& in, const Placement& placement)
{
    constexpr int resolutionBytes = 4;
    // The two corners stand just before the last four bytes, so they are found from the record's
    // end.
    in.seek(in.size() - resolutionBytes - (in.doublePrecision ? 16 : 8));
    const Point first = in.point();
    const Point second = in.point();
    const Point a = placement.mapRounding(first);
    const Point b = placement.mapRounding(second);
    // The placement swapped only the two y values. Corners (0, 0) and (100, 50) that map to (0,
    // 50) and (100, 0) keep their bounds and have the rows run bottom up instead.
    const bool flippedInPlace = a == Point{first.x, second.y} && b == Point{second.x, first.y};
    if (placement.matrix && (flippedInPlace || (a.x < b.x && b.y < a.y)))
        return {{a.x, b.y, b.x, a.y}, RowOrder::BottomUp};
    return {{a.x, a.y, b.x, b.y}};
}

// The initialisers read the input, so they rely on the members being declared in the order of the
// head: size, format, compression.
BitmapDecoder::BitmapDecoder(ByteReader& in)
    : m_size(readPoint(in))
    , m_format(std::ranges::find(pixelFormats, in.u8(), &PixelFormat::code))
    , m_compressed(in.u8() != 0)
{
    require(m_format != std::end(pixelFormats), "the bitmap's pixel format is not supported");
}

RasterLayout BitmapDecoder::layout(std::span<const Rgb> palette) const
{
    RasterLayout result =
        bitmapLayout(m_size.x, m_size.y, m_format->deliveredBits, m_format->grey ? greyTable : palette);
    if (m_format->grey)
        result.colorModel = ColorModel::Grey;
    wpg::makeBlackAndWhite(result, black);
    return result;
}

void BitmapDecoder::readRow(ByteReader& in, std::span<uint8_t> row)
{
    m_stored.resize(packedRowBytes(m_size.x, m_format->storedBits));
    m_previous.resize(row.size());

    Coding coding = Coding::Plain;
    if (m_compressed)
        coding = decodeRuns(in);
    else
        in.read(m_stored);

    if (coding == Coding::Repeat) {
        std::ranges::copy(m_previous, row.begin());
        return;
    }
    convert(row);
    // Differences apply to converted bytes, not to stored ones.
    if (coding == Coding::Difference)
        std::ranges::transform(row, m_previous, row.begin(), std::bit_xor());
    std::ranges::copy(row, m_previous.begin());
}

BitmapDecoder::Coding BitmapDecoder::decodeRuns(ByteReader& in)
{
    if (m_repeats > 0) {
        --m_repeats;
        return Coding::Repeat;
    }

    std::span<uint8_t> rest = m_stored;
    const auto append = [&](ByteView bytes, int times) {
        // Cuts a run off at the row's end; what is left over does not carry into the next row.
        for (; times > 0 && !bytes.empty() && !rest.empty(); --times) {
            const size_t count = std::min(bytes.size(), rest.size());
            std::copy_n(bytes.begin(), count, rest.begin());
            rest = rest.subspan(count);
        }
    };

    Coding coding = Coding::Plain;
    std::array<uint8_t, UINT8_MAX> pixelStore{};
    while (!rest.empty()) {
        // Formed anew for each code, as PixelSize changes its length. The bytes outlive the code,
        // so LongerRun can repeat the last run's pixel.
        const std::span pixel = std::span(pixelStore).first(m_runPixelBytes);
        switch (const uint8_t code = in.u8()) {
        case PixelSize:
            m_runPixelBytes = in.u8();
            break;
        case DifferenceRow:
            coding = Coding::Difference;
            break;
        case Zeros:
        case Ones:
            append(std::array{uint8_t(code == Ones ? 0xFF : 0)}, (in.u8() + 1) * m_runPixelBytes);
            break;
        case LongerRun:
            append(pixel, in.u8() + 1);
            break;
        case RepeatRow:
            // Counts the rows after this one: 3 gives four equal rows. Anything decoded for this
            // row so far is dropped.
            m_repeats = in.u8();
            return Coding::Repeat;
        default:
            if (code >= Run) {
                in.read(pixel);
                append(pixel, code - Run + 1);
            } else {
                append(in.take((code + 1) * m_runPixelBytes), 1);
            }
        }
    }
    return coding;
}

void BitmapDecoder::convert(std::span<uint8_t> row) const
{
    if (m_format->storedBits == m_format->deliveredBits) {
        std::ranges::copy(m_stored, row.begin());
        return;
    }
    const auto fields = std::span(m_format->fields).first(m_format->deliveredBits / 8);
    auto stored = m_stored.begin();
    // The loop is bounded by the row alone, so the row must hold no more pixels than m_stored.
    for (auto out = row.begin(); out != row.end();) {
        uint64_t pixel = 0;
        for (int shift = 0; shift < m_format->storedBits; shift += 8)
            pixel |= uint64_t(*stored++) << shift;
        for (const PixelFormat::Field field : fields)
            *out++ = widened(pixel, field);
    }
}

} // namespace glancer::wpg2
