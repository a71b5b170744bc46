#pragma once

// MacPaint: always 576 x 720 bilevel pixels in PackBits form, behind a table of patterns.

#include "codec/bytes.h"

namespace glancer::macpaint {

constexpr int width = 576;
constexpr int height = 720;
constexpr int rowBytes = width / 8;
constexpr int headerBytes = 512;

/// Where the pixels begin, in a file that may have kept its MacBinary header. `head` holds at least `headerBytes`.
inline int pixelPosition(ByteView head)
{
    constexpr int macBinaryHeaderBytes = 128;
    constexpr int nameFieldBytes = 63;

    const int nameLength = head[1];
    const bool nameEnds = nameLength == nameFieldBytes || head[2 + nameLength] == 0;
    const bool isMacBinary = head[0] == 0 && nameLength != 0 && nameEnds && head[74] == 0 && head[82] == 0;
    return headerBytes + (isMacBinary ? macBinaryHeaderBytes : 0);
}

} // namespace glancer::macpaint
