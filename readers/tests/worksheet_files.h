/*
 * Each builder returns records already framed with type and length, so they can be chained with
 * add() and nested in any order a test needs. The data of one record is put together by fields()
 * or words() and passed to add(), which measures it. At the end workbook() or file() puts the
 * records between their begin and end records and returns the bytes of a whole file.
 */
#pragma once

// Builders of Excel and Lotus 1-2-3 files. Rows and columns count from 0.

#include "codec/byte_writer.h"
#include "readers/excel/records.h"
#include "readers/lotus/records.h"

#include <cmath>

namespace glancer::test {

struct Records {
    ByteWriter out = ByteWriter();

    /// The type is a number, or an id of either program.
    Records& add(auto type, const ByteWriter& data = ByteWriter())
    {
        // The length counts the data alone, not these four bytes, so a record without data is four
        // bytes long with length 0.
        out.u16(int(type)).u16(data.position()).bytes(data.view());
        return *this;
    }

    // Appends records that are framed already, with no header of their own. For a Records argument
    // this overload wins over the template above because it is not a template.
    Records& add(const Records& more)
    {
        out.bytes(more.out.view());
        return *this;
    }

    Bytes bytes() const { return out.data(); }
};

inline ByteWriter fields()
{
    return ByteWriter();
}

inline ByteWriter words(std::initializer_list<int> values)
{
    ByteWriter out;
    for (const int value : values)
        out.u16(value);
    return out;
}

namespace xls {

using excel::Id;
using excel::Substream;
using excel::Version;

inline Records substream(Version version, const Records& body, Substream kind = Substream::Worksheet)
{
    // The version is the high byte of the record type, while the first word of the data stays
    // 0x0500 for every version.
    return Records()
        .add(int(version) << 8 | int(Id::BeginOfFile), words({0x0500, int(kind), 0, 0}))
        .add(body)
        .add(Id::EndOfFile);
}

struct NamedSheet {
    std::string name;
    Records body;
    Substream kind = Substream::Worksheet;
};

/// A BIFF5 stream: the globals, then the sheets.
inline Bytes workbook(const Records& globals, const std::vector<NamedSheet>& sheets)
{
    // The globals list where each sheet starts, counted from the start of the stream, but their
    // own size must be known for that. Positions have a fixed width, so a first pass with 0
    // measures the globals and a second writes the true values. With globals of 100 bytes and a
    // first sheet of 40, the sheets start at 100 and 140.
    const auto layOut = [&](int64_t globalsBytes) {
        Records list = globals, bodies;
        for (const NamedSheet& sheet : sheets) {
            // The position is taken before this sheet's body is added, so it is the start of the
            // sheet and not its end.
            list.add(
                Id::BoundSheet,
                fields().u32(globalsBytes + bodies.out.position()).u16(0).u8(std::ssize(sheet.name)).text(sheet.name));
            bodies.add(substream(Version::Biff5, sheet.body, sheet.kind));
        }
        return std::pair(substream(Version::Biff5, list, Substream::Globals), bodies);
    };
    auto [first, bodies] = layOut(layOut(0).first.out.position());
    return first.add(bodies).bytes();
}

// The records of BIFF5; those of cells serve BIFF3 and BIFF4 as well.

inline Records font(std::string_view name, int points, int colorNumber = 8, bool bold = false)
{
    // Heights are in twentieths of a point, so 10 points are stored as 200. The length of the name
    // is a single byte, which limits it to 255 characters.
    return Records().add(
        Id::Font, words({points * 20, 0, colorNumber, bold ? 700 : 400, 0, 0, 0}).u8(std::ssize(name)).text(name));
}

inline Records format(int index, std::string_view text)
{
    return Records().add(0x041E, words({index}).u8(std::ssize(text)).text(text));
}

struct Xf {
    int font = 0, format = 0, alignment = 0x20;
    uint32_t area = 0, lines = 0;
};

inline Records xf(Xf style = {})
{
    return Records().add(Id::Xf,
                         words({style.font, style.format, 0, style.alignment}).u32(style.area).u32(style.lines));
}

inline Records label(int row, int column, std::string_view text, int xfIndex = 0)
{
    return Records().add(0x0204, words({row, column, xfIndex, int(text.size())}).text(text));
}

inline Records number(int row, int column, double value, int xfIndex = 0)
{
    return Records().add(0x0203, words({row, column, xfIndex}).f64(value));
}

inline Records columns(int first, int last, int characters, int xfIndex = 0)
{
    // Widths are in 1/256 of a character: 10 characters are stored as 2560.
    return Records().add(Id::ColumnInfo, words({first, last, characters * 256, xfIndex, 0}));
}

inline Records row(int index, int twips, int options = 0)
{
    return Records().add(0x0208, words({index, 0, 0, twips, 0, 0, options, 0}));
}

/// It reaches from the corner of B2 to that of D6.
inline Records object(int type, const ByteWriter& own)
{
    // Columns 1 and 3 and rows 1 and 5 are the corners, each followed by an offset of 0 into its
    // cell.
    return Records().add(Id::Object, words({1, 0, type, 1, 0, 1, 0, 1, 0, 3, 0, 5, 0}).fill(8).bytes(own.view()));
}

} // namespace xls

namespace wk {

using lotus::Id2;
using lotus::Id3;

inline Bytes file(int version, const Records& body)
{
    return Records().add(lotus::beginOfFile, words({version})).add(body).add(lotus::endOfFile).bytes();
}

inline ByteWriter cell2(int row, int column, int format = 0xFF)
{
    // The column comes before the row here, the reverse of cell3().
    return fields().u8(format).u16(column).u16(row);
}

inline ByteWriter cell3(int row, int column, int sheet = 0)
{
    return fields().u16(row).u8(sheet).u8(column);
}

inline Records label3(int row, int column, std::string_view text, int sheet = 0)
{
    return Records().add(Id3::Label, cell3(row, column, sheet).text(text).u8(0));
}

inline Records number3(int row, int column, double value)
{
    int exponent = 0;
    // The format is an 80-bit float with its leading bit stored. frexp gives a fraction from 0.5
    // up to 1, so scaling by 64 bits sets the top bit of the mantissa; for 2 that is 0.5 with
    // exponent 2.
    const auto mantissa = uint64_t(std::ldexp(std::frexp(std::abs(value), &exponent), 64));
    // The bias is 16382 and not 16383 because the fraction is below 1. So 2 gets 0x4000, and -0.5,
    // with the sign in bit 15, gets 0xBFFE.
    return Records().add(
        Id3::Number,
        cell3(row, column).number(mantissa, 8, ByteOrder::Little).u16((exponent + 16382) | (value < 0) << 15));
}

} // namespace wk

} // namespace glancer::test
