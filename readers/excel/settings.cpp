/*
 * Gathers everything that stands before a sheet's first cell into one SheetSettings. read takes
 * the version from the file's first record, reads the workbook's globals where a BIFF5 file begins
 * with them, then seeks to the sheet and reads its own settings. Both passes hand single records
 * to readSetting, which keeps what concerns columns, page and dates and passes the rest to styles.
 * The globals must come first, since a sheet's column records refer to XFs by number.
 */
#include "readers/excel/settings.h"

#include "readers/worksheet/reader.h"

namespace glancer::excel {

namespace {

constexpr int twipsPerInch = 1440;
constexpr int defaultCharacters = 8;
constexpr const char* isProtected = "the workbook is protected by a password";

/// In a BIFF4 workbook a header stands before each sheet.
Beginning beginningOfSheet(BiffReader& records, int32_t offset)
{
    records.seek(offset);
    const BiffRecord* record = records.next();
    if (record && isExactly(*record, Id::BundleHeader))
        record = records.next();
    const Beginning beginning = Beginning::of(record);
    require(beginning.isSheet(), "not a worksheet");
    return beginning;
}

// The file holds inches: 0.75 times 1440 is 1080 twips, before the half is added for rounding.
int16_t marginOf(const BiffRecord& record)
{
    return saturated(record.f64(0) * twipsPerInch + 0.5);
}

} // namespace

SheetSettings::SheetSettings(Version version)
    : styles(version)
    , layout(defaultLayout())
{
    // Columns that no record names keep this value, and readSheet counts them when it compares the
    // fills.
    m_fills.fill(sheet_color::none);
}

SheetSettings SheetSettings::read(BiffReader& records, int32_t sheetOffset)
{
    const Beginning file = Beginning::ofFile(records.next());
    SheetSettings settings(file.version);
    // A file that begins with a sheet has no globals, and its styles come from the sheet's own
    // records.
    if (file.version == Version::Biff5 && file.substream == Substream::Globals)
        settings.readGlobals(records);
    const Beginning sheet = beginningOfSheet(records, sheetOffset);
    // Styles reads records and numbers by version, so what the globals gave is dropped when the
    // sheet has another one.
    if (sheet.version != file.version)
        settings.styles = Styles(sheet.version);
    settings.readSheet(records, sheet.substream);
    return settings;
}

void SheetSettings::readGlobals(BiffReader& records)
{
    for (const BiffRecord* record; (record = records.next()) && idOf(*record) != Id::EndOfFile;) {
        // Stands outside unlessDamaged, so the refusal ends the whole reading and not just this
        // record.
        require(idOf(*record) != Id::Password, isProtected);
        if (isAnyOf(*record, {Id::CodePage, Id::Font, Id::Format, Id::Xf, Id::DateMode}))
            unlessDamaged([&] { readSetting(*record); });
    }
}

void SheetSettings::readSheet(BiffReader& records, Substream kind)
{
    // A macro sheet shows formulas, so its columns are twice as wide.
    m_twipsPerCharacter = twipsPerInch / (kind == Substream::MacroSheet ? 6 : 12);
    // At 1440 / 12 = 120 twips a character this is 960, and 1920 on a macro sheet. The scale must
    // be set before the loop, because the width records are converted with it.
    layout.columnWidth = int16_t(defaultCharacters * m_twipsPerCharacter);

    for (const BiffRecord* record; (record = records.next()) && !isContent(*record);) {
        require(idOf(*record) != Id::Password, isProtected);
        require(idOf(*record) != Id::EndOfFile, "the sheet is empty");
        unlessDamaged([&] { readSetting(*record); });
    }
    // The loop has already taken the first content record, which the reader of the cells needs
    // again.
    records.unread();
    // The sheet gets a fill of its own only if all columns agree. One column that differs leaves
    // the default layout's fill.
    if (std::ranges::count(m_fills, m_fills[0]) == std::ssize(m_fills))
        layout.fill = m_fills[0];
}

void SheetSettings::readSetting(const BiffRecord& record)
{
    switch (idOf(record)) {
    case Id::Dimensions:
        layout.rows = saturated(record.u16(2));
        layout.columns = saturated(record.u16(6));
        break;
    case Id::DateMode:
        datesFrom1904 = record.u8(0) == 1;
        break;
    case Id::ColumnWidth:
        setColumns(record.u8(0), record.u8(1), record.u16(2), sheet_color::none);
        break;
    case Id::ColumnInfo: {
        // A hidden column is stored as width 0, which differs from an unset width: columnWidth
        // replaces only the latter by the default.
        const bool hidden = bitField(record.u8(8), 0, 1);
        setColumns(record.u8(0), record.u16(2), hidden ? 0 : record.u16(4), styles.fillOf(record.u16(6)));
        break;
    }
    case Id::DefaultColumnWidth:
        layout.columnWidth = saturated(record.u16(0) * m_twipsPerCharacter);
        break;
    case Id::DefaultRowHeight:
        // BIFF2 begins with the height, later versions have two bytes before it. The mask clears
        // the top bit, so the height cannot turn negative.
        layout.rowHeight = int16_t(record.u16(styles.version() == Version::Biff2 ? 0 : 2) & INT16_MAX);
        break;
    case Id::LeftMargin:
        layout.leftMargin = marginOf(record);
        break;
    case Id::RightMargin:
        layout.rightMargin = marginOf(record);
        break;
    case Id::TopMargin:
        layout.topMargin = marginOf(record);
        break;
    case Id::BottomMargin:
        layout.bottomMargin = marginOf(record);
        break;
    case Id::PrintHeadings:
        layout.printHeadings = record.u8(0) != 0;
        break;
    case Id::PrintGridlines:
        layout.printGridlines = record.u8(0) != 0;
        break;
    default:
        styles.read(record);
    }
}

void SheetSettings::setColumns(int first, int last, int width, SheetColor fill)
{
    // Ranges may reach past the last column that is kept, so the end is clipped. A range whose
    // first column lies after its last changes nothing.
    for (int column = first; column <= std::min(last, sheet_reader::columnCount - 1); ++column) {
        m_widths[column] = twips(width);
        m_fills[column] = fill;
    }
}

int16_t SheetSettings::twips(int width) const
{
    // A width of 2560 is ten characters, or 1200 twips at 120 each. Dividing by a double keeps the
    // fraction until the conversion.
    return saturated(m_twipsPerCharacter * width / 256.0);
}

} // namespace glancer::excel
