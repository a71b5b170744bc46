#include "engines/vector/sgif/encoding.h"

namespace glancer::sgif {

namespace {

int bytesOfPrecision(int bits, int fewestBits = 8)
{
    require(bits >= fewestBits && bits <= 32 && bits % 8 == 0, "a precision is not supported");
    return bits / 8;
}

} // namespace

bool Encoding::read(Element element, ByteReader& in)
{
    constexpr double colorScales[] = {1.0, 0.00389, 1.5199e-05, 5.9e-08};
    switch (element) {
    case Element::VdcType:
        m_realCoordinates = readChoice(in, int(cgm::VdcType::Real));
        return true;
    case Element::IntegerPrecision:
        m_integerBytes = bytesOfPrecision(in.i16());
        return true;
    case Element::IndexPrecision:
        m_indexBytes = bytesOfPrecision(integer(in));
        return true;
    case Element::VdcIntegerPrecision:
        m_coordinateBytes = bytesOfPrecision(integer(in), 16);
        return true;
    case Element::RealPrecision:
        m_realBits = readFixedPrecision(in);
        return true;
    case Element::VdcRealPrecision:
        m_realCoordinateBits = readFixedPrecision(in);
        return true;
    case Element::ColorPrecision:
        m_componentBytes = bytesOfPrecision(integer(in));
        m_colorScale = colorScales[m_componentBytes - 1];
        return true;
    case Element::ColorIndexPrecision:
        m_colorIndexBytes = bytesOfPrecision(integer(in));
        return true;
    case Element::ColorValueExtent:
        readColorExtent(in);
        return true;
    default:
        return false;
    }
}

int Encoding::readFixedPrecision(ByteReader& in) const
{
    const auto form = cgm::RealForm(in.i16());
    const int wholeBits = integer(in);
    const int fractionBits = integer(in);
    require(form == cgm::RealForm::Fixed && wholeBits == fractionBits && (wholeBits == 16 || wholeBits == 32),
            "only fixed-point reals are supported");
    return wholeBits + fractionBits;
}

/// Red stands for all three components.
void Encoding::readColorExtent(ByteReader& in)
{
    const auto readRed = [&] {
        ByteReader components = in.record(colorBytes());
        return double(cgm::readUnsigned(components, m_componentBytes));
    };
    const double lowest = readRed();
    const double highest = readRed();
    if (m_componentBytes > 1 && highest > lowest)
        m_colorScale = 255 / (highest - lowest);
}

int16_t Encoding::topWord(ByteReader& in, int bytes)
{
    if (bytes == 1)
        return in.i8();
    const int unusedBits = 8 * (4 - bytes);
    const int32_t value = int32_t(cgm::readUnsigned(in, bytes) << unusedBits) >> unusedBits;
    return int16_t(value / (1 << 8 * (bytes - 2)));
}

int16_t Encoding::coordinate(ByteReader& in) const
{
    if (!m_realCoordinates)
        return topWord(in, m_coordinateBytes);
    return narrow<int16_t>(cgm::readReal(in, cgm::RealForm::Fixed, m_realCoordinateBits) * INT16_MAX);
}

int Encoding::colorIndex(ByteReader& in) const
{
    const uint32_t value = cgm::readUnsigned(in, m_colorIndexBytes);
    return value < tableSize ? int(value) : 0;
}

uint8_t Encoding::component(ByteReader& in) const
{
    return uint8_t(std::min(cgm::readUnsigned(in, m_componentBytes) * m_colorScale, 255.0));
}

int readChoice(ByteReader& in, int highest)
{
    const int value = in.i16();
    require(value >= 0 && value <= highest, "a mode is unknown");
    return value;
}

std::string readStrings(ByteReader& in)
{
    std::string joined;
    while (!in.atEnd())
        joined += cgm::readString(in);
    return joined;
}

} // namespace glancer::sgif
