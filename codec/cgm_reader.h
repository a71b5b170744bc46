#pragma once

// The framing of a binary Computer Graphics Metafile, for those who read one.

#include "codec/byte_reader.h"
#include "codec/cgm.h"

#include <optional>

namespace glancer::cgm {

/// Steps through the elements. The partitions of one are joined.
class ElementCursor {
public:
    /// Moves to the element that comes next in `in`. The end of the data reads as End Metafile; an element that is cut
    /// short throws.
    Element next(ByteReader& in);

    Element element() const { return m_element; }
    /// Big-endian. They last until `in` is read on.
    ByteReader& parameters() { return m_parameters; }
    /// False when the element's length is odd and the byte after it is not zero.
    bool isPaddedWithZero() const { return m_padding == 0; }

private:
    ByteView takePadded(ByteReader& in, int length);

    uint8_t m_padding = 0;
    Element m_element = Element::NoOp;
    ByteReader m_parameters;
    Bytes m_joined;
};

/// The values of one of our own records, and what they are.
struct PrivateValues {
    PrivateRecord kind;
    ByteReader values;
};

/// Application data of ours, in the form of today or of older files; nothing for another's, or for a kind or length
/// that we do not write. The identifier is an integer of `integerBytes`. The values last as the parameters do.
std::optional<PrivateValues> readPrivateRecord(ByteReader& in, int integerBytes);

/// An unsigned number of any whole count of bytes, of which the last four count.
uint32_t readUnsigned(ByteReader& in, int64_t bytes);
/// Lasts as a view does.
std::string_view readString(ByteReader& in);
/// `bits` is the whole width, 32 or 64.
double readReal(ByteReader& in, RealForm form, int bits);

} // namespace glancer::cgm
