/*
 * Reads the header that stands before an object's data and does the matrix arithmetic for it.
 * readPlacement takes a word of flags, then the optional fields they announce in a fixed order,
 * and puts the object's own matrix inside that of its group. The resulting Placement maps the
 * object's points, with the results clamped to the coordinate range.
 */
#include "filters/vector/wpg2/wpg2.h"

#include "filters/vector/reading/drawing.h"

#include <cmath>

namespace glancer::wpg2 {

namespace {

enum ObjectFlag : uint16_t {
    Tapered = 0x0001,
    Translated = 0x0002,
    Skewed = 0x0004,
    Scaled = 0x0008,
    Rotated = 0x0010,
    HasId = 0x0020,
    HasEditLock = 0x0080,
    Filled = 0x2000,
    Closed = 0x4000,
    Framed = 0x8000,
};

double readFixed(ByteReader& in)
{
    return in.i32() / 65536.0;
}

/// The low word of a whole part that follows its fraction.
double readOffset(ByteReader& in)
{
    ByteReader field = in.record(6);
    field.skip(2);
    return field.i16();
}

/// One word, or two where the first has its top bit set (then it holds the high bits).
void skipObjectId(ByteReader& in)
{
    constexpr uint16_t longId = 0x8000;
    in.skip((in.u16() & longId) != 0 ? 2 : 0);
}

} // namespace

Matrix Matrix::operator*(const Matrix& inner) const
{
    return {xx * inner.xx + xy * inner.yx, xx * inner.xy + xy * inner.yy, xx * inner.dx + xy * inner.dy + dx,
            yx * inner.xx + yy * inner.yx, yx * inner.xy + yy * inner.yy, yx * inner.dx + yy * inner.dy + dy};
}

Point Matrix::map(Point point, double bias) const
{
    const double x = xx * point.x + xy * point.y + dx + bias;
    const double y = yx * point.x + yy * point.y + dy + bias;
    // Products of deeply nested matrices can overflow to infinity, and infinity times 0 is NaN,
    // which has no place in any range.
    require(!std::isnan(x) && !std::isnan(y), "a transformation is out of range");
    return {clampedLength(x), clampedLength(y)};
}

Placement readPlacement(ByteReader& in, const std::optional<Matrix>& group)
{
    const auto has = [flags = in.u16()](int mask) { return (flags & mask) != 0; };
    Placement placement{.filled = has(Filled), .closed = has(Closed), .framed = has(Framed), .matrix = group};
    in.skip(has(HasEditLock) ? 4 : 0);
    if (has(HasId))
        skipObjectId(in);

    Matrix own;
    if (has(Rotated))
        placement.rotation = readFixed(in);
    // A rotated object stores both pairs, whatever its scale and skew flags say, so the angle
    // itself does not enter the matrix.
    if (has(Scaled | Rotated)) {
        own.xx = readFixed(in);
        own.yy = readFixed(in);
    }
    if (has(Skewed | Rotated)) {
        own.xy = readFixed(in);
        own.yx = readFixed(in);
    }
    if (has(Translated)) {
        own.dx = readOffset(in);
        own.dy = readOffset(in);
    }
    // The object's matrix applies first, then the group's. With none of these flags the group's
    // matrix stands unchanged.
    if (has(Translated | Skewed | Scaled | Rotated))
        placement.matrix = group.value_or(Matrix()) * own;
    in.skip(has(Tapered) ? 8 : 0);
    return placement;
}

Rgb RecordData::color(bool wide)
{
    const auto component = [&] { return wide ? uint8_t(u16() >> 8) : u8(); };
    // Braces evaluate from left to right, which keeps the components in file order.
    return {component(), component(), component()};
}

} // namespace glancer::wpg2
