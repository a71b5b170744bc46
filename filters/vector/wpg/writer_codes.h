#pragma once

// The kit's attributes in WPG's numbers.

#include "codec/wpg.h"

struct AliasNameList;

namespace glancer::wpg {

int lineStyleFor(LineStyle style);
int markerTypeFor(MarkerKind kind);
/// Most patterns come in several densities, of which the nearest is taken.
int fillPatternFor(FillStyle style, int density);
HorizontalAlignment alignmentFor(::HorizontalAlignment alignment);
VerticalAlignment alignmentFor(::VerticalAlignment alignment);
/// By the caller's alias names and the face's name as for PostScript; WPG has no symbol font.
Font fontFor(const FaceRecord& face, const AliasNameList* aliases);

} // namespace glancer::wpg
