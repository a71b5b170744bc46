/*
 * Takes a binary metafile apart one element at a time. The constructor first looks for a list of
 * colours at the end of the input, then reads up to the body of the first picture; next() goes on
 * from there to the following figure. Elements that draw nothing change the state on the way, so
 * attribute() answers for the figure returned last only until next() is called again. Points and
 * radii are transformed as a figure is read, while sizes stay in the file's units and are
 * converted in attribute().
 */
#include "engines/vector/sgif/interpreter.h"

#include "engines/vector/sgif/element_names.h"
#include "platform/text.h"

namespace glancer::sgif {

using enum cgm::Element;

namespace {

// Ties each size to the element that sets its mode. readDescriptor() searches it by mode and
// readExtent() walks it for the defaults, so a size missing here would have neither.
constexpr struct Size {
    Element attribute;
    Element mode;
    double shareOfExtent; ///< what it is until it is set
} sizes[] = {{LineWidth, LineWidthMode, 0.001}, {MarkerSize, MarkerSizeMode, 0.01}, {EdgeWidth, EdgeWidthMode, 0.001}};

// attribute() throws for an element that has no entry here. The type matters as much as the value:
// the two factors must be doubles and the sizes ints, since attribute() takes them out of the
// variant by type.
std::map<Element, AttributeValue> defaultAttributes()
{
    std::map<Element, AttributeValue> attributes{
        {MarkerType, int(MarkerKind::Asterisk)}, {CharacterExpansionFactor, 1.0}, {CharacterSpacing, 0.0},
        {CharacterOrientation, Orientation()},   {TextAlignment, Alignment()},
    };
    for (const Element element : {Element::InteriorStyle, EdgeVisibility, TextPrecision, Element::TextPath})
        attributes[element] = 0;
    for (const Element element : {LineType, LineWidth, LineColor, MarkerSize, MarkerColor, HatchIndex, FillColor,
                                  EdgeType, EdgeWidth, EdgeColor, TextColor, CharacterHeight})
        attributes[element] = 1;
    return attributes;
}

// Called before and after the points are transformed, so a trace shows both sets. It indexes three
// points and so relies on the layout of these two elements to supply them.
void traceArc(const engine::Trace& trace, const Primitive& arc)
{
    constexpr const char* names[] = {"startPoint", "interPoint", "endPoint"};
    if (arc.element != CircularArc3Point && arc.element != CircularArc3PointClose)
        return;
    for (size_t i = 0; i < std::size(names); ++i)
        trace("{}.x = {}; {}.y = {}\n", names[i], arc.points[i].x, names[i], arc.points[i].y);
}

} // namespace

Interpreter::Interpreter(ByteReader& in, const engine::Trace& trace)
    : m_in(in)
    , m_trace(trace)
    , m_attributes(defaultAttributes())
{
    readTrailer();
    require(nextElement() == BeginMetafile, "not a binary metafile");
    readMetafileName(m_cursor.parameters());
    readUpTo(BeginPicture);
    readUpTo(BeginPictureBody);
}

// Fills m_trailerColors only if the input's last two bytes are the mark. The tail is read as
// count, position and mark, and the reading position is put back at the end because the elements
// are read from there next.
void Interpreter::readTrailer()
{
    if (m_in.remaining() < trailerTailBytes)
        return;
    const int64_t start = m_in.position();
    m_in.setOrder(ByteOrder::Big);
    m_in.seek(m_in.size() - trailerTailBytes);
    const size_t count = m_in.u16();
    const int64_t position = m_in.u32();
    if (m_in.u16() == trailerMark) {
        // Checked only once the mark has matched: in a file without a trailer these bytes belong
        // to something else, and any count is acceptable.
        require(count <= tableSize, "the list of colours is too long");
        m_in.seek(position);
        // Braced values are evaluated from left to right, so the three bytes of a colour are taken
        // in file order.
        for (Rgb& color : m_trailerColors.emplace(count))
            color = {m_in.u8(), m_in.u8(), m_in.u8()};
    }
    m_in.seek(start);
}

// Leaves the wanted element current but not interpreted, which lets the constructor take the name
// from BeginMetafile's parameters. Everything before it goes into the state.
void Interpreter::readUpTo(Element wanted)
{
    while (nextElement() != wanted) {
        require(m_cursor.element() != EndMetafile, "the metafile has no picture");
        readState(m_cursor.element(), m_cursor.parameters());
    }
}

std::optional<Primitive> Interpreter::next()
{
    // The end of the picture is consumed too, so a call after nothing was returned would read on
    // behind it.
    for (Element element = nextElement(); element != EndPicture && element != EndMetafile; element = nextElement()) {
        if (std::optional<Primitive> primitive = readPrimitive(element, m_cursor.parameters()))
            return primitive;
        readState(element, m_cursor.parameters());
    }
    return std::nullopt;
}

Element Interpreter::nextElement()
{
    require(m_in.remaining() >= 2, "the metafile is cut short");
    // The cursor still holds the previous element here, so its odd length has to be reported
    // before the cursor moves on.
    if (m_cursor.parameters().size() % 2)
        m_trace("skip padding byte\n");
    const Element element = m_cursor.next(m_in);
    require(isVersion1(element) && m_cursor.isPaddedWithZero(), "an element is malformed");
    if (m_trace) {
        const int64_t length = m_cursor.parameters().size();
        m_trace("({}, {}) [{}] ", int(classOf(element)), idOf(element), nameOf(element));
        // The input already stands behind the parameters and their padding. Going back by the even
        // length finds their start: 5 octets of data occupy 6.
        m_trace("(len = {}) (data address = 0x{:x}) ", length, m_in.position() - roundUp(length, 2));
        m_trace("(oddNumOctets = {})\n", length % 2);
    }
    return element;
}

// Offers the element to three readers in turn, which works because readAttribute() touches no
// parameters of an element it does not know. Whichever takes it must use up all parameters, so
// those that ignore some call skipRest().
void Interpreter::readState(Element element, ByteReader& in)
{
    if (const std::optional<AttributeValue> value = readAttribute(element, in))
        m_attributes[element] = *value;
    else if (!m_encoding.read(element, in))
        readDescriptor(element, in);
    require(in.atEnd(), "an element has too many parameters");
}

void Interpreter::skipRest(ByteReader& in) const
{
    if (m_trace && !in.atEnd())
        m_trace("skip [{}] record (len = {})\n", nameOf(m_cursor.element()), in.remaining());
    in.seek(in.size());
}

void Interpreter::readMetafileName(ByteReader& in)
{
    // The first string is dropped only if it is exactly this prefix. Any other is already part of
    // the name, so reading starts again from the front.
    if (!in.atEnd() && cgm::readString(in) != "Solvane METAFILE: ")
        in.seek(0);
    m_metafileName = readStrings(in);
    m_trace("MName = <<{}>>\n", m_metafileName);
}

void Interpreter::readDescriptor(Element element, ByteReader& in)
{
    switch (element) {
    case MaximumColorIndex:
        // Some files give it as a word whatever their precision.
        if (in.size() == 2 && m_encoding.colorIndexBytes() == 1)
            return skipRest(in);
        m_colorCount = m_encoding.colorIndex(in) + 1;
        return;
    case ColorSelectionMode:
        m_hasDirectColors = readChoice(in, int(cgm::ColorSelection::Direct));
        if (m_hasDirectColors) {
            // With direct colours readAttribute() stores a grey level from 0 to 255 as the index,
            // so the table has to be the full ramp, whatever was in it before.
            m_colors = greyRamp();
            m_colorCount = tableSize;
        }
        return;
    case LineWidthMode:
    case MarkerSizeMode:
    case EdgeWidthMode:
        // A choice of 0 makes the size absolute, and 1 makes it a scaled one, which
        // readAttribute() then takes as 1.
        if (const Element size = std::ranges::find(sizes, element, &Size::mode)->attribute; readChoice(in, 1))
            m_absoluteSizes.erase(size);
        else
            m_absoluteSizes.insert(size);
        return;
    case ClipIndicator:
        readChoice(in, 1);
        return;
    case VdcExtent:
        return readExtent(in);
    case BackgroundColor:
        m_background = m_encoding.color(in);
        return;
    case Element::ColorTable:
        return readColorTable(in);
    case ApplicationData:
        return readApplicationData(in);
    default:
        return skipRest(in);
    }
}

void Interpreter::readExtent(ByteReader& in)
{
    // Braces fix the order of the two reads; as plain function arguments the corners could be read
    // in either order.
    m_transform = Transform{m_encoding.point(in), m_encoding.point(in)};
    m_transform.print(m_trace);

    // An extent of 8,000 by 6,000 gives a character height of 80, and absolute sizes of 8 for
    // lines and 80 for markers. The lower bound keeps a small extent from giving 0.
    const auto share = [&](double part) { return std::max(1, int(std::max(extent().x1, extent().y1) * part)); };
    m_attributes[CharacterHeight] = share(0.01);
    // Uses the modes known so far: one that comes after the extent does not change these defaults.
    for (const Size& size : sizes)
        m_attributes[size.attribute] = m_absoluteSizes.contains(size.attribute) ? share(size.shareOfExtent) : 1;
}

void Interpreter::readColorTable(ByteReader& in)
{
    // Entries before the first index keep their colours, and the count ends behind the last one
    // read: 4 colours from index 16 on make it 20. Direct colours need the grey ramp intact, so a
    // table is then skipped.
    if (!m_hasDirectColors) {
        m_colorCount = m_encoding.colorIndex(in);
        while (m_colorCount < tableSize && in.remaining() >= m_encoding.colorBytes())
            m_colors[m_colorCount++] = m_encoding.color(in);
    }
    skipRest(in);
}

void Interpreter::readApplicationData(ByteReader& in)
{
    if (m_encoding.integer(in) != colorRecordId)
        return skipRest(in);
    const std::string record = readStrings(in);
    for (const auto& [attribute, letter] : colorLetters) {
        // Without the list at the end the place in the record refers to nothing, and the index
        // that the attribute's own element gave stays.
        if (!m_trailerColors || !record.starts_with(letter))
            continue;
        // "L 255 0 0 2" gives the numbers 255, 0, 0 and 2 after its letter. The last replaces the
        // line colour's index, which is why the record has to follow the attribute.
        if (const std::vector<int64_t> numbers = leadingNumbers(std::string_view(record).substr(1));
            numbers.size() >= 4)
            m_attributes[attribute] = int(narrow<int16_t>(numbers[3]));
    }
}

std::optional<AttributeValue> Interpreter::readAttribute(Element element, ByteReader& in) const
{
    switch (element) {
    case LineType:
    case MarkerType:
    case EdgeType:
    case HatchIndex:
        return m_encoding.index(in);
    case LineWidth:
    case MarkerSize:
    case EdgeWidth:
        if (m_absoluteSizes.contains(element))
            return int(m_encoding.coordinate(in));
        skipRest(in);
        return 1;
    case LineColor:
    case MarkerColor:
    case TextColor:
    case FillColor:
    case EdgeColor:
        return m_hasDirectColors ? int(greyLevel(m_encoding.color(in))) : m_encoding.colorIndex(in);
    case Element::InteriorStyle:
        return int(in.i16());
    case EdgeVisibility:
        return readChoice(in, 1);
    case TextPrecision:
        // A larger value is read as 0 instead of being refused.
        if (const int precision = in.u16(); precision <= 2)
            return precision;
        return 0;
    case Element::TextPath:
        // resolved() indexes a table of four with this value, so the limit and that table must
        // agree.
        return readChoice(in, int(::TextPath::Down));
    case CharacterHeight:
        return int(m_encoding.coordinate(in));
    case CharacterExpansionFactor:
    case CharacterSpacing:
        return m_encoding.real(in);
    case CharacterOrientation:
        // The vectors are turned over here, with the transform in force at this point, and
        // attribute() returns them unchanged.
        return Orientation{m_transform.vector(m_encoding.point(in)), m_transform.vector(m_encoding.point(in))};
    case TextAlignment:
        return Alignment{cgm::HorizontalAlignment(readChoice(in, 4)), VerticalAlignment(readChoice(in, 6)),
                         m_encoding.real(in), m_encoding.real(in)};
    default:
        return std::nullopt;
    }
}

std::optional<Primitive> Interpreter::readPrimitive(Element element, ByteReader& in) const
{
    const cgm::PrimitiveLayout* layout = cgm::layoutOf(element);
    // Nothing has been read yet, so next() can pass the same parameters on to readState().
    if (!layout)
        return std::nullopt;

    Primitive primitive{element};
    while (layout->points == cgm::allPoints ? !in.atEnd() : std::ssize(primitive.points) < layout->points)
        primitive.points.push_back(m_encoding.point(in));
    traceArc(m_trace, primitive);
    for (Point& point : primitive.points)
        point = m_transform.point(point);
    traceArc(m_trace, primitive);

    if (layout->hasRadius)
        primitive.radius = m_transform.length(m_encoding.coordinate(in));
    if (layout->isClosedArc)
        primitive.closure = in.i16();
    if (element == Text || element == AppendText) {
        primitive.isFinal = in.i16() != 0;
        // A text without a string is no figure. next() then hands its used-up parameters to
        // readState() and goes on to the next element.
        if (in.atEnd())
            return std::nullopt;
        primitive.text = readStrings(in);
    }
    require(in.atEnd(), "a figure has too many parameters");
    return primitive;
}

AttributeValue Interpreter::attribute(Element element) const
{
    const AttributeValue& value = m_attributes.at(element);
    switch (element) {
    case LineWidth:
    case MarkerSize:
    case EdgeWidth:
    case CharacterHeight:
        return m_transform.length(get<int>(value));
    case CharacterExpansionFactor:
    case CharacterSpacing:
        return get<double>(value) * m_transform.scale();
    case TextAlignment:
        return resolved(get<Alignment>(value));
    default:
        return value;
    }
}

/// What is normal depends on the way that the text runs.
Alignment Interpreter::resolved(Alignment alignment) const
{
    using enum cgm::HorizontalAlignment;
    constexpr cgm::HorizontalAlignment byPath[] = {Left, Right, Centre, Centre};
    // Looked up when the alignment is asked for, not when it is read, because the path may be set
    // after it.
    const int path = get<int>(m_attributes.at(Element::TextPath));
    if (alignment.horizontal == Normal)
        alignment.horizontal = byPath[path];
    if (alignment.vertical == VerticalAlignment::Normal)
        alignment.vertical = path == int(::TextPath::Down) ? VerticalAlignment::Top : VerticalAlignment::Base;
    return alignment;
}

std::span<const Rgb> Interpreter::colorTable() const
{
    // The records have by then put places in the trailer's list into the attributes, so that list
    // takes precedence over the table in the picture. The span refers to the interpreter's own
    // storage.
    return m_trailerColors ? std::span(*m_trailerColors) : std::span(m_colors).first(m_colorCount);
}

} // namespace glancer::sgif
