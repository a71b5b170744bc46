#pragma once

// How wide the numbers of a binary metafile are, as the precision elements of its descriptors say.

#include "codec/cgm_reader.h"

namespace glancer::cgm {

/// Of REAL PRECISION and VDC REAL PRECISION. A floating form counts exponent and fraction bits.
struct RealPrecision {
    RealForm form = RealForm::Fixed;
    int64_t wholeBits = 16;
    int64_t fractionBits = 16;

    int64_t bits() const { return wholeBits + fractionBits; }
    bool operator==(const RealPrecision&) const = default;
};

class Precisions {
public:
    /// How a number wider than 16 bits comes to the 16 bits that it is read into.
    enum class Narrowing {
        /// Its last bytes count, and a precision's own number may be written in any width.
        LowWord,
        /// Its first two count: 24- and 32-bit numbers are divided by 256 and 65,536. A precision's own number is an
        /// integer of the precision that holds when it comes.
        TopWord,
    };

    Precisions() = default;
    explicit Precisions(Narrowing narrowing)
        : m_narrowing(narrowing)
    {
    }

    /// False when the element sets none of them. An integer, index or colour width that is not a whole count of bytes
    /// up to four, or a VDC type other than integer and real, throws; what reals and coordinates a reader takes is
    /// its own choice.
    bool read(Element element, ByteReader& in);

    int16_t integer(ByteReader& in) const { return narrowed(in, integerBytes); }
    int16_t index(ByteReader& in) const { return narrowed(in, indexBytes); }
    int16_t vdcInteger(ByteReader& in) const { return narrowed(in, vdcIntegerBits / 8); }

    VdcType vdcType = VdcType::Integer;
    int integerBytes = 2;
    int indexBytes = 2;
    int vdcIntegerBits = 16;
    RealPrecision real;
    RealPrecision vdcReal;
    int colorBytes = 1;
    int colorIndexBytes = 1;

private:
    int16_t narrowed(ByteReader& in, int bytes) const;
    /// The number that gives a width, which fills the rest of the element.
    int64_t width(ByteReader& in) const;
    /// Of an integer, index or colour.
    static int bytesOf(int64_t bits);
    RealPrecision readReal(ByteReader& in) const;

    Narrowing m_narrowing = Narrowing::LowWord;
};

} // namespace glancer::cgm
