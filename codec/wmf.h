#pragma once

// Windows metafiles: their records, and the constants of the drawing interface that the records carry.

#include "codec/marks.h"

#include <cstdint>
#include <string_view>

namespace glancer::wmf {

/// The placeable header's first four bytes, as one little-endian number.
constexpr uint32_t placeableKey = [] {
    constexpr std::string_view bytes = marks::bytesOf<marks::wmfPlaceable>;
    uint32_t key = 0;
    for (size_t at = bytes.size(); at-- > 0;)
        key = key << 8 | uint8_t(bytes[at]);
    return key;
}();
constexpr int placeableHeaderBytes = 22;
constexpr int headerWords = 9;
constexpr int recordHeaderWords = 3;
constexpr int version1 = 0x0100;
constexpr int version3 = 0x0300;

enum class FileType : uint16_t { Memory = 1, Disk };

enum class Function : uint16_t {
    End = 0x0000,
    SaveDc = 0x001E,
    CreatePalette = 0x00F7,
    CreateBrush = 0x00F8,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    SetStretchBltMode = 0x0107,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    CreateBitmapIndirect = 0x02FD,
    Polygon = 0x0324,
    Polyline = 0x0325,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    Escape = 0x0626,
    CreateBitmap = 0x06FE,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    StretchDiBits = 0x0F43,
};

enum class PenStyle : uint16_t { Solid, Dash, Dot, DashDot, DashDotDot, Null, InsideFrame };
enum class BrushStyle : uint16_t { Solid, Null, Hatched, Pattern };
enum class Hatch : uint16_t { Horizontal, Vertical, Falling, Rising, Cross, DiagonalCross };
enum class BackgroundMode : uint16_t { Transparent = 1, Opaque };
enum class StretchMode : uint16_t { BlackOnWhite = 1, WhiteOnBlack, ColorOnColor };

/// The bits of SetTextAlign. Left and top are zero.
enum TextAlignment : uint16_t {
    AlignUpdatesPosition = 0x01,
    AlignRight = 0x02,
    AlignCentre = 0x06,
    AlignBottom = 0x08,
    AlignBaseline = 0x18,
};

/// The options of ExtTextOut that come with a rectangle. Its other options, such as the one for vertical spacing
/// (0x2000), have none.
enum TextOption : uint16_t { TextOpaque = 0x02, TextClipped = 0x04 };

constexpr bool hasTextRectangle(uint16_t options)
{
    return (options & (TextOpaque | TextClipped)) != 0;
}

enum class CharSet : uint8_t { Ansi, Default, Symbol, Oem = 255 };

/// A font's family is the high half of one byte, and its pitch the low half. Both count as FontFamily and FontPitch do.
constexpr int familyShift = 4;
constexpr int pitchMask = 0x0F;
constexpr int normalWeight = 400;
constexpr int boldWeight = 700;

constexpr uint32_t sourceCopy = 0x00CC0020;
constexpr uint32_t patternCopy = 0x00F00021;

} // namespace glancer::wmf
