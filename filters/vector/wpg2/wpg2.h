#pragma once

// WordPerfect Graphics, version 2: its records, and the header that places each object.

#include "codec/byte_reader.h"
#include "filterkit/geometry.h"

namespace glancer::wpg2 {

/// The class of the records that make up the picture.
constexpr int graphicsClass = 4;

/// The `Wide` kinds have 16 bits a colour component, or 32 a coordinate.
enum class Record : uint8_t {
    Start = 1,
    End = 2,
    Palette = 12,
    WidePalette = 13,
    BitmapData = 14,
    TextData = 15,
    Polyline = 21,
    Polycurve = 23,
    Rectangle = 24,
    Arc = 25,
    CompoundPolygon = 26,
    Bitmap = 27,
    TextLine = 28,
    TextBlock = 29,
    Chart = 31,
    Group = 32,
    PenColor = 37,
    WidePenColor = 38,
    PenStyle = 41,
    PenSize = 43,
    WidePenSize = 44,
    LineEnds = 45,
    BrushColor = 49,
    WideBrushColor = 50,
    BrushBackground = 51,
    WideBrushBackground = 52,
    BrushPattern = 53,
};

/// x' = xx x + xy y + dx, y' = yx x + yy y + dy.
struct Matrix {
    double xx = 1, xy = 0, dx = 0;
    double yx = 0, yy = 1, dy = 0;

    /// First `inner`, then this.
    Matrix operator*(const Matrix& inner) const;
    Point mapTruncating(Point point) const { return map(point, 0); }
    Point mapRounding(Point point) const { return map(point, 0.5); }

private:
    Point map(Point point, double bias) const;
};

/// The header of an object.
struct Placement {
    bool filled = false;
    bool closed = false;
    bool framed = false;
    /// The object's own, within that of its group.
    std::optional<Matrix> matrix;
    double rotation = 0; ///< degrees

    Point mapTruncating(Point point) const { return matrix ? matrix->mapTruncating(point) : point; }
    Point mapRounding(Point point) const { return matrix ? matrix->mapRounding(point) : point; }
};

Placement readPlacement(ByteReader& in, const std::optional<Matrix>& group);

/// The data of a record, with coordinates in the precision of its file.
struct RecordData : ByteReader {
    bool doublePrecision = false;

    /// Without its fraction.
    int16_t coordinate()
    {
        skip(doublePrecision ? 2 : 0);
        return i16();
    }

    Point point() { return {coordinate(), coordinate()}; }
    Rgb color(bool wide);
};

} // namespace glancer::wpg2
