#pragma once

// The bytes that open a file of these formats, which the detector, the driver's sniffer, the engines' check of a
// picture's kind and the readers all recognise. Each says here once what the mark is; what a match means stays with
// each of them.

#include "codec/padded_view.h"

#include <array>

namespace glancer::marks {

/// A mark as the file has it.
using Mark = std::string_view;

constexpr Mark odaGroup3 = "\xBC\xBA\xDA\xED\xED\xDA\xBA\xBC";
constexpr Mark odaGroup3TwoDimensional = "\xBC\xAB\xAD\xED\xED\xAD\xAB\xBC";
constexpr Mark odaGroup4 = "\xDC\xCF\xEF\xFD\xFD\xEF\xCF\xDC";
constexpr Mark odaRaw = "\xCC\xBF\xDF\xED\xED\xDF\xBF\xCC";
/// Notes keeps its bitmaps in a form of the same family.
constexpr Mark notesBitmap = "\xBC\xAF\xCF\xDD\xDD\xCF\xAF\xBC";
constexpr Mark dcx = "\xB1\x68\xDE\x3A";
/// Of an EPS file that begins with the header that points at its PostScript and its preview.
constexpr Mark epsPreview = "\xC5\xD0\xD3\xC6";

namespace detail {

template <const Mark& mark>
constexpr auto hexPairs()
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<char, mark.size() * 3 - 1> text{};
    for (size_t i = 0; i < mark.size(); ++i) {
        const auto byte = uint8_t(mark[i]);
        text[i * 3] = digits[byte >> 4];
        text[i * 3 + 1] = digits[byte & 0xF];
        if (i * 3 + 2 < text.size())
            text[i * 3 + 2] = ' ';
    }
    return text;
}

template <const Mark& mark>
constexpr auto hexPairsOf = hexPairs<mark>();

} // namespace detail

/// The mark in the signature language: "B1 68 DE 3A".
template <const Mark& mark>
constexpr Signature signatureOf{detail::hexPairsOf<mark>.data(), detail::hexPairsOf<mark>.size()};

static_assert(signatureOf<dcx> == "B1 68 DE 3A");

} // namespace glancer::marks
