#pragma once

#include "codec/bytes.h"

#include <optional>

namespace glancer::engine {

/// How a program begins that keeps the structuring conventions.
constexpr std::string_view postScriptSignature = "%!PS-Adobe";

/// The operands of PostScript's image operator, unchecked.
struct SampledImage {
    double width = 0, height = 0, bits = 0;
    double widthInPoints = 0, heightInPoints = 0; ///< zero when nothing has scaled it
    bool bottomUp = false;
    Bytes pattern;            ///< what a constant procedure returns, again and again
    std::string_view samples; ///< without a pattern: the rest of the program
};

struct ImageSearch {
    bool takesAnySamples = false; ///< binary and coloured ones too
    size_t mostSteps = SIZE_MAX;  ///< each token is one, and each character of white space
};

/// Looks for `width height bits [matrix] {procedure} image`, and `x y scale` somewhere before. Nothing is executed.
std::optional<SampledImage> findSampledImage(std::string_view program, ImageSearch search = {});

} // namespace glancer::engine
