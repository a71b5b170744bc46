#pragma once

// What the body of an SGIF file draws with. The body is a binary CGM whose y grows upward.

#include "codec/cgm.h"
#include "filterkit/geometry.h"

#include <string>

namespace glancer::sgif {

using cgm::Element;
using cgm::InteriorStyle;

/// One figure or text. The rays of an arc are points on them, where the standard has vectors from the centre.
struct Primitive {
    Element element;
    Points points; ///< in the order of the element's parameters
    std::optional<int> radius;
    std::optional<int> closure; ///< of a closed arc: an ArcClosure
    bool isFinal = true;        ///< of a text: nothing is appended to it
    std::string text;
};

struct Orientation {
    Point up{0, 1};
    Point base{1, 0};
    bool operator==(const Orientation&) const = default;
};

struct Alignment {
    cgm::HorizontalAlignment horizontal{};
    VerticalAlignment vertical{};
    double continuousHorizontal = 0;
    double continuousVertical = 0;
    bool operator==(const Alignment&) const = default;
};

/// Application Data that gives the exact colour of the attribute before it, as "L 255 0 0 2": the attribute's letter,
/// red, green, blue, and the colour's place in the list at the end of the file.
constexpr int colorRecordId = 0x3333;
constexpr std::pair<Element, char> colorLetters[] = {
    {Element::LineColor, 'L'}, {Element::MarkerColor, 'M'}, {Element::FillColor, 'F'},
    {Element::EdgeColor, 'E'}, {Element::TextColor, 'T'},
};

/// After that list come its count, its position and this mark.
constexpr uint16_t trailerMark = 0xA55A;
constexpr int trailerTailBytes = 8;
constexpr size_t tableSize = 256;

inline std::vector<Rgb> greyRamp()
{
    std::vector<Rgb> ramp;
    for (size_t i = 0; i < tableSize; ++i)
        ramp.push_back({uint8_t(i), uint8_t(i), uint8_t(i)});
    return ramp;
}

} // namespace glancer::sgif
