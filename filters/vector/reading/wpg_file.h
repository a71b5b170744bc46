#pragma once

// What both versions of WordPerfect Graphics have in common.

#include "codec/wpg_reader.h"
#include "filters/vector/reading/vector_reader.h"

namespace glancer::wpg {

/// Where the first record is, if the file begins with the prefix. Throws when it is encrypted.
std::optional<int64_t> readPrefix(ByteReader& in);

/// The next so many bytes, or those that are left.
inline ByteReader recordData(ByteReader& in, int64_t length)
{
    return in.record(std::min(length, in.remaining()));
}

constexpr ::HorizontalAlignment alignmentOf(uint8_t code)
{
    using enum ::HorizontalAlignment;
    return lookUp({Left, Centre, Right}, code, Left);
}

/// A bilevel bitmap is black and white. When the palette does not say which way round, 0 stands for `first`.
void makeBlackAndWhite(RasterLayout& layout, Rgb first);

/// What a brush pattern comes to.
struct Pattern {
    uint8_t style;
    uint8_t parameter;

    void applyTo(FillAttributes& fill) const
    {
        fill.style = FillStyle(style);
        fill.pattern = parameter;
    }
};

} // namespace glancer::wpg
