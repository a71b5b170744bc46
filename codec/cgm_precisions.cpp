/*
 * Keeps the widths that precision elements set, which integer(), index() and vdcInteger() then
 * apply through narrowed(). Elements must be read in file order: under TopWord, width() reads a
 * precision with the integer width in force, so an INTEGER PRECISION changes how later ones are
 * read. bytesOf() throws before the assignment, so a refused width leaves the old one standing.
 */
#include "codec/cgm_precisions.h"

namespace glancer::cgm {

bool Precisions::read(Element element, ByteReader& in)
{
    switch (element) {
    case Element::VdcType: {
        const int value = in.i16();
        require(value == int(VdcType::Integer) || value == int(VdcType::Real), "a mode is unknown");
        vdcType = VdcType(value);
        return true;
    }
    case Element::IntegerPrecision:
        // Which is itself a 16-bit integer, whatever the precision was.
        integerBytes = bytesOf(m_narrowing == Narrowing::TopWord ? in.i16() : width(in));
        return true;
    case Element::IndexPrecision:
        indexBytes = bytesOf(width(in));
        return true;
    case Element::VdcIntegerPrecision:
        vdcIntegerBits = int(width(in));
        return true;
    case Element::RealPrecision:
        real = readReal(in);
        return true;
    case Element::VdcRealPrecision:
        vdcReal = readReal(in);
        return true;
    case Element::ColorPrecision:
        colorBytes = bytesOf(width(in));
        return true;
    case Element::ColorIndexPrecision:
        colorIndexBytes = bytesOf(width(in));
        return true;
    default:
        return false;
    }
}

int16_t Precisions::narrowed(ByteReader& in, int bytes) const
{
    if (m_narrowing == Narrowing::LowWord)
        return int16_t(readUnsigned(in, bytes));
    if (bytes == 1)
        return in.i8();
    const int unusedBits = 8 * (4 - bytes);
    // Moves the sign bit up to bit 31 and back again to extend it. The 24-bit FF FE 80 becomes
    // -384, and dividing by 256 gives -1, since division drops the fraction where a shift would
    // give -2.
    const int32_t value = int32_t(readUnsigned(in, bytes) << unusedBits) >> unusedBits;
    return int16_t(value / (1 << 8 * (bytes - 2)));
}

int64_t Precisions::width(ByteReader& in) const
{
    return m_narrowing == Narrowing::TopWord ? integer(in) : int16_t(readUnsigned(in, in.remaining()));
}

int Precisions::bytesOf(int64_t bits)
{
    require(bits == 8 || bits == 16 || bits == 24 || bits == 32, "a precision is not supported");
    return int(bits / 8);
}

RealPrecision Precisions::readReal(ByteReader& in) const
{
    const auto form = RealForm(in.i16());
    if (m_narrowing == Narrowing::TopWord) {
        const int64_t wholeBits = integer(in);
        return {form, wholeBits, integer(in)};
    }
    // The form has been read by now, so the rest splits evenly: four bytes left give two to each
    // width.
    const int64_t bytes = in.remaining() / 2;
    const int64_t wholeBits = readUnsigned(in, bytes);
    return {form, wholeBits, readUnsigned(in, bytes)};
}

} // namespace glancer::cgm
