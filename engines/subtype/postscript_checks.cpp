/*
 * Tells encapsulated PostScript files apart by the previews in their binary header or by the
 * program text. The tests only peek, so the reader stays where it was and several can be joined in
 * one condition. The WPG and PICT checks use the two public helpers on programs embedded in their
 * records.
 */
#include "codec/marks.h"
#include "engines/framework/sampled_image.h"
#include "engines/subtype/checks.h"

namespace glancer::subtype {

namespace {

constexpr int examinedBytes = 1024;

/// Where a binary header has the lengths of its previews.
enum class Preview { Wmf = 16, Tiff = 24 };

bool hasPreview(ByteReader& in, Preview preview)
{
    constexpr int headerBytes = 30;
    ByteReader header(in.peek(headerBytes));
    // A file too short for the header gets a plain no, not an exception, so that the callers can
    // still examine it as text.
    if (header.size() < headerBytes || !header.skipIf(marks::bytesOf<marks::epsPreview>))
        return false;
    // In a header whose 32-bit values after the signature are 0, 0, 0, 9, the 9 lies at 4 + 12 =
    // 16 and means a WMF preview.
    header.seek(int(preview));
    return header.u32() != 0;
}

} // namespace

bool isEncapsulated(std::string_view program)
{
    return program.starts_with(engine::postScriptSignature)
           && program.substr(0, examinedBytes).find("%%BoundingBox:") != program.npos;
}

bool drawsInlineImage(ByteReader& in, int64_t length)
{
    // The procedures and comments that the search passes over do not count toward its limit.
    constexpr int64_t longestProlog = 1 << 20;
    return engine::findSampledImage(asText(in.peek(std::min(length, longestProlog))),
                                    {.takesAnySamples = true, .mostSteps = examinedBytes - 1})
        .has_value();
}

Finding checkEpsWithWmfPreview(ByteReader& in)
{
    return finding(hasPreview(in, Preview::Wmf), Type::EpsWithWmfPreview);
}

Finding checkEpsImage(ByteReader& in)
{
    return finding(hasPreview(in, Preview::Tiff)
                       || (isEncapsulated(asText(in.peek(examinedBytes))) && drawsInlineImage(in, in.size())),
                   Type::EpsImage);
}

Finding checkEpsDrawing(ByteReader& in)
{
    return finding(hasPreview(in, Preview::Wmf) || isEncapsulated(asText(in.peek(examinedBytes))), Type::EpsDrawing);
}

} // namespace glancer::subtype
