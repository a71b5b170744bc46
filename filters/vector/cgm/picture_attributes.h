#pragma once

#include "filters/vector/cgm/descriptor.h"
#include "filters/vector/reading/drawing.h"

namespace glancer::cgm {

/// Turns the attribute elements into the attributes of a drawing.
class PictureAttributes {
public:
    /// All colours are given in the one model, whichever way the file selects them.
    PictureAttributes(Drawing& drawing, const Descriptor& descriptor, ColorModel model);

    /// Ignores the elements that are no attributes.
    void read(Element element, ByteReader& in);
    void readPrivate(PrivateRecord kind, ByteReader& in);
    /// Some descriptors, once read, set attributes to new defaults.
    void followDescriptor(Element element);

    /// For the next text.
    void prepareText();
    /// The same, with the characters made small enough for the box.
    void prepareText(Point box, size_t length);

    /// For the pixels of a cell array: from white to black, unless the file has a colour table.
    std::vector<Rgb> cellPalette(int bitsPerPixel) const;

private:
    void readFill(Element element, ByteReader& in);
    void readText(Element element, ByteReader& in);
    void readColor(ByteReader& in, Color& color) const;
    void readColorTable(ByteReader& in);
    void readAlignment(ByteReader& in);
    void selectFont(int index);
    void updateFillStyle();
    void setAllColors(Color color);
    void setTextHeight(int16_t height);
    Color colorAt(int index) const;

    Drawing& m_drawing;
    const Descriptor& m_descriptor;
    ColorModel m_model;
    bool m_hasColorTable = false;

    int m_interior = int(InteriorStyle::Hollow);
    int m_hatch = 1;
    int m_pattern = 1;

    int16_t m_textHeight = 1;
    double m_expansion = 1;
    int m_orientation = 0; ///< tenths of a degree
    int m_pathAngle = 0;
};

} // namespace glancer::cgm
