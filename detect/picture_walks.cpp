// PICT and WPG hold a raster image or a drawing, which have different viewers. The first records tell which.

#include "codec/pict.h"
#include "codec/streams.h"
#include "codec/wpg_reader.h"
#include "detect/examiners.h"

namespace glancer::detect {

namespace {

constexpr DocumentClass classOfPicture(bool isRaster)
{
    return isRaster ? DocumentClass::RasterImage : DocumentClass::VectorGraphic;
}

/// The length of an opcode's data; nothing where the walk cannot follow. Of the reserved opcodes the walk has always
/// taken CF for the first with a 32-bit length, and FE for one with a word of data, where the picture readers give CF
/// no data and FE a 32-bit length. That is no slip: files have been classed so, and only the class depends on it.
std::optional<int> pictDataBytes(int opcode, const PaddedView& data)
{
    constexpr int firstLongCount = 0xCF, oddWordOfData = 0xFE;

    if (opcode == oddWordOfData)
        return 2;
    const pict::OpcodeData fixed = opcode == firstLongCount ? pict::dataOf(0xD0) : pict::dataOf(uint16_t(opcode));
    const int tailAt = fixed.bytes;
    switch (fixed.tail) {
    case pict::Tail::None:
        return fixed.bytes;
    case pict::Tail::Shape:
        return data.be16(0);
    case pict::Tail::ByteCount:
        return tailAt + 1 + data[tailAt];
    case pict::Tail::WordCount:
        return tailAt + 2 + data.be16(tailAt);
    case pict::Tail::LongCount:
        return data.be16(tailAt) == 0 ? std::optional(tailAt + 4 + data.be16(tailAt + 2)) : std::nullopt;
    case pict::Tail::PixelPattern:
        return data[1] == pict::ditheredPattern ? std::optional(2 + pict::ditheredPatternBytes) : std::nullopt;
    }
    return std::nullopt;
}

Verdict walkPict(const PaddedView& head, int at, int opcodeWidth)
{
    constexpr ByteSet bitmaps = "90|91|98|99";
    constexpr ByteSet linesShapesAndEnd = "20-23|31|34|41|44|51|54|61|64|71|74|81|84|FF";
    constexpr Signature postScriptComment = "A1 @5 '%!PS-Adobe'";

    while (at + opcodeWidth < head.size()) {
        const int opcode = opcodeWidth == 1 ? head[at] : head.be16(at);
        at += opcodeWidth;
        if (opcode <= 0xFF) {
            if (isIn(opcode, bitmaps))
                return Verdict(Pict).classed(DocumentClass::RasterImage);
            if (isIn(opcode, linesShapesAndEnd))
                break;
            if (head.matches(postScriptComment, at - 1))
                return Eps;
        }
        const std::optional<int> length = pictDataBytes(opcode, PaddedView(asBytes(head.text(at))));
        if (!length)
            break;
        at = int(roundUp(at + *length, opcodeWidth));
    }
    return Verdict(Pict).classed(DocumentClass::VectorGraphic);
}

/// The first bytes of a WPG record. Those beyond the file's end are zero.
auto recordHeaderAt(ByteReader& in, int64_t position)
{
    constexpr size_t longestHeader = 12;

    std::array<uint8_t, longestHeader> header{};
    in.seek(position);
    std::ranges::copy(in.peek(std::ssize(header)), header.begin());
    return header;
}

/// Some writers leave the length of a record at 0 where its type implies it.
int impliedWpgLength(uint8_t type, const PaddedView& data)
{
    static constexpr ByteMeaning<int> fixedLengths[] = {{"01", 2}, {"02|03", 4}, {"0D", 22}, {"0F", 6}, {"12", 10}};

    switch (wpg::Record(type)) {
    case wpg::Record::Text:
        return data.u16(0) + 6;
    case wpg::Record::ColorMap:
        return 3 * data.u16(2) + 4;
    default:
        return meaningOf(type, fixedLengths);
    }
}

bool isOneWpg1Bitmap(ByteReader& in)
{
    constexpr ByteSet shapesAndPostScript = "04-0A|11|13|14";

    if (in.size() <= wpg::prefixBytes + 2)
        return false;
    int bitmaps = 0;
    for (int64_t position = wpg::prefixBytes; position < in.size() && bitmaps < 2;) {
        const auto header = recordHeaderAt(in, position);
        ByteReader record(header);
        const uint8_t type = record.u8();
        if (isIn(type, shapesAndPostScript))
            return false;
        if (wpg::Record(type) == wpg::Record::End)
            break;
        bitmaps += wpg::Record(type) == wpg::Record::Bitmap;
        const int64_t length = wpg::readVariableNumber(record).value();
        position += record.position() + (length > 0 ? length : impliedWpgLength(type, PaddedView(record.peek(4))));
    }
    return bitmaps == 1;
}

bool isOneWpg2Bitmap(ByteReader& in, int64_t firstRecord)
{
    constexpr ByteSet recordClasses = "01-09";
    constexpr ByteSet shapesAndPostScript = "0F-11|15-1A|1F|21|36|37";
    enum Type { Start = 1, End, Bitmap = 27 };

    int bitmaps = 0;
    for (int64_t position = firstRecord; position < in.size() && bitmaps < 2;) {
        const auto header = recordHeaderAt(in, position);
        ByteReader record(header);
        const uint8_t recordClass = record.u8();
        const uint8_t type = record.u8();
        if (!isIn(recordClass, recordClasses) || isIn(type, shapesAndPostScript)
            || (position == firstRecord && type != Start))
            return false;
        if (type == End)
            return bitmaps == 1;
        bitmaps += type == Bitmap;
        wpg::readVariableNumber(record); // how many records extend this one
        const int64_t length = wpg::readVariableNumber(record).value();
        position += record.position() + length;
    }
    return false;
}

} // namespace

Verdict examinePict(Specimen& file)
{
    constexpr int versionOpcode = 522;
    constexpr int version2HeaderBytes = 30;

    const PaddedView head = file.head();
    Verdict verdict = head[versionOpcode] != 0
                          ? walkPict(head, versionOpcode + 2, 1).version(1).named("1")
                          : walkPict(head, versionOpcode + version2HeaderBytes, 2).version(2).named("2");
    verdict.opcodeWidth = uint8_t(verdict.majorVersion);
    return verdict;
}

Verdict examineWpg(Specimen& file)
{
    const PaddedView head = file.head();
    const int major = head[10];
    const bool isRaster = guarded(false, [&] {
        SectionStream whole(file.stream(), 0, file.size());
        ByteReader in(whole);
        return major == 1 ? isOneWpg1Bitmap(in) : isOneWpg2Bitmap(in, head.u32(4));
    });
    return Verdict(major == 1 ? Wpg : Wpg2)
        .version(major, head[11] * 10)
        .lockedIf(head[12] != 0)
        .classed(classOfPicture(isRaster));
}

} // namespace glancer::detect
