#pragma once

// The bytes that open a file of these formats, which the detector, the driver's sniffer, the engines' check of a
// picture's kind and the readers all recognise. Each says here once what the mark is; what a match means stays with
// each of them.

#include "codec/padded_view.h"

#include <array>

namespace glancer::marks {

/// A mark in the signature language: pairs of hexadecimal digits, as the recognisers' tables write them.
using Mark = Signature;

constexpr Mark odaGroup3 = "BC BA DA ED ED DA BA BC";
constexpr Mark odaGroup3TwoDimensional = "BC AB AD ED ED AD AB BC";
constexpr Mark odaGroup4 = "DC CF EF FD FD EF CF DC";
constexpr Mark odaRaw = "CC BF DF ED ED DF BF CC";
/// Notes keeps its bitmaps in a form of the same family.
constexpr Mark notesBitmap = "BC AF CF DD DD CF AF BC";
constexpr Mark dcx = "B1 68 DE 3A";
/// Of an EPS file that begins with the header that points at its PostScript and its preview.
constexpr Mark epsPreview = "C5 D0 D3 C6";

namespace detail {

template <const Mark& mark>
constexpr auto bytes()
{
    std::array<char, (mark.size() + 1) / 3> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(leadingHexByte(mark.substr(3 * i, 2)));
    return bytes;
}

template <const Mark& mark>
constexpr auto bytesOf = bytes<mark>();

} // namespace detail

/// The bytes themselves, as the file has them.
template <const Mark& mark>
constexpr std::string_view bytesOf{detail::bytesOf<mark>.data(), detail::bytesOf<mark>.size()};

} // namespace glancer::marks
