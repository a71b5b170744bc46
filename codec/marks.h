#pragma once

// The bytes that open a file of these formats, which the detector, the driver's sniffer, the engines' check of a
// picture's kind and the readers all recognise. Each says here once what the mark is; what a match means stays with
// each of them.

#include "codec/padded_view.h"

#include <algorithm>
#include <array>

namespace glancer::marks {

/// A mark in the signature language, as the recognisers' tables write it. One of single bytes and texts alone has
/// `bytesOf`; one with a choice of bytes serves only in signatures.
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
/// Of a Windows metafile: behind the header that places it on a page, and its own header after the low byte of its
/// type, which gives the header's size in words and version 1 or 3.
constexpr Mark wmfPlaceable = "D7 CD C6 9A", wmfHeaderAfterType = "00 09 00 00 01|03";
/// Of every WordPerfect file, whose next bytes tell documents, graphics and the rest apart; of an Ami Pro drawing; and
/// of the engines' interchange files, for pictures and for drawings.
constexpr Mark wordPerfect = "FF 'WPC'", amiProDraw = "'SM' 02 01", siif = "'SIIF VERSION'", sgif = "'SGIF VERSION'";

/// More of a signature, written where a mark is joined to it.
template <size_t size>
struct Text {
    std::array<char, size> chars{};

    constexpr Text(const char (&text)[size]) { std::copy_n(text, size, chars.begin()); }
    constexpr std::string_view view() const { return {chars.data(), size - 1}; }
};

namespace detail {

/// Calls `take` with each byte of a mark that holds only texts and single bytes.
constexpr void forEachByte(Mark mark, auto take)
{
    for (size_t at = 0; at < mark.size();) {
        if (mark[at] == ' ') {
            ++at;
        } else if (mark[at] == '\'') {
            const size_t end = mark.find('\'', at + 1);
            for (const char c : mark.substr(at + 1, end - at - 1))
                take(c);
            at = end + 1;
        } else {
            take(char(leadingHexByte(mark.substr(at, 2))));
            at += 2;
        }
    }
}

constexpr size_t byteCount(Mark mark)
{
    size_t count = 0;
    forEachByte(mark, [&](char) { ++count; });
    return count;
}

template <const Mark& mark>
constexpr auto bytes()
{
    std::array<char, byteCount(mark)> bytes{};
    size_t at = 0;
    forEachByte(mark, [&](char c) { bytes[at++] = c; });
    return bytes;
}

template <size_t size>
constexpr auto joined(std::string_view first, std::string_view second)
{
    std::array<char, size> text{};
    std::ranges::copy(second, std::ranges::copy(first, text.begin()).out + 1);
    text[first.size()] = ' ';
    return text;
}

template <const Mark& mark, Text rest>
constexpr auto markThenText = joined<mark.size() + rest.view().size() + 1>(mark, rest.view());

template <Text lead, const Mark& mark>
constexpr auto textThenMark = joined<lead.view().size() + mark.size() + 1>(lead.view(), mark);

template <const Mark& mark>
constexpr auto bytesOf = bytes<mark>();

} // namespace detail

/// The bytes themselves, as the file has them.
template <const Mark& mark>
constexpr std::string_view bytesOf{detail::bytesOf<mark>.data(), detail::bytesOf<mark>.size()};

/// A signature that begins with the mark: `then<wordPerfect, "@9 16">`.
template <const Mark& mark, Text rest>
constexpr Signature then{detail::markThenText<mark, rest>.data(), detail::markThenText<mark, rest>.size()};

/// A signature that ends with the mark: `after<"01", wmfHeaderAfterType>`.
template <Text lead, const Mark& mark>
constexpr Signature after{detail::textThenMark<lead, mark>.data(), detail::textThenMark<lead, mark>.size()};

} // namespace glancer::marks
