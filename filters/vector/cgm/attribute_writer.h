#pragma once

#include "codec/cgm_writer.h"
#include "filters/vector/color_map.h"
#include "filters/vector/lettering.h"
#include "include/filter.h"

#include <optional>

namespace glancer::cgm {

/// The parameters of an Application Data element that holds one of our records.
inline Parameters privateRecord(PrivateRecord kind, const Parameters& values)
{
    std::string data(privateRecordOwner);
    data += asText(values.view());
    return Parameters().words({int(kind)}).name(data);
}

/// Turns attribute objects into elements, for the values that differ from those in force. What CGM cannot say goes into
/// private records, after the nearest thing that it can.
class AttributeWriter {
public:
    /// Takes the context's alias font names, and reads the caller's file of them if there are none yet.
    AttributeWriter(ByteWriter& out, ConversionContext& context);
    AttributeWriter(const AttributeWriter&) = delete;
    AttributeWriter& operator=(const AttributeWriter&) = delete;
    ~AttributeWriter();

    /// The fonts that texts are given by number.
    static Parameters fontList();

    /// At the beginning of the picture's body.
    void begin();
    void set(const LineAttributes& line);
    void set(const FillAttributes& fill);
    void set(const TextAttributes& text);
    void set(const MarkerAttributes& marker);
    /// A reader forgets the colours in force when the way of selecting them changes.
    void repeatColors();

    ColorMap& colors() { return m_colors; }

private:
    void write(Element element, std::initializer_list<int> words);
    void writeChange(Element element, int& last, int value);
    void setColor(ColorUse use, Color color);
    void writeColor(ColorUse use, Color color);
    void setInterior(FillStyle style, int pattern);
    void setFace(const FaceRecord& given);
    int fontIndex(const FaceRecord& face) const;

    static constexpr int unwritten = -1;

    ByteWriter& m_out;
    ConversionContext& m_context;
    bool m_ownsAliases = false;
    ColorMap m_colors;
    std::array<std::optional<Color>, colorUseCount> m_lastColors;

    LineStyle m_lineStyle = LineStyle::Solid, m_edgeStyle = LineStyle::Solid;
    int m_lineWidth = unwritten, m_edgeWidth = unwritten, m_edgeVisible = false;
    std::pair<int, int> m_passThrough{};
    std::pair<FillStyle, int> m_interior{FillStyle::Hollow, 0};
    FillRule m_fillRule = FillRule::Usual;
    MarkerKind m_markerKind = MarkerKind::Asterisk;
    int m_markerSize = unwritten;
    std::optional<int> m_textAngle;
    double m_expansion = 1;
    int m_characterHeight = unwritten, m_fontIndex = 1;
    TextPath m_textPath = TextPath::Right;
    std::pair<::HorizontalAlignment, VerticalAlignment> m_alignment{};
    FaceRecord m_face = plainFace(StandardFont::Courier);
};

} // namespace glancer::cgm
