#pragma once

#include "codec/cgm_precisions.h"
#include "engines/vector/sgif/primitive.h"

namespace glancer::sgif {

/// How a metafile stores its numbers, as its descriptor says. Whatever that is, a value is read into 16 bits.
class Encoding {
public:
    /// False when the element is none of the precisions.
    bool read(Element element, ByteReader& in);

    int integer(ByteReader& in) const { return m_precisions.integer(in); }
    int index(ByteReader& in) const { return m_precisions.index(in); }
    int16_t coordinate(ByteReader& in) const;
    Point point(ByteReader& in) const { return {coordinate(in), coordinate(in)}; }
    double real(ByteReader& in) const { return cgm::readReal(in, cgm::RealForm::Fixed, int(m_precisions.real.bits())); }
    /// One beyond the table reads as 0.
    int colorIndex(ByteReader& in) const;
    Rgb color(ByteReader& in) const { return {component(in), component(in), component(in)}; }

    int colorBytes() const { return 3 * m_precisions.colorBytes; }
    int colorIndexBytes() const { return m_precisions.colorIndexBytes; }

private:
    uint8_t component(ByteReader& in) const;
    void readColorExtent(ByteReader& in);

    cgm::Precisions m_precisions{cgm::Precisions::Narrowing::TopWord};
    double m_colorScale = 1;
};

/// An enumeration from 0 to `highest`.
int readChoice(ByteReader& in, int highest);
/// The rest of the parameters, which are strings, joined.
std::string readStrings(ByteReader& in);

} // namespace glancer::sgif
