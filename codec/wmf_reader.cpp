/*
 * Reads a metafile from front to back. readHeaders must come first and consumes the optional
 * placeable header and the fixed one; readRecord then takes one record per call and hands out its
 * parameters as a reader of their own. Sizes in the file count 16-bit words, so they are doubled
 * into bytes.
 */
#include "codec/wmf_reader.h"

#include <algorithm>

namespace glancer::wmf {

std::optional<PlaceableHeader> readHeaders(ByteReader& in)
{
    std::optional<PlaceableHeader> placeable;
    // The key is only peeked at, so that a file without this header is still at its first byte
    // when the fixed header is read.
    if (ByteReader(in.peek(4)).u32() == placeableKey) {
        ByteReader fields = in.record(placeableHeaderBytes);
        fields.skip(6); // key, handle
        // Braces evaluate from left to right, which keeps these reads in the file's order.
        placeable = {fields.i16(), fields.i16(), fields.i16(), fields.i16(), fields.i16()};
    }

    ByteReader header = in.record(2 * headerWords);
    const auto type = FileType(header.u16());
    const int words = header.u16();
    const int version = header.u16();
    require((type == FileType::Memory || type == FileType::Disk) && words == headerWords
                && (version == version1 || version == version3),
            "not a Windows metafile");
    return placeable;
}

Record readRecord(ByteReader& in)
{
    if (in.remaining() < 2 * recordHeaderWords)
        return {Function::End, ByteReader()};
    const int64_t words = in.u32();
    const auto function = Function(in.u16());
    if (function == Function::End)
        return {function, ByteReader()};
    require(words >= recordHeaderWords, "a record is shorter than its header");
    // The count includes the record's own header: with a header of three words, a count of 5
    // leaves 2 * (5 - 3) = 4 bytes.
    return {function, in.record(std::min(2 * (words - recordHeaderWords), in.remaining()))};
}

Point readYx(ByteReader& in)
{
    // Read in a statement of its own, because the file has y first while Point begins with x.
    const int16_t y = in.i16();
    return {in.i16(), y};
}

bool createsObject(Function function)
{
    using enum Function;
    constexpr Function creators[] = {
        CreatePalette,      CreateBrush,         DibCreatePatternBrush, CreatePatternBrush, CreatePenIndirect,
        CreateFontIndirect, CreateBrushIndirect, CreateBitmapIndirect,  CreateBitmap,       CreateRegion,
    };
    return std::ranges::count(creators, function) > 0;
}

} // namespace glancer::wmf
