#pragma once

// A picture travels from a reader to a writer as a stream of GraphicObjects: primitives, and attribute objects that
// hold for the primitives after them. What an object points to is a malloc block that it owns, unless noted.

#include <cstdint>

struct ReaderHandle;

struct Point {
    int16_t x, y;
    bool operator==(const Point&) const = default;
};

struct Bounds {
    int16_t x0, y0, x1, y1;
    bool operator==(const Bounds&) const = default;
};

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

/// Under ColorModel::Indexed the first two bytes hold an index, low byte first, into the table that OT_COLORTABLE
/// objects maintain.
using Color = Rgb;

enum class ColorModel : int16_t { Indexed = 1, Grey, Bilevel, Rgb };

struct ColorTable {
    int16_t count;
    Rgb entries[];
};

struct PointList {
    int16_t count;
    Point points[];
};

struct BezierPointList {
    int16_t count;
    uint8_t entries[][16];
};

enum ObjectType : int16_t {
    OT_END = 1,
    OT_POLYLINE = 4,
    OT_CIRCLEARC = 5,
    OT_ELLIPSEARC = 6,
    OT_POLYGON = 8,
    OT_RECTANGLE = 10,
    OT_CIRCLE = 11,
    OT_ELLIPSE = 12,
    OT_CIRCLEARCCLOSE = 13,
    OT_ELLIPSEARCCLOSE = 14,
    OT_TEXT = 16,
    OT_APPENDTEXT = 17,
    OT_MARKER = 18,
    OT_RASTER = 19,
    OT_LINEATTR = 22,
    OT_FILLATTR = 23,
    OT_TEXTATTR = 24,
    OT_MARKERATTR = 25,
    OT_COLORTABLE = 26,
    OT_PAGEBREAK = 27,
};

/// Other values are drawn solid. `None` has its meaning only as the style of an edge.
enum class LineStyle : int16_t { None, Solid, Dash, Dot, DashDot, DashDotDot, LongDashDot };

/// Values beyond these are solid.
enum class FillStyle : int16_t {
    Empty,
    Solid,
    Hollow,
    Horizontal,
    Vertical,
    Rising,
    Falling,
    Cross,
    DiagonalCross,
    FirstPattern,
    Shade = 21, ///< the pattern parameter says how many per cent of the area are covered
    LastPattern = 24,
};

/// How the rings and crossings of a polygon fill. `Usual` leaves it to each writer's habit.
enum class FillRule : int16_t { Usual, EvenOdd, NonZero };

enum class HorizontalAlignment : int16_t { Normal, Left, Right, Centre, Continuous };
enum class VerticalAlignment : int16_t { Normal, Top, Cap, Half, Base, Bottom };
enum class TextPath : int16_t { Right, Left, Up, Down };

/// Writers that lack the last three kinds draw them as circle, dot and cross.
enum class MarkerKind : int16_t { None, Dot, Plus, Asterisk, Circle, Cross, Square, Diamond, Triangle };

/// Any form but `Centred` gives three points on the arc.
enum class ArcForm : int16_t { ThreePoints, Centred };
/// Any closure but `Pie` is a chord.
enum class ArcClosure : int16_t { Pie, Chord };

enum class RowOrder : int16_t { BottomUp, TopDown, Interlaced };

enum class FontFamily : int16_t { Unknown, Roman, Swiss, Modern, Script, Decorative };
enum class FontPitch : int16_t { Default, Fixed, Variable };
enum class FontCharSet : int16_t { Default, Ansi, Other, Symbol };

struct FaceRecord {
    char name[32];
    int16_t bold, italic, underline, strikeOut, outline, shadow;
    FontFamily family;
    FontPitch pitch;
    FontCharSet charSet;
    bool operator==(const FaceRecord&) const = default;
};

struct PolylineBody {
    int16_t disjoint; ///< the points are pairs, each a segment of its own
    PointList* points;
};

struct CircleArcBody {
    ArcForm form;
    Point points[3]; ///< centre, start, end; or start, a point on the way, end
    int16_t radius;  ///< of the centred form
};

struct ClosedCircleArcBody {
    ArcForm form;
    ArcClosure closure;
    Point points[3];
    int16_t radius;
};

/// `first` and `second` are the ends of two conjugate diameters.
struct EllipseBody {
    Point centre, first, second;
};

struct EllipseArcBody {
    EllipseBody ellipse;
    Point start, end;
};

struct ClosedEllipseArcBody {
    ArcClosure closure;
    EllipseArcBody arc;
};

struct PolygonBody {
    PointList* points;
};

struct RectangleBody {
    Point corner, opposite;
};

struct CircleBody {
    Point centre;
    int16_t radius;
};

struct TextBody {
    int16_t final; ///< 0: OT_APPENDTEXT objects continue the text
    Point position, positionAgain;
    char* text;
};

struct AppendTextBody {
    int16_t final;
    char* text;
};

struct MarkerBody {
    int16_t joined; ///< a polyline runs through the markers
    PointList* points;
};

struct RasterBody {
    static constexpr int16_t noRow = -1;

    Bounds bounds;
    Point origin;
    int16_t width, height, bitsPerPixel, bytesPerRow;
    RowOrder rowOrder;
    ColorModel colorModel;
    ColorTable* colorTable;
    ReaderHandle* source; ///< not owned
    /// Copies the next row (24-bit pixels as red, green, blue), or returns noRow after the last and on a failure.
    int16_t (*scanline)(RasterBody*, uint8_t* row);
    int16_t rotation; ///< degrees
};

struct LineAttributes {
    LineStyle style;
    int16_t width;
    Color color;
    int16_t passThrough[2];
    bool operator==(const LineAttributes&) const = default;
};

struct FillAttributes {
    LineStyle edgeStyle;
    int16_t edgeWidth;
    Color edgeColor;
    int16_t edgeVisible;
    FillStyle style;
    Color color;
    int16_t pattern;
    FillRule rule;
    bool operator==(const FillAttributes&) const = default;
};

struct TextAttributes {
    Color color;
    int16_t height, width;
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    TextPath path;
    int16_t angle; ///< tenths of a degree, 0 to 3599
    FaceRecord* face;
};

struct MarkerAttributes {
    MarkerKind kind;
    Color color;
    int16_t size;
    bool operator==(const MarkerAttributes&) const = default;
};

struct ColorTableBody {
    int16_t firstIndex;
    ColorTable* table;
};

struct PageBreakBody {
    int16_t nextPage; ///< from 1
};

/// The types that no filter makes, as far as their owned blocks go.
union ReservedBody {
    void* blocks[2]; ///< types 7 and 15 own the first, type 9 both
    struct {
        int16_t words[2];
        void* block;
    } type30;
};

struct GraphicObject {
    ObjectType type;
    union {
        PolylineBody polyline;
        CircleArcBody circleArc;
        EllipseArcBody ellipseArc;
        PolygonBody polygon;
        RectangleBody rectangle;
        CircleBody circle;
        EllipseBody ellipse;
        ClosedCircleArcBody closedCircleArc;
        ClosedEllipseArcBody closedEllipseArc;
        TextBody text;
        AppendTextBody appendText;
        MarkerBody marker;
        RasterBody raster;
        LineAttributes lineAttributes;
        FillAttributes fillAttributes;
        TextAttributes textAttributes;
        MarkerAttributes markerAttributes;
        ColorTableBody colorTable;
        PageBreakBody pageBreak;
        ReservedBody reserved;
    };
};
