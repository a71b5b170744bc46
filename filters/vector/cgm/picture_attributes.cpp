/*
 * Keeps the attributes of a drawing in step with the attribute elements of a CGM. The constructor
 * sets the defaults, read and readPrivate change them element by element, and followDescriptor
 * resets some after a descriptor. Most values go straight into the drawing, but interior style,
 * hatch, pattern, text height, expansion and angles are also kept here, because they take effect
 * only in combination. Text height and angle reach the drawing in prepareText, which must
 * therefore run before each text. Sizes and colours are decoded by the descriptor as it stands at
 * that moment.
 */
#include "filters/vector/cgm/picture_attributes.h"

#include "filters/vector/reading/vector_reader.h"
#include "platform/text.h"

namespace glancer::cgm {

namespace {

LineStyle lineStyleOf(int type)
{
    // The range is cast directly, so LineStyle must keep the numbers that CGM gives its line
    // types. Any other type draws as a solid line.
    return type >= int(LineStyle::Dash) && type <= int(LineStyle::DashDotDot) ? LineStyle(type) : LineStyle::Solid;
}

/// A private type becomes one of the kit's kinds.
MarkerKind markerKindOf(int type)
{
    using enum MarkerKind;
    const bool isStandard = type >= int(Dot) && type <= int(Cross);
    // Private types are negative in CGM, hence the absolute value. The same type gives the same
    // kind each time.
    return MarkerKind(isStandard ? type : int(Dot) + std::abs(type) % int(Triangle));
}

FillStyle patternStyle(int index)
{
    constexpr int first = int(FillStyle::FirstPattern), count = int(FillStyle::LastPattern) - first + 1;
    // Any index lands on a pattern: the count wraps around to the first, and -3 gives the same
    // pattern as 3.
    return FillStyle(first + std::abs(index) % count);
}

FaceRecord faceNamed(std::string_view fontName)
{
    const std::optional<StandardFont> known = fontResembling(fontName);
    FaceRecord face = plainFace(known.value_or(StandardFont::Times));
    // An unknown font keeps its own name on a plain Times face, so the rest of the face has usable
    // values.
    if (!known)
        setFaceName(face, fontName);
    // The search is in lower case, so "Helvetica-BoldOblique" is found to be both bold and italic.
    const auto mentions = [name = toLower(fontName)](std::string_view word) { return name.find(word) != name.npos; };
    face.bold = mentions("bold");
    face.italic = mentions("italic") || mentions("oblique");
    return face;
}

FaceRecord readFace(ByteReader& in)
{
    FaceRecord face{};
    setFaceName(face, asText(in.take(sizeof face.name)));
    // The record holds a name of fixed length, then one byte for each of these in this order. The
    // order of the list is thus part of the file format.
    for (int16_t* style : {&face.bold, &face.italic, &face.underline, &face.strikeOut, &face.outline, &face.shadow})
        *style = in.u8();
    face.family = FontFamily(in.u8());
    face.pitch = FontPitch(in.u8());
    face.charSet = FontCharSet(in.u8());
    return face;
}

} // namespace

PictureAttributes::PictureAttributes(Drawing& drawing, const Descriptor& descriptor, ColorModel model)
    : m_drawing(drawing)
    , m_descriptor(descriptor)
    , m_model(model)
{
    drawing.setPen(LineStyle::Solid, 1, {});
    drawing.fill->style = FillStyle::Hollow;
    // The rule of every CGM polygon: only our own files, in a private record, may name another.
    drawing.fill->rule = FillRule::EvenOdd;
    *drawing.marker = {.kind = MarkerKind::Asterisk, .size = 1};
    // Index 1 is the default foreground of CGM. This comes last because the assignment to the
    // marker above replaces its colour too.
    setAllColors(colorAt(1));
}

void PictureAttributes::read(Element element, ByteReader& in)
{
    switch (element) {
    case Element::LineType:
        m_drawing.line->style = lineStyleOf(readValue(in));
        break;
    case Element::LineWidth:
        m_drawing.line->width = m_descriptor.readSize(in, m_descriptor.lineWidthMode);
        break;
    case Element::LineColor:
        readColor(in, m_drawing.line->color);
        break;
    case Element::MarkerType:
        m_drawing.marker->kind = markerKindOf(readValue(in));
        break;
    case Element::MarkerSize:
        m_drawing.marker->size = m_descriptor.readSize(in, m_descriptor.markerSizeMode);
        break;
    case Element::MarkerColor:
        readColor(in, m_drawing.marker->color);
        break;
    case Element::ColorTable:
        readColorTable(in);
        break;
    default:
        // Relies on the order of Element, where the text attributes come before InteriorStyle and
        // the fill attributes from it on. Elements that are neither end in the default case of one
        // of the two.
        if (element < Element::InteriorStyle)
            readText(element, in);
        else
            readFill(element, in);
    }
}

void PictureAttributes::readFill(Element element, ByteReader& in)
{
    FillAttributes& fill = *m_drawing.fill;
    switch (element) {
    case Element::InteriorStyle:
        m_interior = readValue(in);
        updateFillStyle();
        break;
    case Element::HatchIndex:
        m_hatch = readValue(in);
        // The index is remembered under every interior style but shows only under this one. Index
        // 3 read while the fill is solid changes nothing until the style becomes Hatch, which then
        // gives Rising.
        if (InteriorStyle(m_interior) == InteriorStyle::Hatch)
            updateFillStyle();
        break;
    case Element::PatternIndex:
        m_pattern = readValue(in);
        if (InteriorStyle(m_interior) == InteriorStyle::Pattern)
            updateFillStyle();
        break;
    case Element::FillColor:
        readColor(in, fill.color);
        break;
    case Element::EdgeType:
        fill.edgeStyle = lineStyleOf(readValue(in));
        break;
    case Element::EdgeWidth:
        fill.edgeWidth = m_descriptor.readSize(in, m_descriptor.edgeWidthMode);
        break;
    case Element::EdgeColor:
        readColor(in, fill.edgeColor);
        break;
    case Element::EdgeVisibility:
        // Any other value leaves the visibility as it was.
        if (const int16_t visible = readValue(in); visible == 0 || visible == 1)
            fill.edgeVisible = visible;
        break;
    default:
        break;
    }
}

void PictureAttributes::readText(Element element, ByteReader& in)
{
    // In tenths of a degree, for the paths right, left, up and down, in the order of their codes.
    constexpr int pathAngles[] = {0, 1800, 900, 2700};
    constexpr int tenthsPerDegree = 10;
    switch (element) {
    case Element::TextFontIndex:
        selectFont(readValue(in));
        break;
    case Element::CharacterExpansionFactor:
        // Under another precision the factor is passed over and the earlier one stays.
        if (m_descriptor.precisions.real == RealPrecision{RealForm::Fixed, 16, 16}) {
            const double factor = readReal(in, RealForm::Fixed, 32);
            // Must stay above 0, because prepareText divides by it.
            m_expansion = factor > 0 ? factor : 1;
        }
        break;
    case Element::TextColor:
        readColor(in, m_drawing.text->color);
        break;
    case Element::CharacterHeight:
        // Not yet put into the drawing, as the character width also depends on an expansion factor
        // that may still follow.
        m_textHeight = readValue(in);
        break;
    case Element::CharacterOrientation:
        // Two 16-bit coordinates. The angle comes from the base vector, which follows them.
        in.skip(4); // the up vector
        m_orientation = int(direction({0, 0}, readPoint(in)) * tenthsPerDegree);
        break;
    case Element::TextPath:
        m_pathAngle = lookUp(pathAngles, readValue(in), m_pathAngle);
        break;
    case Element::TextAlignment:
        readAlignment(in);
        break;
    default:
        break;
    }
}

void PictureAttributes::readPrivate(PrivateRecord kind, ByteReader& in)
{
    // Sets the style without touching m_interior, so a later interior style element replaces it.
    // The record has to follow the standard elements that it refines.
    if (kind == PrivateRecord::Fill) {
        m_drawing.fill->style = FillStyle(in.i16());
        m_drawing.fill->pattern = in.i16();
    } else if (kind == PrivateRecord::Line) {
        for (int16_t& value : m_drawing.line->passThrough)
            value = in.i16();
    } else if (kind == PrivateRecord::Marker) {
        m_drawing.marker->kind = MarkerKind(in.i16());
    } else if (kind == PrivateRecord::Face) {
        m_drawing.text->face = readFace(in);
    } else if (kind == PrivateRecord::FillRule) {
        // A rule outside the known range is ignored, and the current one stays.
        if (const int rule = in.i16(); rule >= 0 && rule <= int(FillRule::NonZero))
            m_drawing.fill->rule = FillRule(rule);
    }
}

// Looks at the descriptor's new state, so the descriptor must have read the element first.
void PictureAttributes::followDescriptor(Element element)
{
    // Until the file says otherwise, text is a hundredth of the picture's larger side.
    constexpr int extentsPerCharacterHeight = 100;
    const Bounds& extent = m_descriptor.extent;
    if (element == Element::ColorSelectionMode && m_descriptor.colorSelection == ColorSelection::Direct) {
        // The default colour so far was an index, which has no meaning in a file that gives
        // colours directly.
        setAllColors(black);
    } else if (element == Element::FontList && m_descriptor.fromOurTools) {
        selectFont(1); // which they do not name until another has been used
    } else if (element == Element::VdcExtent) {
        const int height = std::max(extent.x1 - extent.x0, extent.y1 - extent.y0) / extentsPerCharacterHeight;
        // An extent of 32767 gives a height of 327. One below 100 would give 0 and invisible text,
        // so it gets 1.
        m_textHeight = int16_t(height ? height : 1);
    }
}

void PictureAttributes::prepareText()
{
    setTextHeight(m_textHeight);
    // The angles are added without being reduced: an orientation of 900 with a path of 2700 gives
    // 3600.
    m_drawing.text->angle = int16_t(m_orientation + m_pathAngle);
}

void PictureAttributes::prepareText(Point box, size_t length)
{
    // Sets the angle, and a height that is replaced below. m_textHeight itself stays, so one small
    // box does not shrink the texts after it.
    prepareText();
    int16_t height = std::min(m_textHeight, box.y);
    // A character is taken to be as wide as it is high, times the expansion. For a height of 100,
    // ten characters and a box of 300 by 80, the height first becomes 80. As 800 is wider than
    // 300, each character gets 30, which is the height too when the expansion is 1. The test of
    // length also prevents a division by zero.
    if (length > 0 && box.x < height * double(length) * m_expansion) {
        const int characterWidth = box.x / int(length);
        height = clampedLength(characterWidth / m_expansion);
    }
    setTextHeight(height);
}

std::vector<Rgb> PictureAttributes::cellPalette(int bitsPerPixel) const
{
    // The colours are copied, so later changes to the drawing's palette do not reach the result.
    if (m_hasColorTable)
        return {m_drawing.palette().begin(), m_drawing.palette().end()};
    std::vector<Rgb> ramp;
    // At most 256 greys, even for deeper pixels.
    const int last = (1 << std::min(bitsPerPixel, 8)) - 1;
    for (int step = last; step >= 0; --step) {
        // Two bits give 255, 170, 85 and 0. The first step comes to 256 and is cut to 255, as it
        // would otherwise wrap to black.
        const auto grey = uint8_t(std::min(step * (256.0 / last), 255.0));
        ramp.push_back({grey, grey, grey});
    }
    return ramp;
}

void PictureAttributes::readColor(ByteReader& in, Color& color) const
{
    // A direct colour of the wrong length is ignored, and the current colour stays.
    if (m_descriptor.colorSelection == ColorSelection::Indexed)
        color = colorAt(readValue(in));
    else if (in.size() == 3 * m_descriptor.precisions.colorBytes)
        color = m_descriptor.readDirectColor(in);
}

void PictureAttributes::readColorTable(ByteReader& in)
{
    const uint32_t first = readUnsigned(in, m_descriptor.precisions.colorIndexBytes);
    require(first < colorTableSize, "a colour index is too large");
    // Counts whole colours only. With one-byte indices and components, 7 bytes hold the first
    // index and two colours.
    std::vector<Rgb> colors(in.remaining() / (3 * m_descriptor.precisions.colorBytes));
    for (Rgb& color : colors)
        color = m_descriptor.readDirectColor(in);
    // Once a table has been taken over, cellPalette no longer falls back to greys.
    m_hasColorTable |= m_drawing.setColors(first, colors);
}

void PictureAttributes::readAlignment(ByteReader& in)
{
    using enum ::HorizontalAlignment;
    constexpr ::HorizontalAlignment horizontal[] = {Normal, Left, Centre, Right};
    TextStyle& text = *m_drawing.text;
    // A code beyond the table, such as that for continuous alignment, keeps the current alignment.
    text.horizontal = lookUp(horizontal, in.u16(), text.horizontal);
    if (const int vertical = in.u16(); vertical <= int(VerticalAlignment::Bottom))
        text.vertical = VerticalAlignment(vertical);
}

void PictureAttributes::selectFont(int index)
{
    // Fonts are counted from 1, so index 1 is the first name of the list. An index without a name
    // keeps the current face.
    if (index >= 1 && index <= std::ssize(m_descriptor.fonts))
        m_drawing.text->face = faceNamed(m_descriptor.fonts[index - 1]);
}

void PictureAttributes::updateFillStyle()
{
    using enum FillStyle;
    constexpr FillStyle hatches[] = {Horizontal, Vertical, Rising, Falling, Cross, DiagonalCross};
    FillStyle& style = m_drawing.fill->style;
    // In the order of the interior style codes. Hatches count from 1, and one that is not in the
    // table keeps the style as it is.
    const FillStyle byInterior[] = {Hollow, Solid, patternStyle(m_pattern), lookUp(hatches, m_hatch - 1, style), Empty};
    // A style beyond the table becomes a pattern picked by its own number.
    style = lookUp(byInterior, m_interior, patternStyle(m_interior));
}

void PictureAttributes::setAllColors(Color color)
{
    m_drawing.line->color = m_drawing.marker->color = m_drawing.text->color = color;
    m_drawing.fill->color = m_drawing.fill->edgeColor = color;
}

void PictureAttributes::setTextHeight(int16_t height)
{
    m_drawing.text->height = height;
    // The width follows the height, so the two must be set together: a height of 40 with an
    // expansion of 1.5 gives a width of 60.
    m_drawing.text->width = clampedLength(height * m_expansion);
}

Color PictureAttributes::colorAt(int index) const
{
    // An indexed colour keeps its index. Otherwise the colour is looked up now, so a table read
    // later does not change it. The cast wraps the index into 0 to 255, and -1 means entry 255.
    return m_model == ColorModel::Indexed ? indexedColor(index) : m_drawing.palette()[uint8_t(index)];
}

} // namespace glancer::cgm
