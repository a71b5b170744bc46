/*
 * Classifies WPG files by walking their records and noting what kind of content each one shows.
 * For the first version, contentOf combines the answers of readContent, and checkRecords turns the
 * result into a type, for files with a prefix and for bare records alike. The second version has
 * other record heads and a walk of its own, in which the first telling record decides.
 */
#include "codec/wpg_reader.h"
#include "engines/subtype/checks.h"

#include <algorithm>

namespace glancer::subtype {

using wpg::Record;

namespace {

/// The first three are in the order of their types.
enum class Content { Image, PostScript, Drawing, AnotherStart };

/// What a record's length is when it gives none. Counts that it takes for this are read over.
int64_t impliedLength(Record type, ByteReader& in)
{
    switch (type) {
    case Record::FillAttributes:
        return 2;
    case Record::LineAttributes:
    case Record::MarkerAttributes:
        return 4;
    case Record::Start:
        return 6;
    case Record::Line:
    case Record::Rectangle:
        return 8;
    case Record::OutputAttributes:
        return 10;
    case Record::Ellipse:
        return 16;
    case Record::TextAttributes:
        return 22;
    case Record::Polymarker:
    case Record::Polyline:
    case Record::Polygon:
        // Reading the count moves the reader past it, so only the points remain to be skipped: 3
        // points give 12 bytes.
        return 4 * in.u16();
    case Record::Text:
        return in.u16() + 4;
    case Record::ColorMap:
        // The index of the first color comes before the count, and each color takes three bytes.
        in.skip(2);
        return 3 * in.u16();
    default:
        return 0;
    }
}

/// Moves past the record's data, unless that is a bitmap. Throws when it is damaged.
std::optional<Content> readContent(Record type, int64_t length, ByteReader& in)
{
    constexpr int boundingBoxBytes = 8, examinedBytes = 1024;
    // Returns without skipping the data, because an image ends the walk.
    if (type == Record::Bitmap || type == Record::PlacedBitmap)
        return Content::Image;
    if (type == Record::PostScript) {
        // The length includes the bounding box. A record that gives no length ends up at -8 here
        // and is refused below.
        length -= boundingBoxBytes;
        in.skip(boundingBoxBytes);
        require(length > 0 && isEncapsulated(asText(in.peek(examinedBytes))), "the record holds no program");
        if (drawsInlineImage(in, length))
            return Content::Image;
    }
    // The program was only peeked at, so the length that is left leads exactly to the next record.
    in.skip(length ? length : impliedLength(type, in));
    if (type >= Record::Polymarker && type <= Record::Curve)
        return Content::Drawing;
    if (type == Record::PostScript || type == Record::Start)
        return type == Record::Start ? Content::AnotherStart : Content::PostScript;
    return std::nullopt;
}

/// One bitmap makes an image of a file, and a mixture of the other kinds a drawing.
Content contentOf(ByteReader& in)
{
    require(Record(in.u8()) == Record::Start, "not a WPG file");
    // Only the step past the record matters here; a start record without a length is taken to have
    // 6 bytes.
    readContent(Record::Start, wpg::readVariableNumber(in).value(), in);

    std::optional<Content> remembered;
    for (bool wasRepeated = false;;) {
        const auto type = Record(in.u8());
        const int64_t length = wpg::readVariableNumber(in).value();
        if (type == Record::End)
            return remembered.value_or(Content::Drawing);
        if (type < Record::FillAttributes || type > Record::SecondStart) {
            in.skip(length);
            // A record outside the known range erases the remembered kind, unless the record just
            // before it had confirmed that kind. After two lines, one such record leaves the
            // drawing remembered, and a second in a row erases it.
            if (!std::exchange(wasRepeated, false))
                remembered.reset();
            continue;
        }

        std::optional<Content> content;
        // A damaged record does not make the check fail: the exception ends here, and the file
        // counts as a drawing.
        const bool isSound = guarded(false, [&] {
            content = readContent(type, length, in);
            return true;
        });
        if (content == Content::Image)
            return Content::Image;
        // Two different kinds make a mixture, as when a line follows a PostScript record.
        if (!isSound || (content && remembered && content != remembered))
            return Content::Drawing;
        wasRepeated = content && remembered;
        if (content)
            remembered = content;
    }
}

Finding checkRecords(ByteReader& in, Type imageType)
{
    const Content content = contentOf(in);
    // Adds 0, 1 or 2 to the image type, so the image, PostScript and drawing types of a family
    // must have consecutive values in that order.
    return finding(content != Content::AnotherStart, Type(int(imageType) + int(content)));
}

} // namespace

Finding checkWpg(ByteReader& in)
{
    const std::optional<int64_t> firstRecord = wpg::readPlainPrefix(in);
    if (!firstRecord)
        return std::nullopt;
    in.seek(*firstRecord);
    return checkRecords(in, Type::WpgImage);
}

Finding checkBareWpg(ByteReader& in)
{
    // There is no prefix to identify the file, so the start record that contentOf demands has to
    // do so.
    return checkRecords(in, Type::BareWpgImage);
}

/// The first record that shows anything decides.
Finding checkWpg2(ByteReader& in)
{
    constexpr int examinedBytes = 2048, lastClass = 9, start = 1, end = 2;
    constexpr struct {
        int first, last;
        Type type;
    } contents[] = {
        {14, 14, Type::Wpg2Image},   {15, 17, Type::Wpg2Drawing}, {21, 26, Type::Wpg2Drawing},
        {27, 27, Type::Wpg2Image},   {31, 31, Type::Wpg2Drawing}, {33, 33, Type::Wpg2PostScript},
        {54, 55, Type::Wpg2Drawing},
    };

    ByteReader head(in.peek(examinedBytes));
    // After the signature comes the position of the first record. Without a signature, the records
    // begin at once.
    if (head.skipIf(wpg::signature))
        head.seek(head.u32());
    for (bool isFirst = true;; isFirst = false) {
        const int recordClass = head.u8(), type = head.u8();
        // The first record must be a start record. Reaching the end record means that nothing
        // telling was found, and so there is no finding.
        if (recordClass < 1 || recordClass > lastClass || type == end || (isFirst && type != start))
            return std::nullopt;
        for (const auto& content : contents) {
            if (type >= content.first && type <= content.last)
                return content.type;
        }
        wpg::readVariableNumber(head); // how many records belong to it
        // The data's length follows the count. Records that belong to this one are not skipped but
        // examined in their turn.
        head.skip(wpg::readVariableNumber(head).value());
    }
}

} // namespace glancer::subtype
