/*
 * Keeps the objects that a metafile creates and turns a selected one into the pen, brush or font
 * used for drawing. Creation stores the raw parameters, and they are decoded at each selection. A
 * selection overwrites only the part of the tools that its kind governs, and parameters too short
 * for their kind leave some or all of that part as it was.
 */
#include "engines/vector/wmf/tools.h"

#include "engines/vector/wmf/dump.h"
#include "platform/text.h"

namespace glancer::wmf {

namespace {

// Takes four bytes though only three are used, so that the reader stands at the field after the
// colour. The caller checks that they are there.
Rgb readColor(ByteReader& in)
{
    const ByteView bytes = in.take(4);
    return {bytes[0], bytes[1], bytes[2]};
}

void selectPen(ByteReader in, Tools& tools)
{
    constexpr int penBytes = 10;
    if (in.size() < penBytes)
        return;
    const auto style = PenStyle(in.u16());
    const int width = in.i16();
    in.skip(2); // a height, which nothing uses
    // Set before the pen, whose width depends on it.
    tools.penIsVisible = style != PenStyle::Null;
    // The line styles count from 1 and the pen styles from 0, so a dotted pen, 2, becomes type 3.
    // A width of 0 means the thinnest line, not none, and becomes 1.
    tools.pen = {.type = style <= PenStyle::DashDotDot ? LineStyle(int(style) + 1) : LineStyle::Solid,
                 .width = width == 0 && tools.penIsVisible ? 1 : width,
                 .color = readColor(in)};
}

void selectBrush(ByteReader in, sgif::Brush& brush)
{
    using enum cgm::InteriorStyle;
    constexpr int brushBytes = 8;
    constexpr cgm::InteriorStyle styles[] = {Solid, Hollow, Hatch};
    // Indexed by the metafile's hatch. The two diagonals change places: Hatch::Falling, at index
    // 2, becomes 4.
    constexpr int hatches[] = {1, 2, 4, 3, 5, 6};
    if (in.size() < brushBytes)
        return;
    const size_t style = in.u16();
    // An unknown style leaves the whole brush alone, its colour included.
    if (style >= std::size(styles))
        return;
    brush.style = styles[style];
    brush.color = readColor(in);
    if (const size_t hatch = in.u16(); brush.style == Hatch && hatch < std::size(hatches))
        brush.hatch = hatches[hatch];
}

// Expects the reader at the weight, 8 bytes into the font. The fields up to the pitch take 10
// bytes, and the rest is the name.
FaceRecord readFace(ByteReader& in)
{
    constexpr int normalWeight = 400;
    constexpr FontCharSet charSets[] = {FontCharSet::Ansi, FontCharSet::Default, FontCharSet::Symbol};
    FaceRecord face{};
    face.bold = in.i16() > normalWeight;
    face.italic = in.u8() != 0;
    face.underline = in.u8() != 0;
    face.strikeOut = in.u8() != 0;
    const size_t charSet = in.u8();
    face.charSet = charSet < std::size(charSets) ? charSets[charSet] : FontCharSet::Other;
    in.skip(3); // precisions, quality
    const int pitchAndFamily = in.u8();
    // One byte holds both: 0x22 gives pitch 2 and family 2.
    const int pitch = pitchAndFamily & pitchMask, family = pitchAndFamily >> familyShift;
    face.pitch = pitch <= int(FontPitch::Variable) ? FontPitch(pitch) : FontPitch::Default;
    face.family = family <= int(FontFamily::Decorative) ? FontFamily(family) : FontFamily::Unknown;
    const std::string_view name = asText(in.takeSome());
    // The name ends at its first zero byte, or with the parameters if there is none.
    copyText(face.name, name.substr(0, name.find('\0')));
    return face;
}

void selectFont(ByteReader in, Tools& tools)
{
    constexpr int fontBytes = 18; // before the face's name
    // The sign is dropped, so -60 and 60 both give a height of 60.
    const int height = std::abs(in.i16());
    tools.textHeight = height ? height : sgif::usualTextHeight;
    // A shorter font has set the height only; the angle and the face stay those of the font before
    // it.
    if (in.size() < fontBytes)
        return;
    in.skip(2); // the width, which follows the height
    tools.textAngle = in.i16();
    in.skip(2); // the angle of each letter, which follows that of the line
    tools.face = readFace(in);
}

/// A pattern is drawn as the grey that its share of set bits makes.
std::optional<uint8_t> greyOfPattern(ByteView parameters)
{
    constexpr size_t bitsOffset = 52; // style, usage, a bitmap's header, two colours
    // Also keeps the division below from meeting an empty pattern.
    if (parameters.size() <= bitsOffset)
        return std::nullopt;
    const ByteView bits = parameters.subspan(bitsOffset);
    size_t setBits = 0;
    for (const uint8_t byte : bits)
        setBits += std::popcount(byte);
    return uint8_t(setBits * 255 / (8 * bits.size()));
}

} // namespace

// An object of any kind is added, even one that selection ignores, because later records count
// slots by it.
void ObjectTable::create(Record& record)
{
    Object object{record.function, record.parameters.bytes(record.parameters.remaining())};
    if (record.function == Function::DibCreatePatternBrush)
        object.patternGrey = greyOfPattern(object.parameters);
    m_objects.add(std::move(object));
}

void ObjectTable::select(size_t slot, Tools& tools, const engine::Trace& trace) const
{
    const Object* object = m_objects.find(slot);
    // Selecting an empty slot changes nothing, whereas deleting one is an error.
    if (!object)
        return;
    dumpObject(trace, object->parameters);
    if (object->function == Function::CreatePenIndirect) {
        selectPen(ByteReader(object->parameters), tools);
    } else if (object->function == Function::CreateBrushIndirect) {
        selectBrush(ByteReader(object->parameters), tools.brush);
    } else if (object->function == Function::CreateFontIndirect) {
        selectFont(ByteReader(object->parameters), tools);
    } else if (const std::optional<uint8_t> grey = object->patternGrey) {
        tools.brush.style = cgm::InteriorStyle::Solid;
        tools.brush.color = {*grey, *grey, *grey};
    }
}

void ObjectTable::remove(size_t slot)
{
    require(m_objects.remove(slot), "an object that never was is deleted");
}

} // namespace glancer::wmf
