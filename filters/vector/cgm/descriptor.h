#pragma once

#include "codec/cgm_precisions.h"
#include "include/graphic_object.h"

#include <optional>

namespace glancer::cgm {

/// What the descriptors of the metafile and of its picture say about the elements that follow.
struct Descriptor {
    /// Throws for what the reader cannot follow, and ignores the elements that are no descriptors.
    void read(Element element, ByteReader& in);

    /// Scaled from the colour value extent, which old clip art sets to 1000.
    Rgb readDirectColor(ByteReader& in) const;
    /// A line's or an edge's width, or a marker's size. A scale factor counts as so many units.
    int16_t readSize(ByteReader& in, SizeMode mode) const;

    bool fromOurTools = false;
    Precisions precisions;
    uint32_t largestColorValue = 255;
    std::vector<std::string> fonts;

    ColorSelection colorSelection = ColorSelection::Indexed;
    SizeMode lineWidthMode = SizeMode::Scaled;
    SizeMode markerSizeMode = SizeMode::Scaled;
    SizeMode edgeWidthMode = SizeMode::Scaled;
    Bounds extent{0, 0, INT16_MAX, INT16_MAX};
    /// Of a picture in metric units; abstract units have no length.
    std::optional<double> millimetresPerUnit;

private:
    void checkPrecision(Element element, const ByteReader& in) const;
    void readScalingMode(ByteReader& in);
    void readFontList(ByteReader& in);
};

/// The one number that an element holds, whatever its precision.
inline int16_t readValue(ByteReader& in)
{
    return int16_t(readUnsigned(in, in.remaining()));
}

} // namespace glancer::cgm
