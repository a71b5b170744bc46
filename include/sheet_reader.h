#pragma once

// The worksheet readers QBXLSVWR and QBWKSVWR, which hand their host one sheet, a record a call. Rows and columns count
// from 1 and lengths are twips. The blocks that records point at come from the HostPool and are the host's to free.

#include "include/io_object.h"

/// Red is the low byte.
using SheetColor = int32_t;

namespace sheet_color {
constexpr SheetColor none = -1, black = 0, white = 0xFFFFFF, red = 0x0000FF;
}

/// The bits of a cell's alignment.
namespace sheet_align {
constexpr uint8_t middle = 0x01, bottom = 0x02, top = 0x03, verticalMask = 0x03;
constexpr uint8_t centre = 0x04, right = 0x08, left = 0x0C, horizontalMask = 0x0C;
constexpr uint8_t fill = 0x10; ///< the text is repeated
constexpr uint8_t wrap = 0x20;
constexpr uint8_t across = 0x40; ///< centred over the blank cells to its right that have this bit too
constexpr uint8_t spill = 0x80;  ///< the text may run on into empty neighbours
} // namespace sheet_align

enum class BorderStyle : uint8_t { None, Dotted, Hair, Dashed, DashDotted, Thin, Medium, Thick, Double };

enum class ShapeKind : int16_t { Line = 30, Polyline, Polygon, Arc, Oval, RoundedRectangle, Rectangle };
enum class ShapeLine : int16_t { Solid, Dashed, Dotted, DashDot, DashDotDot, Invisible };
enum class ShapeFill : int16_t { Solid, None, Hatched };
enum class ShapeHatch : int16_t { Horizontal, Vertical, Falling, Rising, DiagonalCross, Cross };

#pragma pack(push, 1)

struct SheetFont {
    int16_t present; ///< 0: the sheet's font applies
    char name[32];
    int16_t points;
    uint8_t bold, italic, underline, strikeOut, characterSet, family;
};

struct SheetBorder {
    BorderStyle style;
    SheetColor color;
};

struct CellAttributes {
    enum Side { Left, Top, Right, Bottom };

    uint8_t alignment;
    SheetColor fill;
    SheetColor textColor;
    int16_t hasBorders;
    SheetBorder borders[4];
    SheetFont font;
};

/// In 1/16384 of the object's width and height.
struct ShapePoint {
    int16_t x, y;
};

struct ShapeRecord {
    ShapeKind kind;
    SheetColor background;
    ShapeLine lineStyle;
    int16_t lineWeight; ///< 0 hairline to 3 thick
    SheetColor lineColor;
    ShapeFill fillKind;
    SheetColor fillColor;
    ShapeHatch hatch;
    int16_t quadrant;   ///< a line's start, clockwise from top left; an arc's quarter, anticlockwise from top right
    int16_t arrowHeads; ///< 1 open, 2 filled; 3 and 4 the same at both ends
    int16_t pointCount;
    ShapePoint points[1]; ///< as many as counted; of a rounded rectangle, the size of its corners
};

#pragma pack(pop)

static_assert(sizeof(CellAttributes) == 73 && sizeof(ShapeRecord) == 32);

struct SheetLayout {
    int16_t rows, columns;
    int16_t printHeadings, printGridlines;
    int16_t columnWidth, rowHeight;
    int16_t leftMargin, rightMargin, topMargin, bottomMargin;
    int16_t printOption;
    SheetFont font;
    SheetColor fill; ///< what all columns have in common
};

/// Columns of one width, or rows of one height. Columns 0 to 0 stand for the default.
struct SheetRun {
    int16_t first, last, size;
};

struct SheetCell {
    int16_t column, row;
    char* text; ///< null when the cell shows nothing
    CellAttributes attributes;
};

struct SheetWindow {
    int16_t gridlines, headings;
};

enum class SheetObjectKind : int16_t { Text = 20, Shape = 23 };

struct SheetObject {
    SheetObjectKind kind;
    int16_t leftColumn, topRow, rightColumn, bottomRow;
    /// Within those cells: 1/1024 of a width, 1/256 of a height.
    int16_t leftOffset, topOffset, rightOffset, bottomOffset;
    void* data;                ///< a ShapeRecord; or a text, or null
    CellAttributes attributes; ///< of a text
};

enum class SheetRecordType : int16_t { Layout = 10, Columns, Row, Cell = 15, Window, Object };

struct SheetRecord {
    SheetRecordType type;
    union {
        SheetLayout layout;
        SheetRun run;
        SheetCell cell;
        SheetWindow window;
        SheetObject object;
    };
};

struct SheetReaderContext;

enum class SheetProgress : int16_t { Filled, Ended };

/// Null when the sheet cannot be read, or has no cells. Excel's selector is the offset of the sheet in the workbook's
/// stream, and that of Lotus the sheet's number from 0.
using SheetInit = SheetReaderContext*(IoObject* input, int32_t selector);
/// The layout comes first, then the columns, then the rest in the file's order.
using SheetProcess = SheetProgress(SheetReaderContext* context, SheetRecord* record);
/// Returns 0, or -1 for a null context.
using SheetTheEnd = int16_t(SheetReaderContext* context);

namespace sheet_reader {
constexpr const char* excelFileName = "qbxlsvwr.dll";
constexpr const char* lotusFileName = "qbwksvwr.dll";
constexpr int initOrdinal = 10;
constexpr int processOrdinal = 11;
constexpr int theEndOrdinal = 12;

constexpr int columnCount = 256;
/// A longer record ends the sheet.
constexpr int longestRecord = 20476;
/// In the text of a cell that is aligned to fill it: the character after it is repeated in its place across the
/// cell's width, around the rest of the text.
constexpr char fillMark = '\x1F';
} // namespace sheet_reader

extern "C" {
SheetInit XLSINIT, WKSINIT;
SheetProcess XLSPROCESS, WKSPROCESS;
SheetTheEnd XLSTHEEND, WKSTHEEND;
}
