/*
 * Moves PostScript programs into and out of WordPerfect Graphics files without interpreting them.
 * For reading, skipWpgPrefix leaves the reader at the first record, and extractFromWpg walks on to
 * the end record and copies the programs that it meets. For writing, beginWpg lays down everything
 * up to the program, the caller copies the program itself, and endWpg closes the file; the calls
 * have to come in that order.
 */
#include "engines/vector/postscript.h"

#include "codec/wpg_reader.h"
#include "engines/framework/options.h"
#include "engines/framework/sampled_image.h"
#include "platform/text.h"

namespace glancer::postscript {

using wpg::Record;

namespace {

// Four sides of 16 bits stand before the program in a PostScript record, and they count towards
// its length.
constexpr int boundingBoxBytes = 8;

/// The first such comment decides, even when it defers its numbers to the end.
std::optional<Bounds> scanBoundingBox(ByteReader& in)
{
    constexpr std::string_view keyword = "%BoundingBox:";
    constexpr int longestComment = 253;
    while (!in.atEnd()) {
        // The first percent sign of a comment is consumed here, which is why the keyword has only
        // the second.
        if (in.u8() != '%')
            continue;
        std::string_view line = asText(in.peek(longestComment));
        line = line.substr(0, line.find_first_of("\r\n"));
        if (!line.starts_with(keyword)) {
            in.skip(std::ssize(line));
            continue;
        }
        const std::vector<std::string_view> fields = words(line.substr(keyword.size()));
        double sides[4];
        for (size_t i = 0; i < std::size(sides); ++i) {
            // A missing side, or a word that is no number, such as (atend), gives no box at all.
            if (i == fields.size() || !engine::scan(fields[i], sides[i], {INT16_MIN, INT16_MAX}))
                return std::nullopt;
        }
        // Fractions are cut off towards zero: 10.7 becomes 10.
        return Bounds{int16_t(sides[0]), int16_t(sides[1]), int16_t(sides[2]), int16_t(sides[3])};
    }
    return std::nullopt;
}

ByteWriter& beginRecord(ByteWriter& out, Record type, size_t length)
{
    return out.u8(int(type)).u8(int64_t(length));
}

void writePlaceholder(ByteWriter& out, int height)
{
    constexpr int characterWidth = 249, characterHeight = 333, left = 1271, lightGrey = 7;
    // The 22 bytes are 2 + 2 + 10 for the first line and 2 + 3 + 1 + 2 for the second.
    beginRecord(out, Record::TextAttributes, 22).u16(characterWidth).u16(characterHeight).fill(10);
    out.u16(int(wpg::Font::Helvetica)).fill(3).u8(lightGrey).u16(0);

    const auto line = [&](int y, std::string_view text) {
        // The 6 covers the text's length and its two coordinates, at two bytes each.
        beginRecord(out, Record::Text, 6 + text.size()).u16(std::ssize(text)).u16(left).u16(y).text(text);
    };
    line(height / 2 + characterHeight, "Contains Data for");
    line(height / 2 - characterHeight, "Postscript Only.");
}

} // namespace

void requireProgram(ByteReader& in)
{
    require(asText(in.peek(engine::postScriptSignature.size())) == engine::postScriptSignature, "");
}

void copy(ByteReader& in, int64_t count, ByteWriter& out)
{
    require(count >= 0 && count <= in.remaining(), "hstRead failed");
    for (const int64_t end = in.position() + count; in.position() < end;)
        out.bytes(in.takeSome(end - in.position()));
}

void skipWpgPrefix(ByteReader& in)
{
    // The offset of the first record counts from here, which need not be the start of the input.
    const int64_t start = in.position();
    const std::optional<int64_t> firstRecord = wpg::readPlainPrefix(in);
    require(firstRecord.has_value(), "invalid file format");
    require(start + *firstRecord <= in.size(), "invalid start of document position");
    in.seek(start + *firstRecord);
}

void extractFromWpg(ByteReader& in, ByteWriter& out)
{
    for (bool found = false;;) {
        // Running out of input before the end record is a failure, even when a program has already
        // been copied.
        require(!in.atEnd(), "hstRead failed");
        const auto type = Record(in.u8());
        const std::optional<int64_t> length = wpg::readVariableNumber(in);
        require(length.has_value(), "wpgSGetRLen failed");
        if (type == Record::End)
            return require(found, "not a graphics WPG file; conversion aborted");

        // Other records are skipped whole, which leaves nothing to copy. Of a PostScript record of
        // 100 bytes, 8 are skipped and 92 copied; one shorter than 8 makes the count negative,
        // which copy() refuses.
        const int64_t skipped = type == Record::PostScript ? boundingBoxBytes : *length;
        require(skipped <= in.remaining(), "hstSeek failed");
        in.skip(skipped);
        copy(in, *length - skipped, out);
        found |= type == Record::PostScript;
    }
}

void beginWpg(ByteReader& in, ByteWriter& out, const engine::Trace& trace)
{
    const int64_t start = in.position();
    const std::optional<Bounds> box = scanBoundingBox(in);
    // The search has moved the reader, but the whole program is still to be measured and copied.
    in.seek(start);
    if (!box)
        trace("WPGEPS trg : cannot locate BoundingBox comment!\n");
    require(box.has_value(), "");
    trace("boundingBox {} {} {} {}\n", box->x0, box->y0, box->x1, box->y1);

    const auto units = [](int points) { return narrow<uint16_t>(points / 72.0 * wpg::unitsPerInch); };
    const int height = units(box->y1 - box->y0);
    out.text(wpg::signature).u32(wpg::prefixBytes).bytes({1, 0x16, 1, 0}).u32(0); // product, file type, version 1.0
    beginRecord(out, Record::Start, 6).u8(1).u8(1).u16(units(box->x1 - box->x0)).u16(height); // version, flags
    beginRecord(out, Record::SecondStart, 5).bytes({0x00, 0x02, 0x00, 0x0F, 0x00});
    writePlaceholder(out, height);

    // The length counts the box and all the input that is left, so nothing may be read between
    // here and the copying of the program.
    const int32_t length = narrow<int32_t>(boundingBoxBytes + in.remaining());
    beginRecord(out, Record::PostScript, wpg::longLength);
    // A length that reaches the flag's value takes two words, the high one first and marked with
    // the flag. A smaller one fits into the single word below.
    if (length >= wpg::hugeLengthFlag)
        out.u16(wpg::hugeLengthFlag | length >> 16);
    out.u16(length).u16(box->x0).u16(box->y0).u16(box->x1).u16(box->y1);
}

void endWpg(ByteWriter& out)
{
    beginRecord(out, Record::End, 0);
}

} // namespace glancer::postscript
