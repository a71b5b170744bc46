#pragma once

#include "codec/errors.h"

#include <algorithm>
#include <cstdint>

namespace glancer {

/// A colour component for the formats that give it sixteen bits.
constexpr uint16_t widened(uint8_t component)
{
    return uint16_t(component << 8 | component);
}

/// Cuts toward zero, but does not let a rounding error make 95 of what is 96.
template <typename Field>
Field truncated(double value)
{
    return narrow<Field>(value * (1 + 1e-12));
}

/// A picture of no known size is taken to be meant for the screen.
template <typename Field>
Field dotsPerInch(int pixels, double inches)
{
    return inches > 0 ? truncated<Field>(std::min<double>(pixels / inches, std::numeric_limits<Field>::max())) : 96;
}

} // namespace glancer
