/*
 * Recognizes raster formats, some by a signature alone and others, such as PCX, MacPaint and Group
 * 3, by decoding their data to see whether it fits. Formats without a distinctive signature need
 * this stricter proof. The two bitmap checks share hasOs2Header and differ only in the answer they
 * want.
 */
#include "codec/fax_codes.h"
#include "codec/fax_decoder.h"
#include "codec/macpaint.h"
#include "codec/marks.h"
#include "codec/packbits.h"
#include "engines/framework/interchange_header.h"
#include "engines/subtype/checks.h"

#include <algorithm>

namespace glancer::subtype {

namespace {

// Throws when the file is no bitmap, so that the negation in checkWindowsBmp cannot claim other
// files.
bool hasOs2Header(ByteReader& in)
{
    constexpr uint32_t os2HeaderBytes = 12;
    require(in.skipIf("BM"), "not a bitmap");
    in.seek(14);
    return in.u32() == os2HeaderBytes;
}

/// The last line's end, and those of two empty lines.
bool endsWithEmptyLines(ByteView data)
{
    int zeros = 0, ends = 0;
    for (FaxDecoder::Bits bits(data); !bits.atEnd();) {
        // Eleven or more zeros and a one make a line end. A one after fewer zeros is picture data
        // and starts the count again, while zeros after the last line end do no harm.
        if (bits.read(1) == 0)
            zeros = std::min<int>(zeros + 1, fax::endOfLine.length);
        else
            ends = std::exchange(zeros, 0) >= fax::endOfLine.length - 1 ? std::min(ends + 1, 3) : 0;
    }
    return ends == 3;
}

bool isGroup3(ByteView data)
{
    // One pixel more than a line may have, so that every good line ends early.
    constexpr int tooWide = 4097;
    FaxDecoder decoder(FaxCoding::Group3, tooWide);
    decoder.start(FaxDecoder::Bits(data));
    Bytes row(packedRowBytes(tooWide, 1));
    FaxStatus status = decoder.readRow(row);
    // Data without a single line is refused here, because the same status after some lines means a
    // regular end.
    if (status == FaxStatus::NoRow)
        return false;
    while (status == FaxStatus::EndOfLine)
        status = decoder.readRow(row);
    return status == FaxStatus::NoRow && endsWithEmptyLines(data);
}

} // namespace

Finding checkTiff(ByteReader& in)
{
    return finding(in.skipIf("II") || in.skipIf("MM"), Type::Tiff);
}

Finding checkGif(ByteReader& in)
{
    constexpr int hasColorTable = 0x80, imageDescriptorBytes = 10;
    require(in.skipIf("GIF"), "not a GIF");
    in.seek(10);
    const int flags = in.u8();
    // Two more header bytes precede the color table, which has 3 << (n + 1) bytes: flags of 0x80
    // give n = 0 and 6 bytes, two colors.
    in.skip(2 + (flags & hasColorTable ? 3 << ((flags & 7) + 1) : 0));
    while (in.skipIf("!")) {
        in.skip(1); // the extension's label
        // The extension's data comes in blocks, each after its length, and a length of zero ends
        // them.
        while (const int blockBytes = in.u8())
            in.skip(blockBytes);
    }
    return finding(in.take(imageDescriptorBytes).front() == ',', Type::Gif);
}

Finding checkPcx(ByteReader& in)
{
    constexpr int runLengthEncoding = 1, runFlag = 0xC0;
    const Bytes header = in.bytes(128);
    const auto wordAt = [&](int offset) { return ByteReader(ByteView(header).subspan(offset)).u16(); };
    const int planes = header[65], lines = wordAt(10) - wordAt(6) + 1, lineBytes = wordAt(66) * planes;
    require(header[2] == runLengthEncoding && (planes == 1 || planes == 4) && lines > 0 && lineBytes > 0, "not a PCX");
    for (int line = 0; line < lines; ++line) {
        for (int left = lineBytes; left > 0;) {
            const int code = in.u8();
            // A code from 0xC0 up is a run with its value in the next byte; any other code is
            // itself one pixel byte. With two bytes to a line, C2 07 fills it, while C3 07 leaves
            // -1 and is refused.
            in.skip(code >= runFlag);
            left -= code >= runFlag ? code - runFlag : 1;
            require(left >= 0, "a run crosses the end of its line");
        }
    }
    return Type::Pcx;
}

Finding checkMacPaint(ByteReader& in)
{
    in.seek(macpaint::pixelPosition(in.take(macpaint::headerBytes)));
    Bytes page(macpaint::rowBytes * macpaint::height);
    const UnpackResult result = unpackBits(in, page, {.flag128Repeats = true});
    // The data has to fill the whole page exactly, without a run that goes beyond it.
    return finding(result.produced == page.size() && !result.overran, Type::MacPaint);
}

Finding checkGroup3(ByteReader& in)
{
    Bytes data = in.bytes(in.size());
    if (isGroup3(data))
        return Type::Group3;
    // Fax data may be stored with the lowest bit first, so a second attempt is made with the bits
    // of each byte turned around.
    reverseBits(data);
    return finding(isGroup3(data), Type::Group3);
}

Finding checkWindowsBmp(ByteReader& in)
{
    return finding(!hasOs2Header(in), Type::WindowsBmp);
}

Finding checkOs2Bmp(ByteReader& in)
{
    return finding(hasOs2Header(in), Type::Os2Bmp);
}

Finding checkSiif(ByteReader& in)
{
    constexpr std::string_view signature = marks::bytesOf<marks::siif>;
    if (in.skipIf(signature))
        return Type::Siif;
    // The header may also stand at the end of the file, after the data.
    in.seek(in.size() - engine::interchangeHeaderBytes);
    return finding(in.skipIf(signature), Type::Siif);
}

} // namespace glancer::subtype
