#pragma once

#include "codec/cgm_reader.h"
#include "engines/vector/sgif/primitive.h"

namespace glancer::sgif {

/// How a metafile stores its numbers, as its descriptor says. Whatever that is, a value is read into 16 bits.
class Encoding {
public:
    /// False when the element is none of the precisions.
    bool read(Element element, ByteReader& in);

    int integer(ByteReader& in) const { return topWord(in, m_integerBytes); }
    int index(ByteReader& in) const { return topWord(in, m_indexBytes); }
    int16_t coordinate(ByteReader& in) const;
    Point point(ByteReader& in) const { return {coordinate(in), coordinate(in)}; }
    double real(ByteReader& in) const { return cgm::readReal(in, cgm::RealForm::Fixed, m_realBits); }
    /// One beyond the table reads as 0.
    int colorIndex(ByteReader& in) const;
    Rgb color(ByteReader& in) const { return {component(in), component(in), component(in)}; }

    int colorBytes() const { return 3 * m_componentBytes; }
    int colorIndexBytes() const { return m_colorIndexBytes; }

private:
    static int16_t topWord(ByteReader& in, int bytes);
    uint8_t component(ByteReader& in) const;
    int readFixedPrecision(ByteReader& in) const;
    void readColorExtent(ByteReader& in);

    bool m_realCoordinates = false;
    int m_integerBytes = 2;
    int m_indexBytes = 2;
    int m_coordinateBytes = 2;
    int m_realBits = 32;
    int m_realCoordinateBits = 32;
    int m_componentBytes = 1;
    int m_colorIndexBytes = 1;
    double m_colorScale = 1;
};

/// An enumeration from 0 to `highest`.
int readChoice(ByteReader& in, int highest);
/// The rest of the parameters, which are strings, joined.
std::string readStrings(ByteReader& in);

} // namespace glancer::sgif
