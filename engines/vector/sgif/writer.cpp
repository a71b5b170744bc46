/*
 * Encodes a picture as a stream of elements, each of which passes through write(). begin() puts
 * out the descriptors and opens the body, set() and draw() fill it, and end() closes it. An
 * attribute holds for the figures after it, so it has to be set before they are drawn. While
 * colours are being recorded, set() adds them to a list shared with end(), which appends that list
 * behind the metafile; greyColorTable() turns this on and colorTable() turns it off.
 */
#include "engines/vector/sgif/writer.h"

#include <bit>
#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace glancer::sgif {

using cgm::Parameters;
using enum cgm::Element;

namespace {

/// The elements that a metafile announces, as runs of ids.
constexpr std::pair<Element, Element> announcedElements[] = {
    {BeginMetafile, EndPicture},    {MetafileVersion, ColorValueExtent},
    {ScalingMode, BackgroundColor}, {VdcIntegerPrecision, VdcIntegerPrecision},
    {ClipRectangle, ClipIndicator}, {Polyline, Text},
    {AppendText, Polygon},          {Rectangle, EllipticalArcClose},
    {LineType, LineColor},          {MarkerType, MarkerColor},
    {TextPrecision, TextAlignment}, {Element::InteriorStyle, HatchIndex},
    {EdgeType, EdgeVisibility},     {Element::ColorTable, Element::ColorTable},
};

// Limits for the set() that takes a whole number, both ends included. An attribute that is not
// listed passes without this check.
constexpr struct {
    Element attribute;
    int lowest, highest;
} ranges[] = {
    {LineType, 1, 5},          {MarkerType, 1, 5},     {EdgeType, 1, 5},      {Element::InteriorStyle, 0, 4},
    {Element::TextPath, 0, 3}, {EdgeVisibility, 0, 1}, {TextPrecision, 0, 2},
};

Parameters words(std::initializer_list<int> values)
{
    return Parameters().words(values);
}

// Spells out each run as pairs of class and id, preceded by their number. A pair is two words, or
// 4 octets, hence the division. The class is taken from the run's first element, so a run must not
// cross into another class.
Parameters elementList()
{
    Parameters pairs;
    for (const auto& [first, last] : announcedElements) {
        for (int id = idOf(first); id <= idOf(last); ++id)
            pairs.words({int(classOf(first)), id});
    }
    return words({int(pairs.view().size() / 4)}).bytes(pairs.view());
}

Parameters withString(Parameters parameters, std::string_view text)
{
    return text.size() < cgm::longString ? parameters.name(text) : parameters.text(text);
}

// Nothing for an attribute that is no colour, which set() also uses to tell colour indexes from
// plain words.
std::optional<char> colorLetter(Element attribute)
{
    const auto* found = std::ranges::find(colorLetters, attribute, &std::pair<Element, char>::first);
    return found != std::end(colorLetters) ? std::optional(found->second) : std::nullopt;
}

/// The centre, and the ends of two conjugate diameters.
Points axesOf(Point centre, int xRadius, int yRadius)
{
    return {centre, clampedPoint(centre.x + xRadius, centre.y), clampedPoint(centre.x, centre.y + yRadius)};
}

} // namespace

Writer::Writer(ByteWriter& out, std::function<void()> progress, int colorIndexBits)
    : m_out(out)
    , m_progress(std::move(progress))
    , m_colorIndexBits(colorIndexBits)
{
}

void Writer::begin(std::string_view metafileName, Bounds extent, Rgb background,
                   std::optional<double> millimetresPerUnit)
{
    write(BeginMetafile, withString({}, metafileName));
    writeDescriptor();

    write(BeginPicture, withString({}, "picture one"));
    if (millimetresPerUnit) {
        // The factor is a floating-point number, whatever the precision of the other reals.
        const auto factor = std::bit_cast<uint32_t>(float(*millimetresPerUnit));
        // The high half goes first: 1.0 is 0x3F800000 and becomes the words 16256 and 0. The casts
        // bring each half into the range of a signed word.
        write(ScalingMode, words({int(cgm::ScalingMode::Metric), int16_t(factor >> 16), int16_t(factor)}));
    } else {
        write(ScalingMode, words({int(cgm::ScalingMode::Abstract)}).real(0));
    }
    write(ColorSelectionMode, words({int(cgm::ColorSelection::Indexed)}));
    // These stand before the extent because Interpreter::readExtent() chooses its default sizes by
    // the modes it has seen.
    for (const Element mode : {LineWidthMode, MarkerSizeMode, EdgeWidthMode})
        write(mode, words({int(cgm::SizeMode::Absolute)}));
    write(VdcExtent, words({extent.x0, extent.y0, extent.x1, extent.y1}));
    write(BackgroundColor, Parameters().colors({&background, 1}));
    write(BeginPictureBody);
    write(VdcIntegerPrecision, words({16}));
    write(ClipIndicator, words({false}));

    // The list is never empty from here on, which is what hasBegun() tests. With a white
    // background nothing is added to it, so the first other colour gets place 2.
    m_colors = {black, white};
    listColor(background);
}

void Writer::writeDescriptor()
{
    write(MetafileVersion, words({1}));
    write(MetafileDescription, withString({}, fmt::format("{} Graphics Converter: ver 2.01", cgm::engineDescription)));
    write(MetafileElementList, elementList());
    write(VdcType, words({int(cgm::VdcType::Integer)}));
    write(IntegerPrecision, words({16}));
    // Whole part and fraction have 16 bits each, so 1.5 is stored as 1 and 32768.
    write(RealPrecision, words({int(cgm::RealForm::Fixed), 16, 16}));
    write(IndexPrecision, words({16}));
    for (const auto& [element, parameters] : cgm::colorDescriptor(m_colorIndexBits))
        write(element, parameters);
}

void Writer::end()
{
    write(EndPicture);
    write(EndMetafile);
    // A list of 257 means that there were too many colours. The places in the records then have no
    // list to refer to, and a reader keeps to the grey indexes.
    if (m_recordsColors && m_colors.size() <= tableSize)
        writeTrailer();
}

void Writer::writeTrailer()
{
    // Taken before anything is written, because it has to point at the first colour. Count,
    // position and mark must stay the last 8 octets, where Interpreter::readTrailer() expects
    // them: 3 colours make a trailer of 9 + 8 = 17.
    const int64_t start = m_out.position();
    m_out.bytes(Parameters().colors(m_colors).words({int(m_colors.size())}).view());
    m_out.number(narrow<uint32_t>(start), 4, ByteOrder::Big).number(trailerMark, 2, ByteOrder::Big);
}

void Writer::colorTable(std::span<const Rgb> colors)
{
    write(Element::ColorTable, Parameters().colorIndex(0, m_colorIndexBits).colors(colors));
    // With a table of the caller's own, colours set afterwards get neither records nor a trailer.
    m_recordsColors = false;
}

void Writer::greyColorTable()
{
    // This call switches the recording off, so the flag has to be set after it.
    colorTable(greyRamp());
    m_recordsColors = true;
}

/// The list grows to one more than a table holds, which tells that the picture has too many colours for a trailer.
size_t Writer::listColor(Rgb color)
{
    // A colour seen before returns its first place. A new one gets the place at the end, and once
    // 257 are stored it is no longer added, so the search stays short.
    const size_t index = std::ranges::find(m_colors, color) - m_colors.begin();
    if (index == m_colors.size() && index <= tableSize)
        m_colors.push_back(color);
    return index;
}

void Writer::set(Element attribute, int value)
{
    for (const auto& range : ranges) {
        if (range.attribute == attribute)
            require(value >= range.lowest && value <= range.highest, "an attribute is out of range");
    }
    // Colour indexes take m_colorIndexBits, which need not be the 16 bits of the other numbers.
    write(attribute, colorLetter(attribute) ? Parameters().colorIndex(value, m_colorIndexBits) : words({value}));
}

void Writer::set(Element attribute, double value)
{
    write(attribute, Parameters().real(value));
}

void Writer::set(Element attribute, Rgb color)
{
    set(attribute, int(greyLevel(color)));
    if (!m_recordsColors)
        return;
    // The record follows the grey index just written, because a reader overwrites that index with
    // the place given here. Pure red for a line gives "L 255 0 0 2" if it is the third colour
    // listed. An attribute without a letter throws.
    const std::string record = fmt::format("{} {} {} {} {}", colorLetter(attribute).value(), color.red, color.green,
                                           color.blue, listColor(color));
    write(ApplicationData, words({colorRecordId}).name(record));
}

void Writer::set(Element attribute, const Orientation& orientation)
{
    write(attribute, Parameters().points({orientation.up, orientation.base}));
}

void Writer::set(Element attribute, const Alignment& alignment)
{
    write(attribute, words({int(alignment.horizontal), int(alignment.vertical)})
                         .real(alignment.continuousHorizontal)
                         .real(alignment.continuousVertical));
}

void Writer::lineAttributes(const Pen& pen)
{
    set(LineType, pen.type);
    set(LineColor, pen.color);
    set(LineWidth, pen.width);
}

void Writer::areaAttributes(const Pen& edge, bool edgeVisible, const Brush& brush)
{
    set(EdgeVisibility, int(edgeVisible));
    set(EdgeType, edge.type);
    set(EdgeColor, edge.color);
    set(EdgeWidth, edge.width);
    set(FillColor, brush.color);
    set(HatchIndex, brush.hatch);
    set(Element::InteriorStyle, brush.style);
}

void Writer::textAttributes(Rgb color, int height, const Alignment& alignment, int angle)
{
    constexpr int shortestVector = 201; // so that the ratio of the two survives their rounding
    // A negative height counts as none given, too. The result is at least 1, without which the
    // loop below would not end.
    height = narrow<int16_t>(height > 0 ? height : usualTextHeight);
    int base = height;
    // A height of 12 grows over 48 and 192 to 768. Only the vectors get longer; CharacterHeight is
    // still written as 12.
    while (base < shortestVector)
        base *= 4;
    // Multiplied first, since 6 / 10 alone would be 0 in whole numbers: 240 gives 144.
    const int up = base * 6 / 10;
    // The y axis points up, so a positive angle turns counter-clockwise. At 900 a height of 240
    // gives a base of (0, 240) and an up of (-144, 0).
    const double turn = angle * radiansPerTenth;
    const auto along = [&](int length, double direction) {
        return clampedPoint(int(std::lround(length * std::cos(direction))),
                            int(std::lround(length * std::sin(direction))));
    };

    set(TextColor, color);
    set(CharacterHeight, height);
    set(CharacterOrientation, Orientation{along(up, turn + std::numbers::pi / 2), along(base, turn)});
    set(TextAlignment, alignment);
}

void Writer::setFace(const FaceRecord& face)
{
    // Callers can name the face before every text without repeating the record.
    if (m_face == face)
        return;
    m_face = face;
    // The name field goes in at its full size however short the name is, so the octets after it
    // keep their places.
    Parameters record = Parameters().byte(int(cgm::PrivateRecord::Face)).bytes(asBytes({face.name, sizeof face.name}));
    for (const int value : {face.bold, face.italic, face.underline, face.strikeOut, face.outline, face.shadow,
                            int16_t(face.family), int16_t(face.pitch), int16_t(face.charSet)})
        record.byte(value & 0xFF);
    write(ApplicationData, record);
}

void Writer::draw(const Primitive& primitive)
{
    const Element element = primitive.element;
    // Only these two elements have a minimum; other figures are written with whatever points they
    // hold.
    if (primitive.points.size() < (element == Polyline ? 2u : element == Polygon ? 3u : 0u))
        return;

    // Points, radius, closure, final flag and string go out in the order in which
    // Interpreter::readPrimitive() takes them.
    Parameters parameters;
    parameters.points(primitive.points);
    if (primitive.radius)
        parameters.words({*primitive.radius});
    if (primitive.closure) {
        require(*primitive.closure == int(ArcClosure::Pie) || *primitive.closure == int(ArcClosure::Chord),
                "an arc's closure is unknown");
        parameters.words({*primitive.closure});
    }
    if (element == Text || element == AppendText)
        parameters = withString(parameters.words({primitive.isFinal}), primitive.text);
    write(element, parameters);
}

void Writer::text(Point position, std::string_view string)
{
    draw({.element = Text, .points = {position}, .text = std::string(string)});
}

void Writer::ellipse(Point centre, int xRadius, int yRadius)
{
    if (xRadius == yRadius)
        draw({Circle, {centre}, xRadius});
    else
        draw({Ellipse, axesOf(centre, xRadius, yRadius)});
}

void Writer::arc(Point centre, int xRadius, int yRadius, Point start, Point end, std::optional<ArcClosure> closure)
{
    Primitive figure = xRadius == yRadius
                           ? Primitive{closure ? CircularArcCentreClose : CircularArcCentre, {centre}, xRadius}
                           : Primitive{closure ? EllipticalArcClose : EllipticalArc, axesOf(centre, xRadius, yRadius)};
    // The two rays come after the points that fix the shape: a circular arc has centre, start and
    // end, an elliptical one has centre, two diameter ends, start and end.
    figure.points.insert(figure.points.end(), {start, end});
    if (closure)
        figure.closure = int(*closure);
    draw(figure);
}

void Writer::write(Element element, const Parameters& parameters)
{
    // Calling an empty std::function would throw, and the callback is optional.
    if (m_progress)
        m_progress();
    // An element with parameters takes the long form even when they are few.
    writeElement(m_out, element, parameters,
                 parameters.view().empty() ? cgm::LengthForm::Shortest : cgm::LengthForm::Long);
}

} // namespace glancer::sgif
