#pragma once

// The compression methods. Each throws a FormatError at bad data.

#include "archive/zip/prefix_code.h"
#include "archive/zip/window.h"

namespace glancer::zip {

struct ImplodeOptions {
    bool largeDictionary;
    bool codedLiterals;
};

void unshrink(Bits bits, Window& out);
/// The factor is 1 to 4.
void unreduce(Bits bits, Window& out, int factor);
void explode(Bits bits, Window& out, ImplodeOptions options);
void inflate(Bits bits, Window& out);

inline void requireData(const Bits& bits)
{
    require(!bits.overran(), "the member's data ends early");
}

} // namespace glancer::zip
