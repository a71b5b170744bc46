/*
 * Turns the attribute records of a version 1 WordPerfect graphic into the drawing's current pen,
 * fill, marker, text style and colour table. The readers take their fields in stored order and
 * overwrite the matching part of the drawing, where it holds for the shapes that follow. Style
 * numbers outside a table get a substitute instead of an error. Texts in WordPerfect codes are
 * handled apart: the characters are returned, and the sizes and colours found among them go into
 * the style passed in.
 */
#include "filters/vector/wpg/wpg_attributes.h"

#include "filters/vector/reading/vector_reader.h"
#include "filters/vector/reading/wpg_file.h"

namespace glancer::wpg {

namespace {

// A fill record's pattern number is the position here, so the order matters. The first entry also
// serves as the default, and larger numbers other than 255 fold onto entries 2 to 62.
constexpr Pattern patterns[64] = {
    {2, 0},   {1, 0},   {5, 75},  {5, 50},  {5, 25},  {8, 75},  {8, 50},  {8, 25},  {4, 75},  {4, 50},  {4, 25},
    {21, 12}, {21, 24}, {21, 36}, {21, 48}, {21, 60}, {21, 72}, {21, 84}, {3, 75},  {3, 50},  {3, 25},  {7, 75},
    {7, 50},  {7, 25},  {6, 75},  {6, 50},  {6, 25},  {15, 25}, {15, 50}, {9, 50},  {22, 75}, {5, 12},  {9, 25},
    {10, 75}, {10, 50}, {10, 25}, {10, 75}, {10, 50}, {10, 25}, {10, 50}, {10, 25}, {10, 50}, {10, 25}, {15, 75},
    {22, 50}, {22, 25}, {12, 0},  {10, 25}, {9, 25},  {7, 50},  {4, 25},  {4, 50},  {11, 0},  {13, 0},  {14, 0},
    {3, 50},  {17, 0},  {16, 0},  {19, 0},  {24, 0},  {18, 0},  {20, 0},  {23, 50}, {23, 0},
};

FaceRecord faceOf(Font font)
{
    using enum StandardFont;
    return plainFace(font == Font::Times ? Times : font == Font::Helvetica ? Helvetica : Courier);
}

/// A function of variable length, after its code: subfunction, length, data, and subfunction and code again.
bool readFunctionGroup(uint8_t code, ByteReader& in, TextStyle& style)
{
    constexpr uint8_t fontGroup = 0xD1;
    enum : uint8_t { CharacterSize = 1, CharacterColor };

    const uint8_t subfunction = in.u8();
    const ByteView data = in.take(in.u16());
    // The length covers the closing two bytes, so the whole group is already taken and an unknown
    // one is passed over. Data shorter than two bytes fails the comparison.
    if (!std::ranges::equal(data.last(std::min<size_t>(data.size(), 2)), std::array{subfunction, code}))
        return false;
    ByteReader fields(data);
    if (code == fontGroup && subfunction == CharacterSize) {
        fields.skip(3);
        style.width = fields.i16();
        style.height = usualCharacterHeight(style.width);
    } else if (code == fontGroup && subfunction == CharacterColor) {
        fields.skip(1);
        style.color = indexedColor(fields.u8());
    }
    return true;
}

} // namespace

void setDefaultAttributes(Drawing& drawing)
{
    drawing.setColors(0, defaultPalette);
    drawing.setPen(LineStyle::Solid, 1, indexedColor(0));
    drawing.fill->edgeVisible = true;
    patterns[0].applyTo(*drawing.fill);
    // The records name no rule, and the holes of polygons stay open in the programs that draw them.
    drawing.fill->rule = FillRule::EvenOdd;
    *drawing.marker = {.kind = MarkerKind::Dot, .size = 1};
    *drawing.text = {.height = 1,
                     .width = 1,
                     .horizontal = ::HorizontalAlignment::Left,
                     .vertical = ::VerticalAlignment::Half,
                     .face = faceOf(Font::Courier)};
}

void readFillAttributes(ByteReader& in, Drawing& drawing)
{
    // Later patterns are folded onto those after the first two, hollow and solid.
    constexpr int solid = 1, firstFolded = 2, foldedCount = 61;
    const int pattern = in.u8();
    // For 64 this gives 2 + 64 % 61 = 5, and 255 gives solid. The result is used only when the
    // number lies outside the table.
    const int standIn = pattern == UINT8_MAX ? solid : firstFolded + pattern % foldedCount;
    lookUp(patterns, pattern, patterns[standIn]).applyTo(*drawing.fill);
    drawing.fill->color = indexedColor(in.u8());
}

void readLineAttributes(ByteReader& in, Drawing& drawing)
{
    using enum LineStyle;
    constexpr LineStyle styles[] = {None,        Solid, Dash, Dot, DashDot, Dash,        DashDotDot,  Dash,
                                    LongDashDot, Dash,  Dot,  Dot, Dash,    LongDashDot, LongDashDot, LongDashDot};
    // Style and colour are read into variables first, because the order in which call arguments
    // are evaluated is not fixed.
    const LineStyle style = lookUp(styles, in.u8(), Solid);
    const Color color = indexedColor(in.u8());
    drawing.setPen(style, in.i16(), color);
    // A style of None also hides the edges of filled shapes.
    drawing.fill->edgeVisible = style != None;
}

void readMarkerAttributes(ByteReader& in, Drawing& drawing)
{
    using enum MarkerKind;
    // The braces below read the fields in order from left to right, which call parentheses would
    // not promise.
    constexpr MarkerKind kinds[] = {None, Dot, Plus, Asterisk, Circle, Square, Triangle, Triangle, Diamond, Cross};
    *drawing.marker = {lookUp(kinds, in.u8(), Dot), indexedColor(in.u8()), in.i16()};
}

void readTextAttributes(ByteReader& in, Drawing& drawing)
{
    using enum ::VerticalAlignment;
    constexpr ::VerticalAlignment vertical[] = {Base, Half, Base, Bottom, Top};

    TextStyle& text = *drawing.text;
    const Point size = readPoint(in);
    // A height or width of zero is derived from the other one.
    text.height = size.y ? size.y : usualCharacterHeight(size.x);
    text.width = size.x ? size.x : usualCharacterWidth(size.y);
    in.skip(10);
    text.face = faceOf(Font(in.u16()));
    in.skip(1);
    text.horizontal = alignmentOf(in.u8());
    text.vertical = lookUp(vertical, in.u8(), Base);
    text.color = indexedColor(in.u8());
    text.angle = tenthsOfDegree(in.i16());
}

void readColorMap(ByteReader& in, Drawing& drawing)
{
    const size_t first = in.u16();
    const size_t count = in.u16();
    // A map that runs past the table is ignored whole. Both numbers have 16 bits, so the sum
    // cannot overflow.
    if (first + count > colorTableSize)
        return;
    std::vector<Rgb> colors(count);
    for (Rgb& color : colors)
        color = readRgb(in);
    drawing.setColors(first, colors);
}

std::optional<std::string> readFormattedText(ByteReader& in, TextStyle& style)
{
    constexpr uint8_t firstFixedCode = 0xC0, firstBracketCode = 0xC8, firstGroupCode = 0xD0;
    constexpr int64_t fixedLengths[] = {4, 9, 11, 3, 3, 5, 6, 7};

    std::string text;
    while (!in.atEnd()) {
        const uint8_t code = in.u8();
        if (code >= firstGroupCode) {
            if (!guarded(false, [&] { return readFunctionGroup(code, in, style); }))
                return std::nullopt;
        } else if (code >= firstBracketCode) {
            // These codes enclose their data, so everything up to the same code again is skipped.
            while (!in.atEnd() && in.u8() != code) {}
        } else if (code >= firstFixedCode) {
            // The lengths include the code itself: 0xC1 has 9 bytes, of which 8 remain.
            in.takeSome(fixedLengths[code - firstFixedCode] - 1);
        } else if (code >= ' ' && code <= '~') {
            text += char(code);
        }
    }
    return text;
}

} // namespace glancer::wpg
