#pragma once

#include "codec/biff.h"
#include "platform/complaint.h"

#include <algorithm>

namespace glancer::excel {

/// The high byte of a beginning-of-file record's type.
enum class Version : uint8_t { Biff2 = 0, Biff3 = 2, Biff4 = 4, Biff5 = 8 };

/// What a beginning-of-file record begins.
enum class Substream : uint16_t { Globals = 0x05, Worksheet = 0x10, MacroSheet = 0x40, Bundle = 0x100 };

/// The low byte of a record's type, which stays the same from version to version.
enum class Id : uint8_t {
    Dimensions = 0,
    Blank = 1,
    Integer = 2,
    Number = 3,
    Label = 4,
    BoolOrError = 5,
    Formula = 6,
    String = 7,
    Row = 8,
    BeginOfFile = 9,
    EndOfFile = 10,
    Format = 30,
    ArrayFormula = 33,
    DateMode = 34,
    ColumnWidth = 36,
    DefaultRowHeight = 37,
    LeftMargin = 38,
    RightMargin = 39,
    TopMargin = 40,
    BottomMargin = 41,
    PrintHeadings = 42,
    PrintGridlines = 43,
    Password = 47,
    Font = 49,
    Table = 54,
    TwoInputTable = 55,
    Window = 62,
    CodePage = 66,
    EarlyXf = 67,
    Ixfe = 68, ///< BIFF2: the XF of the next cell, where its own number cannot hold it
    DefaultColumnWidth = 85,
    Object = 93,
    ColumnInfo = 125,
    Rk = 126,
    BoundSheet = 133,
    BundleHeader = 143,
    StandardWidth = 153,
    CoordinateList = 169,
    SharedFormula = 188,
    MultipleRk = 189,
    MultipleBlank = 190,
    RichLabel = 214,
    Xf = 224,
};

inline Id idOf(const BiffRecord& record)
{
    return Id(record.type & 0xFF);
}

/// Compares the whole type, as one must where a chart's records may come.
inline bool isExactly(const BiffRecord& record, Id id)
{
    return record.type == uint16_t(id);
}

inline bool isAnyOf(const BiffRecord& record, std::initializer_list<Id> ids)
{
    return std::ranges::find(ids, idOf(record)) != ids.end();
}

/// The first such record ends a sheet's settings.
inline bool isContent(const BiffRecord& record)
{
    using enum Id;
    return isAnyOf(record, {Blank, Integer, Number, Label, BoolOrError, Formula, Row, Object, Rk, MultipleRk,
                            MultipleBlank, RichLabel})
           || isExactly(record, Ixfe);
}

struct Beginning {
    Version version;
    Substream substream;

    /// Nothing but a beginning-of-file record of a known version will do.
    static Beginning of(const BiffRecord* record)
    {
        using enum Version;
        // Records that end before the first one only tell that this is no workbook.
        if (!record)
            forgetComplaint();
        require(record && idOf(*record) == Id::BeginOfFile, "not an Excel file");
        const auto version = Version(record->type >> 8);
        require(version == Biff2 || version == Biff3 || version == Biff4 || version == Biff5, "not an Excel file");
        return {version, Substream(record->u16(2))};
    }

    /// Only a file's first record tells a later version: Excel 97 marks the sheets of a BIFF5 workbook as its own.
    static Beginning ofFile(const BiffRecord* record)
    {
        constexpr uint16_t biff8 = 0x0600;
        const Beginning beginning = of(record);
        require(beginning.version != Version::Biff5 || record->u16(0) < biff8, "this version of Excel is too late");
        return beginning;
    }

    bool isSheet() const { return substream == Substream::Worksheet || substream == Substream::MacroSheet; }
};

/// The field of `count` bits that begins at bit `first`.
constexpr int bitField(uint32_t value, int first, int count)
{
    return int(value >> first & ((1u << count) - 1));
}

} // namespace glancer::excel
