#pragma once

// How SetPolyFillMode tells a metafile's polygons to fill.

#include "include/graphic_object.h"

#include <cstdint>

namespace glancer::wmf {

/// Alternate, the even-odd rule, is what a device context begins with.
enum class PolyFillMode : uint16_t { Alternate = 1, Winding };

constexpr FillRule fillRuleOf(PolyFillMode mode)
{
    return mode == PolyFillMode::Winding ? FillRule::NonZero : FillRule::EvenOdd;
}

} // namespace glancer::wmf
