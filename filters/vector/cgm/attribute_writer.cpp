/*
 * Keeps a copy of each value last written and compares every new attribute object with it, so that
 * unchanged values cost nothing in the output. The copies start out with the values taken to be in
 * force before anything is written, or with a mark that makes the first value count as new.
 * Colours take a path of their own through the ColorMap, which can write table entries before the
 * element that uses them. Fonts are chosen by their number in fontList, so that list and fontIndex
 * have to agree.
 */
#include "filters/vector/cgm/attribute_writer.h"

#include "filterkit/geometry.h"
#include "filters/vector/code_tables.h"
#include "platform/text.h"

#include <cmath>

namespace glancer::cgm {

namespace {

/// In the order of the font list.
constexpr StandardFont listedFonts[] = {StandardFont::Courier, StandardFont::Helvetica, StandardFont::Times,
                                        StandardFont::Symbol};

// A listed font's own name decides first. Otherwise the face's traits do, in this order: a symbol
// character set, a pitch that is not variable, then the family, with Times for whatever remains.
StandardFont fontFor(std::string_view name, const FaceRecord& face)
{
    using enum StandardFont;
    for (const StandardFont font : listedFonts) {
        if (plainFace(font).name == name)
            return font;
    }
    if (face.charSet == FontCharSet::Symbol)
        return Symbol;
    if (face.pitch != FontPitch::Variable)
        return Courier;
    return face.family == FontFamily::Swiss ? Helvetica : Times;
}

/// Remembers the value, and tells whether it is a new one.
template <typename Last, typename Value>
bool changes(Last& last, const Value& value)
{
    // The new value is stored even when it equals the old one. An empty optional differs from
    // every value, so the first one set is reported as a change.
    return std::exchange(last, value) != value;
}

HorizontalAlignment horizontalFor(::HorizontalAlignment alignment)
{
    using enum HorizontalAlignment;
    return lookUp({Normal, Left, Right, Centre, Centre}, alignment, Normal);
}

MarkerKind markerTypeFor(MarkerKind kind)
{
    using enum MarkerKind;
    // Kinds beyond Cross get a similar standard shape here, and set() adds their exact number in a
    // private record. None has no counterpart and becomes a Dot, which set() gives the size 0.
    return lookUp({Dot, Dot, Plus, Asterisk, Circle, Cross, Circle, Dot, Cross}, kind, Asterisk);
}

} // namespace

// The colour map's callback keeps a reference to the output, which therefore has to outlive this
// object.
AttributeWriter::AttributeWriter(ByteWriter& out, ConversionContext& context)
    : m_out(out)
    , m_context(context)
    , m_colors([&out](int firstIndex, std::span<const Rgb> colors) {
        writeElement(out, Element::ColorTable, Parameters().words({firstIndex}).colors(colors));
    })
{
    const std::string aliasFile(context.pictureInfo ? fieldText(context.pictureInfo->fontAliasFile) : "");
    // Names that the context already has belong to someone else, and the destructor must leave
    // them alone.
    m_ownsAliases = !context.fontAliases && !aliasFile.empty();
    if (m_ownsAliases)
        context.fontAliases = MRSETALIASFNAME(aliasFile.c_str(), "CGM");
}

AttributeWriter::~AttributeWriter()
{
    // The context's pointer is cleared along with the release, so that nobody finds the released
    // names there.
    if (m_ownsAliases)
        MRRESETALIASFNAME(std::exchange(m_context.fontAliases, nullptr));
}

// Names go out font by font, and within a font style by style. fontIndex counts the same way from
// 1, so a change to either order must be made in both.
Parameters AttributeWriter::fontList()
{
    Parameters list;
    for (const StandardFont font : listedFonts) {
        for (int style = 0; style < stylesPerFont; ++style)
            list.name(postScriptName(font, style));
    }
    return list;
}

void AttributeWriter::begin()
{
    // The map has to know the model before setColor below asks it for indices.
    m_colors.begin(m_context.colorModel);
    if (m_context.colorModel == ColorModel::Rgb) {
        // No colour has been remembered yet, so each use gets its element here, even though all
        // are black.
        for (int use = 0; use < colorUseCount; ++use)
            setColor(ColorUse(use), black);
    }
}

void AttributeWriter::set(const LineAttributes& line)
{
    if (changes(m_lineStyle, line.style))
        write(Element::LineType, {int(plainLineStyle(line.style))});
    writeChange(Element::LineWidth, m_lineWidth, line.width);
    setColor(ColorUse::Line, line.color);
    // The pair starts as zeros, so lines without pass-through values add no record.
    if (const auto [first, second] = line.passThrough; changes(m_passThrough, std::pair<int, int>(first, second)))
        writeElement(m_out, Element::ApplicationData,
                     privateRecord(PrivateRecord::Line, Parameters().words({first, second})));
}

void AttributeWriter::set(const FillAttributes& fill)
{
    // Style and pattern are compared together: a new pattern under the same style writes the
    // interior again.
    if (changes(m_interior, std::pair<FillStyle, int>(fill.style, fill.pattern)))
        setInterior(fill.style, fill.pattern);
    // The standard elements have no rule for the holes of polygons.
    if (changes(m_fillRule, fill.rule))
        writeElement(m_out, Element::ApplicationData,
                     privateRecord(PrivateRecord::FillRule, Parameters().words({int(fill.rule)})));
    setColor(ColorUse::Fill, fill.color);
    if (changes(m_edgeStyle, fill.edgeStyle))
        write(Element::EdgeType, {int(plainLineStyle(fill.edgeStyle))});
    writeChange(Element::EdgeWidth, m_edgeWidth, fill.edgeWidth);
    setColor(ColorUse::Edge, fill.edgeColor);
    writeChange(Element::EdgeVisibility, m_edgeVisible, hasEdge(fill));
}

void AttributeWriter::set(const TextAttributes& text)
{
    constexpr int vectorLength = 1000;

    setColor(ColorUse::Text, text.color);
    // The angle is in tenths of a degree, and whole turns are dropped. An angle of 900 has sine
    // 1000 and cosine 0, which gives the up vector (-1000, 0) and the base vector (0, 1000). The
    // first angle is written even if it is 0.
    if (const int angle = text.angle % tenthsPerTurn; changes(m_textAngle, angle)) {
        const int sine = rounded(vectorLength * std::sin(angle * radiansPerTenth));
        const int cosine = rounded(vectorLength * std::cos(angle * radiansPerTenth));
        write(Element::CharacterOrientation, {-sine, cosine, cosine, sine});
    }
    // The factor is the ratio of the sizes without its sign: width 50 at height 100 gives 0.5. A
    // zero in either leaves the factor in force as it was, and avoids a division by zero.
    if (text.width != 0 && text.height != 0 && changes(m_expansion, std::abs(double(text.width) / text.height)))
        writeElement(m_out, Element::CharacterExpansionFactor, Parameters().real(m_expansion));
    writeChange(Element::CharacterHeight, m_characterHeight, text.height);
    if (changes(m_textPath, text.path))
        write(Element::TextPath, {int(knownOrZero(text.path, TextPath::Down))});
    if (changes(m_alignment, std::pair(text.horizontal, text.vertical))) {
        Parameters alignment;
        alignment.words(
            {int(horizontalFor(text.horizontal)), int(knownOrZero(text.vertical, VerticalAlignment::Bottom))});
        writeElement(m_out, Element::TextAlignment, alignment.real(0).real(0));
    }
    // Without a face, the font in force stays.
    if (text.face)
        setFace(*text.face);
}

void AttributeWriter::set(const MarkerAttributes& marker)
{
    if (changes(m_markerKind, marker.kind)) {
        write(Element::MarkerType, {int(markerTypeFor(marker.kind))});
        if (marker.kind < MarkerKind::None || marker.kind > MarkerKind::Cross)
            writeElement(m_out, Element::ApplicationData,
                         privateRecord(PrivateRecord::Marker, Parameters().words({int(marker.kind)})));
    }
    // The size 0 hides the Dot that stands for None. As it is remembered like any other size, a
    // visible marker after it gets its own size written again.
    writeChange(Element::MarkerSize, m_markerSize, marker.kind == MarkerKind::None ? 0 : marker.size);
    setColor(ColorUse::Marker, marker.color);
}

void AttributeWriter::repeatColors()
{
    for (int use = 0; use < colorUseCount; ++use) {
        // Goes straight to writeColor, because setColor would drop a colour that has not changed.
        // Uses that have had no colour yet are passed over.
        if (const std::optional<Color> color = m_lastColors[use])
            writeColor(ColorUse(use), *color);
    }
}

void AttributeWriter::write(Element element, std::initializer_list<int> words)
{
    writeElement(m_out, element, Parameters().words(words));
}

void AttributeWriter::writeChange(Element element, int& last, int value)
{
    // The members that start as unwritten hold -1, so a first value of 0 is still written.
    if (changes(last, value))
        write(element, {value});
}

void AttributeWriter::setColor(ColorUse use, Color color)
{
    // Reduced to its index before the comparison, so two colours that share an index count as the
    // same one.
    if (m_context.colorModel != ColorModel::Rgb)
        color = indexedColor(colorIndex(color));
    if (changes(m_lastColors[size_t(use)], color))
        writeColor(use, color);
}

void AttributeWriter::writeColor(ColorUse use, Color color)
{
    using enum Element;
    // In the order of ColorUse, which is the index into this array.
    constexpr Element elements[colorUseCount] = {LineColor, MarkerColor, TextColor, FillColor, EdgeColor};
    // The index is worked out before writeElement starts, so a colour table that the map writes on
    // the way comes before the element that refers to it.
    writeElement(m_out, elements[size_t(use)], Parameters().words({m_colors.indexFor(use, color)}));
}

void AttributeWriter::setInterior(FillStyle style, int pattern)
{
    // A hatch number of 0 means that the style is no hatch; such a style becomes Solid unless it
    // is Empty or Hollow.
    const int hatch = hatchNumber(style);
    InteriorStyle interior = hatch ? InteriorStyle::Hatch : InteriorStyle::Solid;
    if (style == FillStyle::Empty)
        interior = InteriorStyle::Empty;
    else if (style == FillStyle::Hollow)
        interior = InteriorStyle::Hollow;

    write(Element::InteriorStyle, {int(interior)});
    if (hatch)
        write(Element::HatchIndex, {hatch});
    // For styles outside this range the record adds the exact style and pattern to the
    // approximation above.
    if (style < FillStyle::Empty || style > FillStyle::Hollow)
        writeElement(m_out, Element::ApplicationData,
                     privateRecord(PrivateRecord::Fill, Parameters().words({int(style), pattern})));
}

void AttributeWriter::setFace(const FaceRecord& given)
{
    FaceRecord face = given;
    // Rebuilds the name from its text, since the record below carries the whole field, all sizeof
    // face.name bytes of it.
    setFaceName(face, fieldText(given.name));
    if (!changes(m_face, face))
        return;
    // Faces that share a listed font and style leave the index alone, and differ only in the
    // record that follows.
    writeChange(Element::TextFontIndex, m_fontIndex, fontIndex(face));

    Parameters values;
    values.bytes(asBytes({face.name, sizeof face.name}));
    // One byte for each trait, in a fixed order that readers of the record depend on.
    for (const int value : {face.bold, face.italic, face.underline, face.strikeOut, face.outline, face.shadow,
                            int16_t(face.family), int16_t(face.pitch), int16_t(face.charSet)})
        values.byte(value & 0xFF);
    writeElement(m_out, Element::ApplicationData, privateRecord(PrivateRecord::Face, values));
}

int AttributeWriter::fontIndex(const FaceRecord& face) const
{
    const char* alias = MRGETALIASFNAME(m_context.fontAliases, face.name);
    // The font's value serves as its position, so StandardFont has to count in the order of
    // listedFonts. The 1 is there because the list is numbered from 1. A name without an alias
    // stands for itself.
    return 1 + stylesPerFont * int(fontFor(alias ? alias : face.name, face)) + styleNumber(face);
}

} // namespace glancer::cgm
