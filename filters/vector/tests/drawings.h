/*
 * Each function returns the bytes of one field, record or whole file, and larger pieces come from
 * listing smaller ones in braces, which Data joins in order. The number helpers fix width and byte
 * order, the record builders work out the length field their format wants, and the file builders
 * put the header, and in some formats the closing records, around the caller's records. No builder
 * checks its arguments, so a test can make a damaged record by passing values that do not agree.
 */
#pragma once

// Builders of small drawings, for the readers' tests and as seeds for fuzzing.

#include "codec/byte_writer.h"
#include "codec/cgm.h"
#include "codec/wmf.h"
#include "codec/wpg.h"
#include "filters/vector/wmf/poly_fill_mode.h"
#include "filters/vector/wpg2/wpg2.h"

#include <algorithm>

namespace glancer::test {

/// The stuff of records: pieces are joined by listing them.
struct Data : Bytes {
    Data() = default;
    Data(Bytes bytes)
        : Bytes(std::move(bytes))
    {
    }
    // Copies up to the first NUL and leaves the terminator out, so a caller that needs one adds a
    // zero byte itself.
    Data(const char* text)
        : Bytes(text, text + std::string_view(text).size())
    {
    }
    Data(std::initializer_list<Data> pieces)
    {
        for (const Data& piece : pieces)
            insert(end(), piece.begin(), piece.end());
    }
};

inline Data numbers(std::initializer_list<int64_t> values, size_t size, ByteOrder order = ByteOrder::Little)
{
    ByteWriter out;
    for (const int64_t value : values)
        out.number(value, size, order);
    return out.data();
}

inline Data u8(auto... values)
{
    return numbers({int64_t(values)...}, 1);
}

inline Data le16(auto... values)
{
    return numbers({int64_t(values)...}, 2);
}

inline Data le32(auto... values)
{
    return numbers({int64_t(values)...}, 4);
}

inline Data be16(auto... values)
{
    return numbers({int64_t(values)...}, 2, ByteOrder::Big);
}

inline Data zeros(size_t count)
{
    return Bytes(count);
}

inline Data padded(Data data, size_t size)
{
    data.resize(size);
    return data;
}

inline Data dibHeader(int width, int height, int bitCount, int compression = 0, int colorsUsed = 0)
{
    return {le32(40, width, height), le16(1, bitCount), le32(compression, 0, 0, 0, colorsUsed, 0)};
}

inline Data wmfRecord(wmf::Function function, const Data& parameters = {})
{
    // The size field counts 16-bit words and includes the record's own header. 3 bytes of
    // parameters are padded to 4 and count as 2 words.
    const int64_t words = roundUp(std::ssize(parameters), 2) / 2;
    return {le32(wmf::recordHeaderWords + words), le16(function), padded(parameters, 2 * words)};
}

inline Data wmfFile(const Data& records)
{
    return {le16(1, wmf::headerWords, wmf::version3), zeros(12), records, wmfRecord(wmf::Function::End)};
}

inline Data cgmElement(cgm::Element element, const Data& parameters = {})
{
    const int length = int(parameters.size());
    // A length of longForm or more moves to a second word. The padding byte after odd parameters
    // is counted in neither.
    const int first = int(element) << cgm::lengthBits | std::min(length, cgm::longForm);
    return {length < cgm::longForm ? be16(first) : be16(first, length), parameters, zeros(length % 2)};
}

inline Data cgmString(const Data& text)
{
    return {u8(text.size()), text};
}

/// One of the records that our own files add.
inline Data cgmPrivateRecord(cgm::PrivateRecord kind, const Data& values)
{
    const std::string_view owner = cgm::privateRecordOwner;
    // The owner's name and the values share one string, whose length has to fit the single byte
    // that cgmString writes.
    return cgmElement(cgm::Element::ApplicationData,
                      {be16(int(kind)), cgmString({Bytes(owner.begin(), owner.end()), values})});
}

inline Data cgmFile(const Data& elements)
{
    using enum cgm::Element;
    // Only the end of the picture is added here, so the elements passed have to open it.
    return {cgmElement(BeginMetafile, cgmString("test")), elements, cgmElement(EndPicture), cgmElement(EndMetafile)};
}

inline Data wpgLength(size_t length)
{
    return length < wpg::longLength ? u8(length) : Data{u8(wpg::longLength), le16(length)};
}

inline Data wpgRecord(wpg::Record type, const Data& data = {})
{
    return {u8(type), wpgLength(data.size()), data};
}

inline Data wpgPrefix(int version)
{
    return {"\xFFWPC", le32(wpg::prefixBytes), u8(1, 0x16, version, 0), zeros(4)};
}

/// Two inches by one.
inline Data wpgFile(const Data& records)
{
    return {wpgPrefix(1), wpgRecord(wpg::Record::Start, le16(1, 2400, 1200)), records, wpgRecord(wpg::Record::End)};
}

inline Data wpg2Record(wpg2::Record type, const Data& data = {}, int children = 0)
{
    return {u8(wpg2::graphicsClass, type, children), wpgLength(data.size()), data};
}

/// Two inches by one.
inline Data wpg2File(const Data& records, bool doublePrecision = false)
{
    // In double precision a coordinate takes 32 bits with its whole units in the upper half, so
    // the words 0, 2400 give 2400.
    const Data bounds = doublePrecision ? le16(0, 0, 0, 0, 0, 2400, 0, 1200) : le16(0, 0, 2400, 1200);
    return {wpgPrefix(2), wpg2Record(wpg2::Record::Start, {le16(1200, 1200), u8(doublePrecision), bounds}), records,
            wpg2Record(wpg2::Record::End)};
}

inline Data sdwRecord(int type, const Data& data)
{
    // The length counts the four header bytes too: 12 bytes of data give 16.
    return {u8(type, 0), le16(4 + data.size()), data};
}

/// 14,400 twips by 1,000.
inline Data sdwFile(const Data& records)
{
    // The last header word is the size of the whole file; the header's part of it is 4 + 12 + 6 =
    // 22 bytes.
    return {"SM\2\1", zeros(12), le16(14400, 1000, 22 + records.size()), records};
}

} // namespace glancer::test
