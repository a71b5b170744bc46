/*
 * Holds what the readers of all releases share, and the functions through which a caller opens,
 * steps and ends a reader. openSheet tells the release by the first record and makes the matching
 * reader. Settings are read up to the sheet's first cell and the layout is posted, then each call
 * of readRecord deals with one record. The settings fill m_widths, and postText later relies on it
 * to pass over hidden columns.
 */
#include "readers/lotus/lotus_reader.h"

namespace glancer::lotus {

namespace {

constexpr uint8_t standardWidth = 9;
constexpr int twipsPerCharacter = 144;
constexpr int16_t unknownRowCount = 32700;

std::unique_ptr<LotusReader> openSheet(IoObject& input, int sheet)
{
    // The lambda limits the life of the opened stream: it is gone before the reader is made from
    // the same input.
    const Release release = [&] {
        const OpenedStream opened(input);
        require(bool(opened), "the file cannot be opened");
        return releaseOf(BiffReader(ByteReader(input)).next());
    }();
    return release == Release::Two ? openRelease2(input) : openRelease3(input, sheet);
}

} // namespace

LotusReader::LotusReader(IoObject& input, Release release, int sheet)
    : SheetReaderContext(input)
    , m_sheet(sheet)
    , m_release(release)
    , m_records(ByteReader(input), sheet_reader::longestRecord)
    , m_defaultWidth(standardWidth)
{
    m_widths.fill(standardWidth);
    m_layout.font = sheetFont(release == Release::Two ? SheetFace::Courier : SheetFace::Times, 12);
}

// The constructor of this class cannot do this itself, because readSetting is pure virtual until
// the derived object is under construction.
void LotusReader::readUpToFirstCell()
{
    // Cells of other sheets do not end the loop, so readSetting gets them too and must cope with
    // them.
    for (const BiffRecord* record; (record = m_records.next()) && sheetOfCell(*record, m_release) != m_sheet;) {
        require(record->type != endOfFile, "the sheet is empty");
        refusePassword(*record, m_release);
        unlessDamaged([&] { readSetting(*record); });
    }
    // Puts the first cell back, so that readRecord begins with it.
    m_records.unread();
    postLayout();
}

void LotusReader::postLayout()
{
    // Zero means that no setting told the size.
    if (m_layout.rows == 0)
        m_layout.rows = unknownRowCount;
    if (m_layout.columns == 0)
        m_layout.columns = sheet_reader::columnCount;
    m_layout.columnWidth = saturated(m_defaultWidth * twipsPerCharacter);
    post({.type = SheetRecordType::Layout, .layout = m_layout});

    for (int16_t column = sheet_reader::columnCount; column > 0; --column) {
        uint8_t& width = m_widths[column - 1];
        // Hiding is applied only now, when all settings are known, so a width that was set after
        // the hiding cannot undo it.
        if (m_hiddenColumns[column - 1])
            width = 0;
        if (width != m_defaultWidth)
            post({.type = SheetRecordType::Columns, .run = {column, column, saturated(width * twipsPerCharacter)}});
    }
}

bool LotusReader::readRecord()
{
    const BiffRecord* record = m_records.next();
    if (!record || record->type == endOfFile)
        return false;
    // A cell of another sheet is skipped, but the result is still true, since more cells of this
    // one may follow.
    if (sheetOfCell(*record, m_release) == m_sheet)
        readCell(*record);
    return true;
}

void LotusReader::setDefaultWidth(uint8_t width)
{
    m_defaultWidth = width;
    // Columns still at the standard 9 follow the new default, while other widths stay.
    std::ranges::replace(m_widths, standardWidth, width);
}

void LotusReader::postText(int row, int column, uint8_t alignment, std::string text, SheetColor color)
{
    if (m_widths[column] != 0)
        postCell(row, column, {.alignment = alignment, .fill = sheet_color::none, .textColor = color}, std::move(text));
}

uint8_t LotusReader::alignmentOfPrefix(uint8_t prefix)
{
    using namespace sheet_align;
    // A backslash repeats the text across the cell. Any prefix not named here counts as
    // left-aligned.
    return bottom
           | (prefix == '\\'  ? left | fill
              : prefix == '"' ? right | spill
              : prefix == '^' ? centre | spill
                              : left | spill);
}

} // namespace glancer::lotus

SheetReaderContext* WKSINIT(IoObject* input, int32_t selector)
{
    using namespace glancer;
    // The low 16 bits of the selector are the sheet: 0x10002 opens sheet 2. The caller owns the
    // reader that is returned.
    return input ? guarded<SheetReaderContext*>(Maker::Reader, nullptr,
                                                [&] { return lotus::openSheet(*input, uint16_t(selector)).release(); })
                 : nullptr;
}

SheetProgress WKSPROCESS(SheetReaderContext* context, SheetRecord* record)
{
    return SheetReaderContext::process(context, record);
}

int16_t WKSTHEEND(SheetReaderContext* context)
{
    return SheetReaderContext::end(context);
}
