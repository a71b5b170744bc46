#pragma once

// Computer Graphics Metafiles in the binary encoding (ISO 8632-3), and what the suite's own files add to it.

#include "codec/marks.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace glancer::cgm {

// An element begins with one word: four bits of class, seven of id, five of length.
constexpr int idBits = 7;
constexpr int lengthBits = 5;
/// As the length: the next word holds it.
constexpr int longForm = 31;
/// In that word: another partition of the element follows this one.
constexpr int partitionFlag = 0x8000;
constexpr int longestPartition = 0x7FFF;
/// As a string's length byte: the next word holds the length.
constexpr int longString = 255;

enum class ElementClass {
    Delimiter,
    MetafileDescriptor,
    PictureDescriptor,
    Control,
    Primitive,
    Attribute,
    Escape,
    External,
};

constexpr uint16_t elementCode(int elementClass, int id)
{
    return uint16_t(elementClass << idBits | id);
}

/// Class and id together: an element's first word without its length.
enum class Element : uint16_t {
    NoOp = elementCode(0, 0),
    BeginMetafile = elementCode(0, 1),
    EndMetafile = elementCode(0, 2),
    BeginPicture = elementCode(0, 3),
    BeginPictureBody = elementCode(0, 4),
    EndPicture = elementCode(0, 5),

    MetafileVersion = elementCode(1, 1),
    MetafileDescription = elementCode(1, 2),
    VdcType = elementCode(1, 3),
    IntegerPrecision = elementCode(1, 4),
    RealPrecision = elementCode(1, 5),
    IndexPrecision = elementCode(1, 6),
    ColorPrecision = elementCode(1, 7),
    ColorIndexPrecision = elementCode(1, 8),
    MaximumColorIndex = elementCode(1, 9),
    ColorValueExtent = elementCode(1, 10),
    MetafileElementList = elementCode(1, 11),
    MetafileDefaultsReplacement = elementCode(1, 12),
    FontList = elementCode(1, 13),
    CharacterSetList = elementCode(1, 14),
    CharacterCodingAnnouncer = elementCode(1, 15),

    ScalingMode = elementCode(2, 1),
    ColorSelectionMode = elementCode(2, 2),
    LineWidthMode = elementCode(2, 3),
    MarkerSizeMode = elementCode(2, 4),
    EdgeWidthMode = elementCode(2, 5),
    VdcExtent = elementCode(2, 6),
    BackgroundColor = elementCode(2, 7),

    VdcIntegerPrecision = elementCode(3, 1),
    VdcRealPrecision = elementCode(3, 2),
    AuxiliaryColor = elementCode(3, 3),
    Transparency = elementCode(3, 4),
    ClipRectangle = elementCode(3, 5),
    ClipIndicator = elementCode(3, 6),

    Polyline = elementCode(4, 1),
    DisjointPolyline = elementCode(4, 2),
    Polymarker = elementCode(4, 3),
    Text = elementCode(4, 4),
    RestrictedText = elementCode(4, 5),
    AppendText = elementCode(4, 6),
    Polygon = elementCode(4, 7),
    PolygonSet = elementCode(4, 8),
    CellArray = elementCode(4, 9),
    GeneralizedDrawingPrimitive = elementCode(4, 10),
    Rectangle = elementCode(4, 11),
    Circle = elementCode(4, 12),
    CircularArc3Point = elementCode(4, 13),
    CircularArc3PointClose = elementCode(4, 14),
    CircularArcCentre = elementCode(4, 15),
    CircularArcCentreClose = elementCode(4, 16),
    Ellipse = elementCode(4, 17),
    EllipticalArc = elementCode(4, 18),
    EllipticalArcClose = elementCode(4, 19),

    LineType = elementCode(5, 2),
    LineWidth = elementCode(5, 3),
    LineColor = elementCode(5, 4),
    MarkerType = elementCode(5, 6),
    MarkerSize = elementCode(5, 7),
    MarkerColor = elementCode(5, 8),
    TextFontIndex = elementCode(5, 10),
    TextPrecision = elementCode(5, 11),
    CharacterExpansionFactor = elementCode(5, 12),
    CharacterSpacing = elementCode(5, 13),
    TextColor = elementCode(5, 14),
    CharacterHeight = elementCode(5, 15),
    CharacterOrientation = elementCode(5, 16),
    TextPath = elementCode(5, 17),
    TextAlignment = elementCode(5, 18),
    CharacterSetIndex = elementCode(5, 19),
    InteriorStyle = elementCode(5, 22),
    FillColor = elementCode(5, 23),
    HatchIndex = elementCode(5, 24),
    PatternIndex = elementCode(5, 25),
    EdgeType = elementCode(5, 27),
    EdgeWidth = elementCode(5, 28),
    EdgeColor = elementCode(5, 29),
    EdgeVisibility = elementCode(5, 30),
    FillReferencePoint = elementCode(5, 31),
    PatternTable = elementCode(5, 32),
    PatternSize = elementCode(5, 33),
    ColorTable = elementCode(5, 34),

    Escape = elementCode(6, 1),

    Message = elementCode(7, 1),
    ApplicationData = elementCode(7, 2),
};

constexpr ElementClass classOf(Element element)
{
    return ElementClass(int(element) >> idBits);
}

constexpr int idOf(Element element)
{
    return int(element) & ((1 << idBits) - 1);
}

/// Whether the first version of the standard has such an element.
constexpr bool isVersion1(Element element)
{
    constexpr int lastIds[] = {5, 15, 7, 6, 19, 35, 1, 2};
    if (classOf(element) > ElementClass::External)
        return false;
    return element == Element::NoOp || (idOf(element) >= 1 && idOf(element) <= lastIds[int(classOf(element))]);
}

/// What a drawing element's parameters hold, in order: its points, then a radius, then how an arc closes. Text and
/// Append Text go on with a flag and their strings.
struct PrimitiveLayout {
    Element element;
    int points; ///< or allPoints
    bool hasRadius = false;
    bool isClosedArc = false;
};

/// As many points as the parameters hold.
constexpr int allPoints = -1;

constexpr PrimitiveLayout primitiveLayouts[] = {
    {Element::Polyline, allPoints},
    {Element::DisjointPolyline, allPoints},
    {Element::Polymarker, allPoints},
    {Element::Polygon, allPoints},
    {Element::Text, 1},
    {Element::AppendText, 0},
    {Element::Rectangle, 2},
    {Element::Circle, 1, true},
    {Element::CircularArc3Point, 3},
    {Element::CircularArc3PointClose, 3, false, true},
    {Element::CircularArcCentre, 3, true},
    {Element::CircularArcCentreClose, 3, true, true},
    {Element::Ellipse, 3},
    {Element::EllipticalArc, 5},
    {Element::EllipticalArcClose, 5, false, true},
};

/// Null for an element that is not among them.
constexpr const PrimitiveLayout* layoutOf(Element element)
{
    const PrimitiveLayout* layout = std::ranges::find(primitiveLayouts, element, &PrimitiveLayout::element);
    return layout == std::end(primitiveLayouts) ? nullptr : layout;
}

enum class VdcType { Integer, Real };
enum class RealForm { Floating, Fixed };
enum class ScalingMode { Abstract, Metric };
enum class ColorSelection { Indexed, Direct };
enum class SizeMode { Absolute, Scaled };
enum class InteriorStyle { Hollow, Solid, Pattern, Hatch, Empty };
enum class HorizontalAlignment { Normal, Left, Centre, Right, Continuous };
enum class CellRepresentation { RunLength, Packed };

/// An SGIF file is a header of text, and then a metafile.
constexpr std::string_view sgifSignature = marks::bytesOf<marks::sgif>;
constexpr int sgifHeaderBytes = 80;

/// How the description of a metafile with private records begins: when an engine wrote it, and when a filter did.
constexpr std::string_view engineDescription = "Converted by Solvane";
constexpr std::string_view filterDescription = "Solvane ZDN: MRIF V1";

/// What such a file's Application Data hold beside the standard elements. Numbers are words.
enum class PrivateRecord : uint8_t {
    Fill,           ///< fill style, pattern parameter
    Line,           ///< the two pass-through values
    Marker,         ///< marker kind
    ArcVectors,     ///< whether the ends of arcs are vectors from the centre, not points
    ImagePlacement, ///< columns, rows and the corners P, Q, R of the image that the next cell arrays make up
    Face,           ///< a FaceRecord, with one byte for each of its nine values
    FillRule,       ///< how the rings of the polygons that follow fill
};

/// The bytes of a record's values.
constexpr int privateValueBytes(PrivateRecord kind)
{
    constexpr int lengths[] = {4, 4, 2, 2, 16, 41, 2};
    return kind <= PrivateRecord::FillRule ? lengths[int(kind)] : 0;
}

// A record's kind is the identifier of its Application Data, and its data record is a string of our name and the
// values. Other readers take any application data for their own: one refuses an element of fewer than twelve bytes,
// and reads the word at its ninth byte as a command, which the name's letters fill.
constexpr std::string_view privateRecordOwner = "Solvane";

/// The length of such an element in the older form, which the engines' SGIF still writes: the kind in one byte, and
/// then the values.
constexpr int privateRecordBytes(PrivateRecord kind)
{
    return kind <= PrivateRecord::FillRule ? 1 + privateValueBytes(kind) : 0;
}

} // namespace glancer::cgm
