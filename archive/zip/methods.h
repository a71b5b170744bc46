#pragma once

// The compression methods. Each throws a FormatError at bad data.

#include "archive/zip/output_history.h"
#include "archive/zip/prefix_code.h"

namespace glancer::zip {

struct ImplodeOptions {
    bool largeDictionary;
    bool codedLiterals;
};

void unshrink(Bits bits, OutputHistory& out);
/// The factor is 1 to 4.
void unreduce(Bits bits, OutputHistory& out, int factor);
void explode(Bits bits, OutputHistory& out, ImplodeOptions options);
void inflate(Bits bits, OutputHistory& out);

inline void requireData(const Bits& bits)
{
    require(!bits.overran(), "the member's data ends early");
}

} // namespace glancer::zip
