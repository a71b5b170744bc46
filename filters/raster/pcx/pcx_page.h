#pragma once

// A PC Paintbrush picture, which is a PCX file or a page of a DCX file.

#include "filterkit/reader.h"

namespace glancer::pcx {

constexpr int headerBytes = 128;
constexpr int headerColors = 16;
constexpr int runLengthEncoding = 1;
constexpr int versionWithoutPalette = 3;
constexpr int versionWithLargePalette = 5;
/// Precedes the palette of 256 colours at the end of a file.
constexpr uint8_t largePaletteMark = 12;
/// A byte with these bits counts, in its others, the repeats of the byte that follows.
constexpr uint8_t runMark = 0xC0;
constexpr int longestRun = 63;

struct Header {
    /// Reads up to the pixels. Throws unless they are run-length encoded, in lines that cover the width.
    static Header read(ByteReader& in);

    int width() const { return bounds.x1 - bounds.x0; }
    int height() const { return bounds.y1 - bounds.y0; }

    int version;
    int bitsPerPlane;
    Bounds bounds;
    int xDpi, yDpi;
    std::vector<Rgb> palette;
    int planes;
    int bytesPerPlane;
};

/// Decodes all the planes of a line; a run that passes its end is cut. False when the file ends first.
bool readLine(ByteReader& in, std::span<uint8_t> line);

} // namespace glancer::pcx
