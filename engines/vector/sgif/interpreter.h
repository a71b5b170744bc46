#pragma once

#include "engines/vector/sgif/encoding.h"
#include "engines/vector/sgif/transform.h"

#include <map>
#include <set>
#include <variant>

namespace glancer::sgif {

/// A type, size or colour index; a factor; or one of the two attributes that have several numbers.
using AttributeValue = std::variant<int, double, Orientation, Alignment>;

/// Reads the first picture of an SGIF body, or of any binary CGM with fixed-point reals. A malformed element throws.
class Interpreter {
public:
    /// Reads up to the picture's body.
    Interpreter(ByteReader& in, const engine::Trace& trace);

    const std::string& metafileName() const { return m_metafileName; }
    Bounds extent() const { return m_transform.extent(); }
    Rgb background() const { return m_background; }

    /// Nothing at the end of the picture.
    std::optional<Primitive> next();
    /// As it holds for that primitive, in the coordinates of extent().
    AttributeValue attribute(Element element) const;
    /// What the colour indexes refer to.
    std::span<const Rgb> colorTable() const;

private:
    void readTrailer();
    void readUpTo(Element wanted);
    Element nextElement();
    void readState(Element element, ByteReader& in);
    void skipRest(ByteReader& in) const;

    void readMetafileName(ByteReader& in);
    void readDescriptor(Element element, ByteReader& in);
    void readExtent(ByteReader& in);
    void readColorTable(ByteReader& in);
    void readApplicationData(ByteReader& in);
    std::optional<AttributeValue> readAttribute(Element element, ByteReader& in) const;
    std::optional<Primitive> readPrimitive(Element element, ByteReader& in) const;
    Alignment resolved(Alignment alignment) const;

    ByteReader& m_in;
    const engine::Trace& m_trace;
    cgm::ElementCursor m_cursor;
    Encoding m_encoding;
    Transform m_transform;
    std::string m_metafileName;
    Rgb m_background = white;
    bool m_hasDirectColors = false;
    std::vector<Rgb> m_colors = greyRamp();
    size_t m_colorCount = tableSize;
    std::optional<std::vector<Rgb>> m_trailerColors;
    std::set<Element> m_absoluteSizes;
    std::map<Element, AttributeValue> m_attributes;
};

} // namespace glancer::sgif
