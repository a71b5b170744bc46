/*
 * Finds the first record behind a WordPerfect prefix, and settles the palette of one-bit bitmaps.
 */
#include "filters/vector/reading/wpg_file.h"

namespace glancer::wpg {

std::optional<int64_t> readPrefix(ByteReader& in)
{
    ByteReader prefix = in.record(prefixBytes);
    if (!prefix.skipIf(signature))
        return std::nullopt;
    const int64_t firstRecord = prefix.u32();
    prefix.skip(4); // product, file type, version
    require(prefix.u16() == 0, "the file is encrypted");
    return firstRecord;
}

void makeBlackAndWhite(RasterLayout& layout, Rgb first)
{
    const std::vector<Rgb> blackFirst{black, white};
    const std::vector<Rgb> whiteFirst{white, black};
    // A black and white palette stays, whichever way round it is. Another, such as two equal
    // colours, is replaced, and any `first` but black puts white at 0.
    if (layout.bitsPerPixel == 1 && layout.palette != blackFirst && layout.palette != whiteFirst)
        layout.palette = first == black ? blackFirst : whiteFirst;
}

} // namespace glancer::wpg
