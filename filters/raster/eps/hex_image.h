#pragma once

// A PostScript program that draws one sampled image, whose samples follow it as hexadecimal digits.

#include "codec/byte_reader.h"

namespace glancer {

struct HexImage {
    /// Looks at the head of the file. Throws when it is any other program.
    static HexImage find(ByteReader& in);

    int width, height;
    int bitsPerPixel;
    bool color;
    bool topDown;
    int64_t dataPosition;
};

} // namespace glancer
