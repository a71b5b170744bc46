/*
 * Writes a picture as hexadecimal text inside an RTF picture group. A metafile is dumped as it is;
 * a bitmap first gets a metafile head whose last drawing record contains it, and afterwards
 * padding and an end record. The returned string belongs to the caller.
 */
#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "codec/wmf.h"
#include "filterkit/objects.h"

#include <fmt/core.h>

using namespace glancer;

namespace {

constexpr size_t bytesPerLine = 39;
constexpr uint8_t endOfMetafile[] = {3, 0, 0, 0, 0, 0};

void appendHex(std::string& text, ByteView bytes)
{
    constexpr std::string_view digits = "0123456789abcdef";
    for (const uint8_t byte : bytes)
        text += {digits[byte >> 4], digits[byte & 0x0F]};
}

/// The head of a metafile whose last record draws the bitmap that follows.
Bytes metafilePrologue(ByteView bitmap)
{
    using namespace wmf;
    // The words outside are 9 of header, 5 and 4 of the two setting records and 3 of the end
    // record.
    constexpr int prologueBytes = 64, wordsOutsideLastRecord = 21;

    ByteReader header(bitmap);
    header.skip(4);
    const int32_t width = header.i32();
    const int32_t height = header.i32();
    // For 41 bytes: (64 + 42 + 6) / 2 = 56 words in the file, of which 56 - 21 = 35 belong to the
    // last record.
    const int64_t fileWords = (prologueBytes + roundUp(std::ssize(bitmap), 2) + std::ssize(endOfMetafile)) / 2;
    const int64_t recordWords = fileWords - wordsOutsideLastRecord;

    ByteWriter out;
    // The last record is also the largest, so its size goes into the header too.
    out.u16(int(FileType::Memory)).u16(headerWords).u16(version3).u32(fileWords).u16(1).u32(recordWords).u16(0);
    out.u32(5).u16(int(Function::SetWindowExt)).u16(height).u16(width);
    out.u32(4).u16(int(Function::SetStretchBltMode)).u16(int(StretchMode::ColorOnColor));
    out.u32(recordWords).u16(int(Function::StretchDiBits)).u32(sourceCopy).u16(0);
    out.u16(height).u16(width).u32(0); // source
    out.u16(height).u16(width).u32(0); // destination
    return out.data();
}

std::string pictureGroup(ByteView picture, bool isMetafile, int goalWidth, int goalHeight)
{
    std::string text = fmt::format("{{\\pict\\wmetafile8\\picwgoal{}\\pichgoal{}\n", goalWidth, goalHeight);
    if (!isMetafile)
        appendHex(text, metafilePrologue(picture));
    for (ByteReader in(picture); !in.atEnd();) {
        // Each line holds up to 39 bytes, or 78 digits; 41 bytes make lines of 39 and 2.
        text += '\n';
        appendHex(text, in.takeSome(bytesPerLine));
    }
    if (!isMetafile) {
        text += picture.size() % 2 ? "00" : ""; // records begin on words
        appendHex(text, endOfMetafile);
    }
    return text + "\n}\n";
}

} // namespace

char* PICTURETORTF(const PictureBlock* picture, uint32_t bitmapSize, int16_t goalWidth, int16_t goalHeight,
                   bool isMetafile, uint32_t* length, bool wholeDocument, const PictureBlock** metafileOut)
{
    // Cleared up front, so it is null after a failure or for a bitmap.
    if (metafileOut)
        *metafileOut = nullptr;
    return guarded<char*>(nullptr, [&] {
        require(picture && picture->bytes && (isMetafile || bitmapSize <= picture->size), "there is no such picture");
        // For a metafile `bitmapSize` is ignored and the block's own size counts.
        const ByteView bytes(picture->bytes, isMetafile ? picture->size : bitmapSize);
        std::string text = pictureGroup(bytes, isMetafile, goalWidth, goalHeight);
        if (wholeDocument)
            text = "{\\rtf1\\ansi\n" + text + "}\n";

        auto result = makeString(text);
        if (length)
            *length = narrow<uint32_t>(text.size() + 1);
        if (metafileOut && isMetafile)
            *metafileOut = picture;
        return result.release();
    });
}
