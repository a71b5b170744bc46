#pragma once

#include "readers/excel/styles.h"

namespace glancer::excel {

/// All that a file says before a sheet's first cell.
class SheetSettings {
public:
    /// Reads from the start of the file, and leaves the records at that cell. A sheet without one throws.
    static SheetSettings read(BiffReader& records, int32_t sheetOffset);

    /// The twips of a width in 1/256 of a character.
    int16_t twips(int width) const;
    int16_t columnWidth(int column) const { return m_widths.at(column).value_or(layout.columnWidth); }

    Styles styles;
    SheetLayout layout;
    bool datesFrom1904 = false;

private:
    explicit SheetSettings(Version version);

    void readGlobals(BiffReader& records);
    void readSheet(BiffReader& records, Substream kind);
    void readSetting(const BiffRecord& record);
    void setColumns(int first, int last, int width, SheetColor fill);

    int m_twipsPerCharacter = 0;
    std::array<std::optional<int16_t>, sheet_reader::columnCount> m_widths;
    std::array<SheetColor, sheet_reader::columnCount> m_fills;
};

} // namespace glancer::excel
