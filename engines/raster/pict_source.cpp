/*
 * Reads PICT pictures, from a file or from hexadecimal text, and sends their bitmaps to the
 * Importer as one picture. The input is passed over twice: survey walks the opcodes, checks every
 * bitmap's rows and adds up the size, then writeBitmaps seeks back to each bitmap and writes its
 * rows. Bitmaps are stacked in the order they are found, and the first one decides class and
 * colours. If there are none, the PostScript gathered from comments is handed to
 * importPostScriptImage. Both passes share readRows and the one ByteReader, so each step must
 * leave it where the next one starts.
 */
#include "codec/hex.h"
#include "codec/packbits.h"
#include "engines/framework/pict_opcode_reader.h"
#include "engines/framework/sampled_image.h"
#include "engines/raster/sources.h"

namespace glancer::engine {

namespace {

constexpr int screenDpi = 72;
constexpr size_t mostColors = 256;

// What the second pass needs in order to read the rows again: their layout and the place where
// they start. A depth of 1 without colours is a plain bitmap.
struct Bitmap {
    PixelSize size;
    int rowBytes = 0;
    int depth = 1;
    std::vector<Rgb> colors; ///< only a pixel map has them
    int64_t rowsPosition = 0;
};

/// Entries count by their place, whatever value they give themselves.
std::vector<Rgb> readColorTable(ByteReader& in)
{
    in.skip(6); // seed, flags
    // The field holds the last index, so 255 means 256 colours. The sum is made in a wider type,
    // so 0xFFFF gives 65536 and is refused instead of wrapping to zero.
    const size_t count = in.u16() + 1;
    if (count > mostColors)
        throw FormatError(fmt::format("ERROR: too many colors ({})", count));
    std::vector<Rgb> colors(count);
    for (Rgb& color : colors) {
        in.skip(2); // value
        // Components have sixteen bits and keep their high byte. Braces evaluate from left to
        // right, which is what puts the three reads in the order red, green, blue.
        color = {uint8_t(in.u16() >> 8), uint8_t(in.u16() >> 8), uint8_t(in.u16() >> 8)};
    }
    return colors;
}

int readPixelMapDepth(ByteReader& in)
{
    in.skip(2); // version
    const int packType = in.u16();
    in.skip(12); // packed size, resolution
    const int pixelType = in.u16();
    const int depth = in.u16();
    const int components = in.u16();
    in.skip(14); // size of a component, of a plane; handles
    // This leaves the depths 1, 2, 4 and 8; zero fails as well, since it has no single bit set.
    require(packType == 0 && pixelType == 0 && components == 1 && depth <= 8 && std::has_single_bit(unsigned(depth)),
            "ERROR: unsupported");
    return depth;
}

Bitmap readBitmapHeader(Phase& phase, ByteReader& in)
{
    constexpr int pixelMapFlag = 0x8000;
    // The top bit marks a pixel map and the rest is the row length: 0x8048 is a pixel map with
    // rows of 72 bytes.
    const int rowField = in.u16();
    const int top = in.i16(), left = in.i16(), bottom = in.i16(), right = in.i16();
    if (right < left || bottom < top)
        phase.trace("lr and ul are reversed!\n");
    // Reversed corners are only traced. The absolute differences still give a usable size.
    Bitmap bitmap{.size = {std::abs(right - left), std::abs(bottom - top)}, .rowBytes = rowField & ~pixelMapFlag};
    if (rowField & pixelMapFlag) {
        // The depth fields and the colour table follow each other in the input, so the two reads
        // can't change places.
        bitmap.depth = readPixelMapDepth(in);
        bitmap.colors = phase.step("pctColorTable() failed", [&] { return readColorTable(in); });
    }
    // Only the width has to be positive. A height of zero is let through and simply yields no
    // rows.
    require(bitmap.size.width > 0, "a bitmap is empty");
    in.skip(18); // source and destination rectangles, transfer mode
    bitmap.rowsPosition = in.position();
    return bitmap;
}

/// How much of the row it fills; nothing when the packets are damaged.
std::optional<size_t> unpackRow(const Trace& trace, ByteReader& in, int count, std::span<uint8_t> row)
{
    const int64_t start = in.position();
    // Taking the whole count moves the input to the next row, however many of these bytes the
    // packets turn out to use.
    const ByteView packed = in.take(count);
    ByteReader packets(packed);
    UnpackResult result = unpackBits(packets, row);
    // Some programs end a row with a lone zero, which repeats the byte before.
    if (result.cutShort && packets.atEnd() && packed.back() == 0 && result.produced > 0) {
        // The check that something was produced is what makes the index before it valid.
        row[result.produced] = row[result.produced - 1];
        return result.produced + 1;
    }
    // In PackBits the flag 0x80 is a packet without effect, so bytes left over after the row are
    // accepted if they are all 0x80. Anything else left over counts as damage.
    const auto doesNothing = [](uint8_t flag) { return flag == 0x80; };
    if (!result.cutShort && !result.overran && std::ranges::all_of(packed.subspan(packets.position()), doesNothing))
        return result.produced;
    trace("ERROR: unpacking failed; (index= {}) (byteCount= {}) (strtaddress= {:#x})(curraddress= {:#x})\n",
          result.produced, count, start, start + packets.position());
    return std::nullopt;
}

/// Narrow rows are never packed, and wide ones have a word for their count.
void readRows(const Trace& trace, ByteReader& in, const Bitmap& bitmap,
              const std::function<void(std::span<uint8_t>)>& take)
{
    constexpr int narrowestPacked = 8;
    constexpr int widestWithByteCount = 250;
    // One buffer serves all the rows, and take may change it, as placeBits does when it inverts.
    // Whatever a row doesn't fill still holds bytes of the row before.
    Bytes row(bitmap.rowBytes);
    // Seeking here is what lets the same bitmap be read in both passes.
    in.seek(bitmap.rowsPosition);
    for (int y = 0; y < bitmap.size.height; ++y) {
        std::optional<size_t> filled = row.size();
        // The row length, not the opcode, decides about packing. Rows of 7 bytes are stored
        // plainly, those of 8 to 250 are packed behind a byte count, and those from 251 behind a
        // word.
        if (bitmap.rowBytes < narrowestPacked)
            in.read(row);
        else
            filled = unpackRow(trace, in, bitmap.rowBytes > widestWithByteCount ? in.u16() : in.u8(), row);
        if (!filled)
            trace("pctGetPackedData() failed: (numOfSLines = {})\n", y);
        require(filled.has_value(), "a packed row is damaged");
        // A row may stop short of rowBytes, but not of its pixels: 100 pixels of one bit need 13
        // bytes, even when rowBytes is 14. This keeps stale bytes of the buffer out of the
        // picture.
        require(int64_t(*filled) >= packedRowBytes(bitmap.size.width, bitmap.depth), "ERROR: insufficient packed data");
        take(row);
    }
}

/// Walks the picture once to find its bitmaps, so that its height is known, and then writes them.
class PictSource {
public:
    /// The input stands at the picture's size field.
    PictSource(Importer& importer, ByteReader& in)
        : m_importer(importer)
        , m_phase(importer.phase())
        , m_in(in)
        , m_opcodes(m_phase.step("pctSrcInit() failed", [&] { return pict::OpcodeReader(in); }))
    {
    }

    void import()
    {
        const auto [top, left, bottom, right] = m_opcodes.frame();
        m_phase.trace("PICT version {} file:\nframe: ({}, {}) ({}, {})\n", m_opcodes.version(), top, left, bottom,
                      right);
        // Everything must be surveyed before the first row is written, because Importer::begin
        // wants the final height.
        survey();
        if (!m_bitmaps.empty())
            return writeBitmaps();
        require(!m_postScript.empty(), "the picture holds no bitmap");
        importPostScriptImage(m_importer, m_postScript);
    }

private:
    uint16_t readOpcode()
    {
        const uint16_t opcode = m_opcodes.next();
        // An opcode takes as many bytes as the version number, one or two. Going back by that many
        // gives the position where it began, and twice as many is its count of hexadecimal digits.
        if (const int bytes = m_opcodes.version(); m_phase.trace) {
            m_phase.trace("[{:#x}] opCode = {} (0x{:0{}x})\n", m_in.position() - bytes, pict::nameOf(opcode), opcode,
                          2 * bytes);
        }
        return opcode;
    }

    void survey()
    {
        for (;;) {
            // Each branch has to consume the opcode's data to its end, or the next opcode would be
            // read from the middle of it. Only the end of the picture, or a failure, leaves the
            // loop.
            switch (const uint16_t opcode = m_phase.step("pctGetOpCode() failed", [&] { return readOpcode(); })) {
            case pict::EndOfPicture:
                return;
            case pict::BitsRect:
            case pict::PackBitsRect:
            case pict::BitsRgn:
            case pict::PackBitsRgn:
                m_phase.step("pctBitMap() failed", [&] { noteBitmap(opcode); });
                break;
            case pict::LongComment:
                noteComment();
                break;
            default:
                m_phase.step("pctSkipData() failed", [&] { pict::skipData(m_in, opcode); });
            }
        }
    }

    void noteBitmap(uint16_t opcode)
    {
        // The two Rgn opcodes reach this point only to be refused. Skipping them would silently
        // lose part of the picture.
        require(opcode == pict::BitsRect || opcode == pict::PackBitsRect, "a masked bitmap is not supported");
        const Bitmap& bitmap = m_bitmaps.emplace_back(readBitmapHeader(m_phase, m_in));
        // All bitmaps share one picture, and so one image class and one sample depth.
        require(bitmap.depth == m_bitmaps.front().depth, "ERROR: unsupported");
        // The rows are dropped here, but reading them finds damage before any output is begun and
        // brings the input to the next opcode.
        readRows(m_phase.trace, m_in, bitmap, [](ByteView) {});
        // Widths take the maximum and heights add up: 600 by 100 and 400 by 50 make 600 by 150. A
        // total height above 65535 does not fit and fails.
        m_size = {std::max(m_size.width, bitmap.size.width), narrow<uint16_t>(m_size.height + bitmap.size.height)};
        m_phase.call().reportProgress(-1);
    }

    /// Once a program has begun, every later comment continues it.
    void noteComment()
    {
        m_in.skip(2); // kind
        const std::string_view text = asText(m_in.take(m_in.u16()));
        if (!m_postScript.empty() || text.starts_with(postScriptSignature))
            m_postScript += text;
    }

    /// The first bitmap's colours serve for all. Beside a narrower one the picture is white, if it has white.
    void writeBitmaps()
    {
        const Bitmap& first = m_bitmaps.front();
        Picture picture{first.depth == 1 ? ImageClass::Bilevel : ImageClass::Palette, m_size, screenDpi, screenDpi,
                        first.colors};
        // Indices beyond the table show as white, and a table of fewer than 256 colours is sure to
        // contain white for the margin.
        picture.palette.resize(mostColors, white);
        m_importer.begin(picture);

        // When 256 colours include no white, the search ends at 256, which the cast turns into
        // index 0.
        const auto whiteIndex = uint8_t(std::ranges::find(picture.palette, white) - picture.palette.begin());
        for (const Bitmap& bitmap : m_bitmaps) {
            // A fresh row for each bitmap, so that the margin beside a narrow one doesn't keep
            // pixels of a wider one above it.
            Bytes row(picture.rowBytes(), first.depth == 1 ? 0 : whiteIndex);
            readRows(m_phase.trace, m_in, bitmap, [&](std::span<uint8_t> stored) {
                if (first.depth == 1)
                    placeBits(stored, bitmap.size.width, row);
                else
                    placeIndices(stored, std::span(row).first(bitmap.size.width));
                m_importer.writeRow(row);
            });
        }
    }

    void placeBits(std::span<uint8_t> stored, int width, std::span<uint8_t> row) const
    {
        const std::vector<Rgb>& colors = m_bitmaps.front().colors;
        // Leaves out the bytes that only pad the stored row: 13 pixels keep 2 bytes.
        stored = stored.first(packedRowBytes(width, 1));
        // In the output a 0 bit is white. If the map's first colour is something else, its bits
        // mean the opposite and are turned round.
        if (!colors.empty() && colors.front() != white)
            invert(stored);
        // Clears the bits after the last pixel, which would otherwise be black dots in the margin.
        // For a width of 13 the shift is 3 and the top five bits stay; for 16 it is 0 and the byte
        // is kept whole.
        if (width < m_size.width)
            stored.back() &= 0xFF << (-width & 7);
        std::ranges::copy(stored, row.begin());
    }

    void placeIndices(ByteView stored, std::span<uint8_t> row) const
    {
        const Bitmap& first = m_bitmaps.front();
        unpackSamples(stored, first.depth, row);
        // Without this, an eight-bit index past the table would fall on the white that
        // writeBitmaps appends; it takes the first colour instead.
        if (first.depth == 8 && first.colors.size() < mostColors)
            std::ranges::replace_if(
                row, [&](uint8_t index) { return index >= first.colors.size(); }, 0);
    }

    // The order of declaration matters: m_opcodes is built inside a step of m_phase, so m_phase
    // has to be initialised before it.
    Importer& m_importer;
    Phase& m_phase;
    ByteReader& m_in;
    pict::OpcodeReader m_opcodes;
    std::vector<Bitmap> m_bitmaps;
    PixelSize m_size;
    std::string m_postScript;
};

} // namespace

void importPict(Importer& importer, ByteReader& in)
{
    require(in.remaining() >= pict::fileHeaderBytes, "ERROR: pict header");
    in.skip(pict::fileHeaderBytes);
    PictSource(importer, in).import();
}

void importRtfPict(Importer& importer, ByteReader& in)
{
    // The text has no file header in front, so the decoded bytes start directly at the size field
    // that PictSource expects.
    const Bytes picture = readHexText(in);
    ByteReader decoded(picture);
    PictSource(importer, decoded).import();
}

} // namespace glancer::engine
