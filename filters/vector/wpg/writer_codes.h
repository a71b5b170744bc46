#pragma once

// The kit's attributes in WPG's numbers.

#include "codec/wpg.h"

namespace glancer::wpg {

int lineStyleFor(LineStyle style);
int markerTypeFor(MarkerKind kind);
/// Most patterns come in several densities, of which the nearest is taken.
int fillPatternFor(FillStyle style, int density);
HorizontalAlignment alignmentFor(::HorizontalAlignment alignment);
VerticalAlignment alignmentFor(::VerticalAlignment alignment);
Font fontFor(const FaceRecord& face);

} // namespace glancer::wpg
