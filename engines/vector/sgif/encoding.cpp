/*
 * Decodes the numbers, colours and strings of a metafile according to the precisions that it
 * declares. Encoding::read takes in the declarations and has to see them before the values that
 * depend on them, because the other readers use whatever precisions and colour scale are current.
 */
#include "engines/vector/sgif/encoding.h"

namespace glancer::sgif {

namespace {

/// Only fixed-point reals of two equal halves are read.
void checkReal(const cgm::RealPrecision& real)
{
    require(real.form == cgm::RealForm::Fixed && real.wholeBits == real.fractionBits
                && (real.wholeBits == 16 || real.wholeBits == 32),
            "only fixed-point reals are supported");
}

} // namespace

bool Encoding::read(Element element, ByteReader& in)
{
    constexpr double colorScales[] = {1.0, 0.00389, 1.5199e-05, 5.9e-08};
    if (element == Element::ColorValueExtent) {
        readColorExtent(in);
        return true;
    }
    if (!m_precisions.read(element, in))
        return false;
    switch (element) {
    // This leaves 16, 24 and 32 bits.
    case Element::VdcIntegerPrecision:
        require(m_precisions.vdcIntegerBits >= 16 && m_precisions.vdcIntegerBits <= 32
                    && m_precisions.vdcIntegerBits % 8 == 0,
                "a precision is not supported");
        break;
    case Element::RealPrecision:
        checkReal(m_precisions.real);
        break;
    case Element::VdcRealPrecision:
        checkReal(m_precisions.vdcReal);
        break;
    case Element::ColorPrecision:
        // The scale brings a component of 1 to 4 bytes down to 0 to 255. With two bytes, 65535 *
        // 0.00389 is 254.9, which component() cuts to 254. A later colour extent replaces this
        // scale.
        m_colorScale = colorScales[m_precisions.colorBytes - 1];
        break;
    default:
        break;
    }
    return true;
}

/// Red stands for all three components.
void Encoding::readColorExtent(ByteReader& in)
{
    const auto readRed = [&] {
        // A whole colour is taken as one record, so the reader moves past green and blue although
        // only red is read.
        ByteReader components = in.record(colorBytes());
        return double(cgm::readUnsigned(components, m_precisions.colorBytes));
    };
    const double lowest = readRed();
    const double highest = readRed();
    // One-byte components keep their scale of 1, and an extent without width is ignored, which
    // avoids a division by zero. An extent from 0 to 1000 gives 0.255, so 500 is read as 127.
    if (m_precisions.colorBytes > 1 && highest > lowest)
        m_colorScale = 255 / (highest - lowest);
}

int16_t Encoding::coordinate(ByteReader& in) const
{
    if (m_precisions.vdcType == cgm::VdcType::Integer)
        return m_precisions.vdcInteger(in);
    // Real coordinates are spread over the 16-bit range: 1.0 becomes 32767.
    return narrow<int16_t>(cgm::readReal(in, cgm::RealForm::Fixed, int(m_precisions.vdcReal.bits())) * INT16_MAX);
}

int Encoding::colorIndex(ByteReader& in) const
{
    const uint32_t value = cgm::readUnsigned(in, m_precisions.colorIndexBytes);
    // The comparison comes before the conversion to int, so a very large index cannot turn
    // negative.
    return value < tableSize ? int(value) : 0;
}

uint8_t Encoding::component(ByteReader& in) const
{
    return uint8_t(std::min(cgm::readUnsigned(in, m_precisions.colorBytes) * m_colorScale, 255.0));
}

int readChoice(ByteReader& in, int highest)
{
    const int value = in.i16();
    // Negative values are refused too, so a caller may use the result as an index into a table of
    // highest + 1 entries.
    require(value >= 0 && value <= highest, "a mode is unknown");
    return value;
}

std::string readStrings(ByteReader& in)
{
    std::string joined;
    // This reads to the reader's end, so the reader must hold the parameters of one element only.
    while (!in.atEnd())
        joined += cgm::readString(in);
    return joined;
}

} // namespace glancer::sgif
