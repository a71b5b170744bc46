/*
 * Redraws an interpreted SGIF picture as a plain CGM. The loop pulls one primitive at a time from
 * the interpreter, asks it for the attributes that this sort of primitive depends on, writes those
 * that differ from what was last written, and then draws the primitive.
 */
#include "engines/vector/sgif/cgm_target.h"

namespace glancer::sgif {

using enum cgm::Element;

namespace {

/// The nearest of the standard's six hatches to each of the sources' numbered patterns.
int standardHatch(int hatch)
{
    // Numbers 1 to 6 stay as they are. Others are looked up without their sign, so 7 gives 2 and
    // -3 also gives 2, although 3 stays 3. A number past the table gives 1.
    constexpr int lastStandardHatch = 6;
    constexpr std::string_view byPattern = // from 0, fifty to a line
        "12222222211111111553333333444444455665565555221122"
        "33344455566333666222112345611155544466513566666655"
        "55122555122563155652144566551431243";
    if (hatch >= 1 && hatch <= lastStandardHatch)
        return hatch;
    const size_t pattern = std::abs(hatch);
    return pattern < byPattern.size() ? byPattern[pattern] - '0' : 1;
}

std::span<const Element> attributesOf(Element primitive)
{
    static constexpr Element line[] = {LineType, LineWidth, LineColor};
    static constexpr Element marker[] = {MarkerType, MarkerSize, MarkerColor};
    static constexpr Element fill[] = {Element::InteriorStyle, HatchIndex, EdgeType, EdgeWidth, EdgeColor,
                                       EdgeVisibility,         FillColor};
    static constexpr Element text[] = {TextColor,        TextPrecision,        Element::TextPath,
                                       CharacterHeight,  CharacterOrientation, CharacterExpansionFactor,
                                       CharacterSpacing, TextAlignment};
    switch (primitive) {
    case Polyline:
    case DisjointPolyline:
    case CircularArc3Point:
    case CircularArcCentre:
    case EllipticalArc:
        return line;
    case Polymarker:
        return marker;
    case Text:
    case AppendText:
        return text;
    // Whatever is not listed above is treated as a filled shape, so a new open line or arc needs a
    // case of its own.
    default:
        return fill;
    }
}

} // namespace

void writePlainCgm(Interpreter& in, Writer& out)
{
    // The order is fixed: the picture is begun, the first primitive is fetched, and only then is
    // the colour table asked for. A picture without primitives still gets its table and its end.
    out.begin(in.metafileName(), in.extent(), in.background());
    // By the first primitive the source has given its colours.
    std::optional<Primitive> primitive = in.next();
    out.colorTable(in.colorTable());

    // These three start at the values that a CGM reader assumes by default, so they are written
    // only when they differ. The other attributes have no entry and are written at their first
    // use.
    std::map<Element, AttributeValue> written{
        {CharacterOrientation, Orientation()}, {CharacterExpansionFactor, 1.0}, {CharacterSpacing, 0.0}};
    for (; primitive; primitive = in.next()) {
        for (const Element attribute : attributesOf(primitive->element)) {
            AttributeValue value = in.attribute(attribute);
            // The hatch is mapped before the comparison, so a change from pattern 7 to 8, which
            // both become 2, writes nothing.
            if (attribute == HatchIndex)
                value = standardHatch(get<int>(value));
            if (written.contains(attribute) && written[attribute] == value)
                continue;
            std::visit([&](const auto& each) { out.set(attribute, each); }, value);
            written[attribute] = value;
        }
        out.draw(*primitive);
    }
    out.end();
}

} // namespace glancer::sgif
