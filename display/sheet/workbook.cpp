/*
 * Lists the sheets of a file, loads the reader module for its format, and pulls one sheet at a
 * time out of that reader, record by record.
 */
#include "display/sheet/workbook.h"

namespace glancer::display::sheet {

Workbook::Workbook(const Source& source)
    : m_file(source)
{
    const FormatCode format = source.detection.formatCode;
    const bool isLotus = format == FormatCode::Lotus123 || format == FormatCode::Symphony;
    m_sheets = isLotus ? lotusSheets(m_file.stream()) : excelSheets(m_file.stream());
    m_reader = Module::load(isLotus ? sheet_reader::lotusFileName : sheet_reader::excelFileName);
}

Workbook::Reading::Reading(Workbook& workbook, size_t index)
    : m_process(workbook.entry<SheetProcess>(sheet_reader::processOrdinal))
    , m_script(workbook.m_sheets.at(index).codePage)
    , m_context(nullptr, workbook.entry<SheetTheEnd>(sheet_reader::theEndOrdinal))
{
    const SheetEntry& sheet = workbook.m_sheets.at(index);
    // Without a context, readInto() returns false at once and the sheet stays empty.
    if (!sheet.hasContent)
        return;
    m_context.reset(
        workbook.entry<SheetInit>(sheet_reader::initOrdinal)(workbook.m_file.stream().io(), sheet.selector));
    require(bool(m_context), "the sheet cannot be read");
}

bool Workbook::Reading::readInto(Sheet& sheet, int records)
{
    // True means that the limit was reached, not that more is certain to follow: with 3 records
    // and a limit of 3, the next call finds the end.
    for (SheetRecord record{}; m_context && records > 0; --records) {
        if (m_process(m_context.get(), &record) != SheetProgress::Filled) {
            m_context.reset();
            break;
        }
        sheet.add(record, m_script);
        // The reader's block goes back to the pool after add() has used it.
        if (record.type == SheetRecordType::Cell)
            m_pool.free(&m_pool, record.cell.text);
        else if (record.type == SheetRecordType::Object)
            m_pool.free(&m_pool, record.object.data);
    }
    return bool(m_context);
}

} // namespace glancer::display::sheet
