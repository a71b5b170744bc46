/*
 * Recognizes drawing formats and, for Windows metafiles, PICT, SDW and hex text, tells a drawing
 * from one that holds a bitmap. The two walkers, wmfHasRecord and pictHasImage, read on from where
 * the reader stands, so a check must first bring it past the header. checkRtf turns hex text into
 * bytes and runs the same walkers on them in memory. A walk that fails leaves checkWmf and
 * checkPictImage as an exception and so counts as a no, while checkRtf catches it and answers with
 * a drawing.
 */
#include "codec/cgm_reader.h"
#include "codec/hex.h"
#include "codec/marks.h"
#include "codec/wmf.h"
#include "engines/framework/pict_opcode_reader.h"
#include "engines/subtype/checks.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer::subtype {

using namespace std::literals;

namespace {

// Limits two things in checkRtf: the characters that must all be hex or space, and the decoded
// bytes that are searched for a metafile's bitmap.
constexpr int rtfChunkBytes = 512;

bool skipWmfHeader(ByteReader& in)
{
    if (!in.skipIf("\x01\x00\x09\x00\x00\x01"sv) && !in.skipIf("\x01\x00\x09\x00\x00\x03"sv))
        return false;
    // The header's size is in 16-bit words, and the match above has already consumed six of its
    // bytes.
    in.skip(2 * wmf::headerWords - 6);
    return true;
}

bool wmfHasRecord(ByteReader& in, std::initializer_list<wmf::Function> wanted)
{
    for (;;) {
        const int64_t start = in.position();
        const int64_t words = in.u32();
        // A length of zero is read as function 0, the end record. Without this the seek below
        // would return to the same record forever.
        const auto function = wmf::Function(words ? in.u16() : 0);
        if (function == wmf::Function::End)
            return false;
        if (std::ranges::count(wanted, function))
            return true;
        // The length counts the record's own head, so the step is from its start: 3 words, a
        // record without parameters, leads to start + 6.
        in.seek(start + 2 * words);
    }
}

bool pictHasImage(ByteReader& in, pict::OpcodeReader opcodes)
{
    constexpr int examinedBytes = 1000;
    for (;;) {
        switch (const uint16_t opcode = opcodes.next()) {
        case pict::BitsRect:
        case pict::BitsRgn:
        case pict::PackBitsRect:
        case pict::PackBitsRgn:
            return true;
        case pict::EndOfPicture:
            return false;
        case pict::LongComment:
            in.skip(2); // its kind
            // Taking the whole comment moves the reader to the next opcode even when the text is
            // no PostScript program.
            if (isEncapsulated(asText(in.take(in.u16())).substr(0, examinedBytes))) {
                engine::Trace{traceVariable}("This could be PICT-EPS-IMG type\n");
                return true;
            }
            break;
        default:
            pict::skipData(in, opcode);
        }
    }
}

} // namespace

Finding checkSgif(ByteReader& in)
{
    return finding(in.skipIf(cgm::sgifSignature), Type::Sgif);
}

/// One element of a later version of the standard is enough to say no.
Finding checkCgm(ByteReader& in)
{
    cgm::ElementCursor cursor;
    // The first pass runs even on an empty file, so that the size test below refuses it instead of
    // the loop ending in a yes.
    for (bool isFirst = true; isFirst || !in.atEnd(); isFirst = false) {
        require(in.remaining() >= 2, "an element is cut short");
        const cgm::Element element = cursor.next(in);
        // The last condition works both ways: the first element has to begin a metafile, and a
        // later one must not.
        require(isVersion1(element) && cursor.isPaddedWithZero() && (element == cgm::Element::BeginMetafile) == isFirst,
                "not a binary metafile");
    }
    return Type::Cgm;
}

Finding checkHarvardGraphics(ByteReader& in)
{
    // A failed match does not move the reader, so the three names are tried at the same place
    // before the four bytes that follow them.
    return finding((in.skipIf("HGB3") || in.skipIf("Falc") || in.skipIf("smbl")) && in.skipIf("\x00\x00\x04\x00"sv),
                   Type::HarvardGraphics);
}

Finding checkSdw(ByteReader& in)
{
    constexpr int headBytes = 16, groupBytes = 24;
    constexpr int firstFigure = 2, lastFigure = 13, group = 14, image = 18;
    require(in.skipIf(marks::bytesOf<marks::amiProDraw>), "not an SDW drawing");
    in.seek(20);
    bool hasImage = false;
    // The word at 20 is the position where the records end. The first figure settles the answer,
    // while an image is only remembered, because a figure may still follow it.
    for (const int end = in.u16(); in.position() < end && in.remaining() >= headBytes;) {
        ByteReader head = in.record(headBytes);
        const int type = head.u8();
        head.skip(1);
        // A record's length includes its 16-byte head, except that a group has a fixed 24 bytes
        // after the head.
        const int rest = type == group ? groupBytes : head.u16() - headBytes;
        if (type >= firstFigure && type <= lastFigure)
            return Type::SdwDrawing;
        hasImage |= type == image;
        // A length of 10 would give -6 and is taken as 0. The head has been consumed by then, so
        // the loop still advances.
        in.skip(std::clamp<int64_t>(rest, 0, in.remaining()));
    }
    return finding(hasImage, Type::SdwImage);
}

Finding checkWmf(ByteReader& in)
{
    using enum wmf::Function;
    const bool isPlaceable = in.u32() == wmf::placeableKey;
    in.seek(isPlaceable ? wmf::placeableHeaderBytes : 0);
    require(skipWmfHeader(in), "not a Windows metafile");
    if (wmfHasRecord(in, {DibBitBlt, DibStretchBlt, StretchDiBits}))
        return isPlaceable ? Type::PlaceableWmfImage : Type::WmfImage;
    return isPlaceable ? Type::PlaceableWmfDrawing : Type::WmfDrawing;
}

Finding checkPictImage(ByteReader& in)
{
    in.skip(pict::fileHeaderBytes);
    return finding(pictHasImage(in, pict::OpcodeReader(in)), Type::PictImage);
}

// Constructing the opcode reader is the whole test, since it throws when the header is not a
// picture's. Pictures with images pass too, so this has to be asked after checkPictImage.
Finding checkPictDrawing(ByteReader& in)
{
    in.skip(pict::fileHeaderBytes);
    const pict::OpcodeReader header(in);
    return Type::PictDrawing;
}

Finding checkRtf(ByteReader& in)
{
    using enum wmf::Function;
    const auto hexPart = [](ByteView text) {
        return ByteView(text.begin(),
                        std::ranges::find_if(text, [](uint8_t c) { return !isHexDigit(c) && !isSpace(char(c)); }));
    };
    const ByteView head = in.peek(rtfChunkBytes);
    if (head.empty() || hexPart(head).size() < head.size())
        return std::nullopt;
    ByteReader text(hexPart(in.take(in.size())));
    const Bytes data = readHexText(text);

    return guarded(Type::RtfOther, [&] {
        ByteReader picture(data);
        // Only the first chunk is walked. A bitmap record that begins beyond it is not seen, and
        // the walk's failure then means a drawing.
        if (ByteReader chunk(picture.peek(rtfChunkBytes)); skipWmfHeader(chunk)) {
            const bool hasImage = guarded(false, [&] { return wmfHasRecord(chunk, {DibStretchBlt, StretchDiBits}); });
            return hasImage ? Type::RtfWmfImage : Type::RtfWmfDrawing;
        }
        // This stands outside the inner guard, so data that is neither a metafile nor a picture
        // throws to the outer one and becomes RtfOther.
        const pict::OpcodeReader opcodes(picture);
        const bool hasImage = guarded(false, [&] { return pictHasImage(picture, opcodes); });
        return hasImage ? Type::RtfPictImage : Type::RtfPictDrawing;
    });
}

} // namespace glancer::subtype
