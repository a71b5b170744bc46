#pragma once

#include "codec/errors.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace glancer {

/// For the formats that name the program that wrote them.
constexpr std::string_view writerSignature = "Solvane ZDN: MRIF V1.0.0";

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
