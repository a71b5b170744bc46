/*
 * Turns the metafile records that draw nothing into the line, fill and text attributes of a
 * Drawing, which later shapes then use. play sorts the records: a creation record is only stored,
 * and select later parses it and hands it to the method for pens, brushes, patterns or fonts.
 * Lengths are scaled by the window as it stands at that moment, so the order of window and
 * selection records matters. save and restore copy the Drawing's attributes together with the
 * members that are kept outside it.
 */
#include "filters/vector/wmf/device_context.h"

#include "codec/dib.h"
#include "filters/vector/reading/vector_reader.h"
#include "filters/vector/wmf/poly_fill_mode.h"

#include <variant>

namespace glancer::wmf {

// The Drawing outlives the context: the reader builds a new context over the same Drawing at every
// rewind, so the starting attributes have to be written again here. The visible edge agrees with
// m_hasPen, which starts out true.
DeviceContext::DeviceContext(Drawing& drawing)
    : m_drawing(drawing)
{
    constexpr int defaultTextHeight = 240;
    drawing.setPen(LineStyle::Solid, 1, black);
    drawing.fill->edgeVisible = true;
    drawing.fill->style = FillStyle::Solid;
    drawing.fill->rule = fillRuleOf(PolyFillMode::Alternate);
    drawing.text->height = defaultTextHeight;
    drawing.text->width = usualCharacterWidth(defaultTextHeight);
    // Zero bits stand for left, top and a current position that text leaves alone.
    setTextAlignment(0);
}

void DeviceContext::play(Function function, ByteReader& in)
{
    switch (function) {
    case Function::SelectObject:
        return select(in.u16());
    case Function::DeleteObject:
        m_objects.remove(in.u16());
        return;
    case Function::SetTextAlign:
        return setTextAlignment(in.u16());
    case Function::SetWindowOrg:
        return m_window.setOrigin(readYx(in));
    case Function::SetWindowExt:
        return m_window.setExtent(readYx(in));
    case Function::SetBkColor:
        // Kept here and not in the Drawing, for selectPattern to blend with the text colour.
        m_background = readRgb(in);
        return;
    case Function::SetTextColor:
        m_drawing.text->color = readRgb(in);
        return;
    case Function::SetPolyFillMode:
        m_drawing.fill->rule = fillRuleOf(PolyFillMode(in.u16()));
        return;
    case Function::SaveDc:
        return save();
    case Function::RestoreDc:
        // A record without a level passes 0, which restore turns into a depth of -1 and ignores.
        return restore(in.remaining() >= 2 ? in.i16() : 0);
    default:
        // The parameters are stored unparsed, so a pen's width or a font's height is scaled by the
        // window in force when the object is selected, not when it was created.
        if (createsObject(function))
            m_objects.add({function, in.bytes(in.remaining())});
    }
}

void DeviceContext::save()
{
    // The values stand in the order of State's members. The table of objects is not among them, so
    // objects created or deleted after a save stay so after the restore.
    m_saved.push_back({*m_drawing.line, *m_drawing.fill, *m_drawing.text, m_window.frame(), m_background, m_hasPen,
                       m_textMovesPosition});
}

void DeviceContext::restore(int level)
{
    // Positive levels count from 1 at the oldest state, negative ones back from the newest. With
    // three states saved, 1 gives depth 0, and -1 gives 3 - 1 = 2, the last.
    const int64_t depth = level < 0 ? std::ssize(m_saved) + level : int64_t(level) - 1;
    // An unbalanced restore leaves the context as it is.
    if (depth < 0 || depth >= std::ssize(m_saved))
        return;
    const State& state = m_saved[depth];
    std::tie(*m_drawing.line, *m_drawing.fill, *m_drawing.text) = std::tie(state.line, state.fill, state.text);
    m_window.setFrame(state.window);
    std::tie(m_background, m_hasPen, m_textMovesPosition) =
        std::tuple(state.background, state.hasPen, state.textMovesPosition);
    // Drops the restored state and those saved after it. This has to come last, because state
    // refers to an element that is removed here.
    m_saved.resize(depth);
}

void DeviceContext::select(size_t slot)
{
    const Object* object = m_objects.find(slot);
    if (!object)
        return;
    // A new reader for each selection starts at the first parameter again, so one object can be
    // selected any number of times.
    ByteReader in(object->parameters);
    switch (object->creator) {
    case Function::CreatePenIndirect:
        return selectPen(in);
    case Function::CreateBrushIndirect:
        return selectBrush(in);
    case Function::DibCreatePatternBrush:
        return selectPattern(in);
    case Function::CreateFontIndirect:
        return selectFont(in);
    default:
        // Objects of other kinds take up a slot like the rest, but selecting them changes nothing.
        return;
    }
}

void DeviceContext::selectPen(ByteReader& in)
{
    using enum LineStyle;
    constexpr LineStyle styles[] = {Solid, Dash, Dot, DashDot, DashDotDot};
    const uint16_t style = in.u16();
    const int width = readPoint(in).x;
    m_hasPen = PenStyle(style) != PenStyle::Null;
    // A pen of width 0 still draws, so it counts as one unit before scaling, while a null pen
    // keeps its 0. Five styles are listed; any other number, the null pen's included, falls back
    // to Solid.
    m_drawing.setPen(lookUp(styles, style, Solid), m_window.height(width == 0 && m_hasPen ? 1 : width), readRgb(in));
    // Filled shapes are drawn whether there is a pen or not, so this flag has to follow m_hasPen
    // to keep their outline in step.
    m_drawing.fill->edgeVisible = m_hasPen;
}

void DeviceContext::selectBrush(ByteReader& in)
{
    using enum FillStyle;
    constexpr FillStyle hatches[] = {Horizontal, Vertical, Falling, Rising, Cross, DiagonalCross};
    const auto style = BrushStyle(in.u16());
    m_drawing.fill->color = readRgb(in);
    // One more byte belongs to the colour; the hatch number comes after it.
    in.skip(1);
    m_drawing.fill->style = style == BrushStyle::Hatched ? lookUp(hatches, in.u16(), Horizontal)
                            : style == BrushStyle::Null  ? Hollow
                                                         : Solid;
}

namespace {

/// What a pattern's pixels come to: the colour that they blend into, where the bitmap has colours of its own, or the
/// share of them that are set, where it is monochrome without.
using PatternPixels = std::variant<Rgb, double>;

/// A row as the decoder delivers it (indexes, or red, green, blue), or, at 32 bits, as stored (blue, green, red, x).
Rgb pixelColor(ByteView row, int bitCount, int x, std::span<const Rgb> palette)
{
    constexpr int storedTrueColorBits = 32;
    if (bitCount == storedTrueColorBits)
        return {row[4 * x + 2], row[4 * x + 1], row[4 * x]};
    if (bitCount > 8)
        return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
    // Pixels are packed from the high bits down. At 4 bits, x = 3 starts at bit 12: byte 1,
    // shifted by 8 - 4 - 4 = 0 and masked with 15, so the low half of that byte.
    const int64_t bit = int64_t(x) * bitCount;
    const size_t index = (row[bit / 8] >> (8 - bitCount - bit % 8)) & ((1 << bitCount) - 1);
    // An index past the end of a short palette gives black.
    return index < palette.size() ? palette[index] : black;
}

/// When the pattern is an uncompressed bitmap that holds the whole of its rows, and has colours unless it is
/// monochrome.
std::optional<PatternPixels> readPatternPixels(ByteReader& in)
{
    constexpr uint16_t rgbColors = 0; // the palette holds colours, not indexes into a logical palette
    const bool ownColors = in.u16() == rgbColors;
    // Only peeked at, since readDibHeader reads the size again as the header's first field. Fewer
    // than four bytes count as size 0, which the next test refuses.
    const uint32_t headerBytes = in.remaining() < 4 ? 0 : ByteReader(in.peek(4)).u32();
    if ((headerBytes != DibHeader::windowsSize && headerBytes != DibHeader::os2Size) || in.remaining() < headerBytes)
        return std::nullopt;
    const DibHeader header = readDibHeader(in);
    const int64_t entryBytes = header.size == DibHeader::os2Size ? 3 : 4;
    const bool monochrome = header.bitCount == 1;
    const bool storedTrueColor = header.bitCount == 32 && header.compression == DibCompression::None;
    const bool runs = header.compression == DibCompression::Rle8 || header.compression == DibCompression::Rle4;
    // Rows are taken at a fixed size, which run-length coding does not have, and their room is
    // checked before any is read. A monochrome bitmap of 8 by 8 with four-byte palette entries
    // needs 2 * 4 + 4 * 8 = 40 bytes after its header.
    if ((!header.isDecodable() && !storedTrueColor) || runs || (!ownColors && !monochrome)
        || in.remaining() < entryBytes * header.storedColors() + header.storedRowBytes() * header.height)
        return std::nullopt;
    const std::vector<Rgb> palette = readDibPalette(in, header, header.storedColors());
    // One colour does not make a monochrome bitmap's palette.
    const bool blendsColors = ownColors && (!monochrome || palette.size() >= 2);

    DibRowDecoder decoder(header);
    Bytes delivered(header.deliveredRowBytes());
    std::array<int64_t, 3> sums{};
    int64_t setPixels = 0;
    // Only sums are kept, so it makes no difference whether the rows come from the top or from the
    // bottom.
    for (int32_t y = 0; y < header.height; ++y) {
        ByteView row = delivered;
        if (storedTrueColor)
            row = in.take(header.storedRowBytes());
        else
            decoder.readRow(in, delivered);
        for (int32_t x = 0; x < header.width; ++x) {
            const Rgb color = pixelColor(row, header.bitCount, x, palette);
            sums[0] += color.red;
            sums[1] += color.green;
            sums[2] += color.blue;
            // Counts the bit itself and not its colour, because without colours of its own the
            // bitmap yields just the share of set pixels.
            setPixels += monochrome ? (row[x / 8] >> (7 - x % 8)) & 1 : 0;
        }
    }
    const double pixels = double(header.width) * header.height;
    if (!blendsColors)
        return double(setPixels) / pixels;
    const auto mean = [&](int64_t sum) { return uint8_t(rounded(double(sum) / pixels)); };
    return Rgb{mean(sums[0]), mean(sums[1]), mean(sums[2])};
}

/// The older way: the bits at the end of the record, as many bytes of them as the style says.
double shareOfSetBits(ByteReader& in, int style)
{
    constexpr int highestStyle = 9;
    // Style 0 stands for 8 bytes, style 3 for 32, and 9 or more for 80, but never more than the
    // record holds, which keeps the seek from going below zero.
    const int64_t patternBytes = std::min<int64_t>(8 * (std::min(style, highestStyle) + 1), in.size());
    // Counted from the end of the record, so it does not matter how far readPatternPixels got
    // before it gave up.
    in.seek(in.size() - patternBytes);
    int64_t setBits = 0;
    for (const uint8_t byte : in.take(patternBytes))
        setBits += std::popcount(byte);
    return patternBytes ? double(setBits) / double(8 * patternBytes) : 0;
}

} // namespace

/// The pattern becomes the one colour that its pixels blend into. Those of a bitmap without colours of its own take
/// the text colour where they are clear, and the background where they are set.
void DeviceContext::selectPattern(ByteReader& in)
{
    const uint16_t style = in.u16();
    // An empty result means that the record is not a bitmap which can be read here, and the share
    // of set bits is taken instead.
    const auto pixels = guarded(std::optional<PatternPixels>(), [&] { return readPatternPixels(in); });
    m_drawing.fill->style = FillStyle::Solid;
    if (pixels && std::holds_alternative<Rgb>(*pixels)) {
        m_drawing.fill->color = std::get<Rgb>(*pixels);
        return;
    }
    const double share = pixels ? std::get<double>(*pixels) : shareOfSetBits(in, style);
    const Rgb clear = m_drawing.text->color;
    // With a quarter of the pixels set, a background part of 255 and a text part of 0 give 63.75,
    // rounded to 64. The colours are those in force now; changing them later leaves the fill as it
    // is until a pattern is selected again.
    const auto blend = [&](uint8_t Rgb::*part) {
        return uint8_t(rounded(share * (m_background.*part) + (1 - share) * (clear.*part)));
    };
    m_drawing.fill->color = {blend(&Rgb::red), blend(&Rgb::green), blend(&Rgb::blue)};
}

void DeviceContext::selectFont(ByteReader& in)
{
    TextStyle& text = *m_drawing.text;
    const int height = std::abs(in.i16());
    const int width = std::abs(in.i16());
    // Whichever of height and width is 0 is worked out from the other, in the record's units,
    // before the window scales it.
    text.height = m_window.height(height ? height : usualCharacterHeight(width));
    text.width = m_window.height(width ? width : usualCharacterWidth(height));
    text.angle = in.i16();
    in.skip(2); // orientation

    constexpr FontCharSet charSets[] = {FontCharSet::Ansi, FontCharSet::Default, FontCharSet::Symbol};
    // The face is cleared first, so nothing of the previous font remains, while the text's colour
    // and alignment are kept.
    FaceRecord& face = text.face = {};
    face.bold = in.i16() > normalWeight;
    face.italic = in.u8() != 0;
    face.underline = in.u8() != 0;
    face.strikeOut = in.u8() != 0;
    face.charSet = lookUp(charSets, in.u8(), FontCharSet::Other);
    in.skip(3); // precisions, quality
    setPitchAndFamily(face, in.u8());
    setFaceName(face, asText(in.takeSome()));
}

void DeviceContext::setTextAlignment(uint16_t bits)
{
    // The whole mask has to match, because the alignments share bits: centre (6) contains right
    // (2), and baseline (24) contains bottom (8). The larger mask is therefore tested first; the
    // other way round, centred text would come out as right-aligned.
    const auto has = [=](TextAlignment mask) { return (bits & mask) == mask; };
    m_textMovesPosition = has(AlignUpdatesPosition);
    m_drawing.text->horizontal = has(AlignCentre)  ? HorizontalAlignment::Centre
                                 : has(AlignRight) ? HorizontalAlignment::Right
                                                   : HorizontalAlignment::Left;
    m_drawing.text->vertical = has(AlignBaseline) ? VerticalAlignment::Base
                               : has(AlignBottom) ? VerticalAlignment::Bottom
                                                  : VerticalAlignment::Top;
}

} // namespace glancer::wmf
