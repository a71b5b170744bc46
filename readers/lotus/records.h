/*
 * Tells the releases of Lotus 1-2-3 apart and classifies their records. releaseOf settles the
 * release from the file's first record, and the other functions need that answer because one
 * number can have two meanings: 7 is a window in releases 1 and 2, but column widths in 3 and 4. A
 * record's type therefore means nothing until the release is known.
 */
#pragma once

#include "codec/biff.h"

namespace glancer::lotus {

/// Releases 1 and 2 hold one sheet. Releases 3 and 4 hold many, and number their records anew.
enum class Release { Two, Three };

constexpr uint16_t beginOfFile = 0;
constexpr uint16_t endOfFile = 1;

enum class Id2 : uint16_t {
    Range = 6,
    Window = 7,
    ColumnWidth = 8,
    Integer = 13,
    Number = 14,
    Label = 15,
    Formula = 16,
    String = 51,
    Password = 75,
    HiddenColumns = 100,
};

enum class Id3 : uint16_t {
    Password = 2,
    DefaultWidth = 6,
    ColumnWidths = 7,
    HiddenColumns = 8,
    PrintSettings = 15,
    Formats = 19,
    Error = 20,
    NotAvailable = 21,
    Label = 22,
    Number = 23,
    SmallNumber = 24,
    Formula = 25,
    String = 26,
    ColumnExtent = 31,
};

inline Release releaseOf(const BiffRecord* first)
{
    require(first && first->type == beginOfFile, "not a Lotus 1-2-3 file");
    enum Version { Release1 = 0x0404, Release2 = 0x0406, Release3 = 0x1000, Release4 = 0x1002 };
    const uint16_t version = first->u16(0);
    if (version == Release1 || version == Release2)
        return Release::Two;
    require(version == Release3 || version == Release4, "this release of Lotus 1-2-3 is not supported");
    return Release::Three;
}

inline void refusePassword(const BiffRecord& record, Release release)
{
    require(record.type != (release == Release::Two ? uint16_t(Id2::Password) : uint16_t(Id3::Password)),
            "the worksheet is protected by a password");
}

constexpr int noSheet = -1;

/// The sheet of a cell record, or noSheet for any other record.
inline int sheetOfCell(const BiffRecord& record, Release release)
{
    if (release == Release::Three) {
        const auto id = Id3(record.type);
        // Relies on the cell records running without a gap from 20 to 26. The size is tested
        // before the sheet is read, because the sheet is the third byte.
        return id >= Id3::Error && id <= Id3::String && record.size() > 2 ? record.u8(2) : noSheet;
    }
    const auto id = Id2(record.type);
    // A formula's text, number 51, lies outside the run from 13 to 16 and needs a test of its own.
    return (id >= Id2::Integer && id <= Id2::Formula) || id == Id2::String ? 0 : noSheet;
}

} // namespace glancer::lotus
