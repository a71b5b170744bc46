/*
 * Gives the host one record per call from a queue that is refilled on demand. next() runs
 * readRecord() until something is posted or the input ends, and handOver() then copies the oldest
 * record to the host. Texts and object data go into memory from the host's pool, so they don't
 * depend on the queue.
 */
#include "readers/worksheet/reader.h"

using namespace glancer;

// Frees the context, so the host must not use it afterwards.
int16_t SheetReaderContext::end(SheetReaderContext* context)
{
    if (!context)
        return -1;
    delete context;
    return 0;
}

SheetProgress SheetReaderContext::process(SheetReaderContext* context, SheetRecord* record)
{
    return context && record && context->next(*record) ? SheetProgress::Filled : SheetProgress::Ended;
}

bool SheetReaderContext::next(SheetRecord& record)
{
    for (;;) {
        // The queue is emptied only after its last record was handed over; until then an index
        // moves along it.
        if (m_handedOver == m_posted.size()) {
            m_posted.clear();
            m_handedOver = 0;
        }
        // One step may post several records or none. What the last step posted is still delivered,
        // since the end is reported only once the queue is empty.
        while (m_posted.empty() && !m_ended)
            m_ended = !guarded(Maker::Reader, true, [this] { return readRecord(); });
        if (m_posted.empty())
            return false;
        // The index moves on even if the record is refused, so the loop goes to the next one and
        // can't repeat it.
        if (handOver(m_posted[m_handedOver++], record))
            return true;
    }
}

void SheetReaderContext::postCell(int row, int column, const CellAttributes& attributes, Text text)
{
    // Cells count from 0 in the reader and from 1 for the host: row 4 becomes 5.
    const SheetCell cell{
        .column = narrow<int16_t>(column + 1), .row = narrow<int16_t>(row + 1), .attributes = attributes};
    m_posted.push_back({{.type = SheetRecordType::Cell, .cell = cell}, std::move(text)});
}

void SheetReaderContext::postObject(const SheetObject& object, Text block)
{
    m_posted.push_back({{.type = SheetRecordType::Object, .object = object}, std::move(block)});
}

/// Writes only the part of the host's record that belongs to the type.
bool SheetReaderContext::handOver(const Posted& posted, SheetRecord& record)
{
    switch (record.type = posted.record.type) {
    case SheetRecordType::Layout:
        record.layout = posted.record.layout;
        break;
    case SheetRecordType::Columns:
    case SheetRecordType::Row:
        record.run = posted.record.run;
        break;
    case SheetRecordType::Window:
        record.window = posted.record.window;
        break;
    case SheetRecordType::Cell:
        record.cell = posted.record.cell;
        record.cell.text = copyForHost(posted.block);
        break;
    case SheetRecordType::Object:
        record.object = posted.record.object;
        record.object.data = copyForHost(posted.block);
        // An object without data is skipped unless it is a text object; a cell is delivered even
        // when its text is null.
        return record.object.data || record.object.kind == SheetObjectKind::Text;
    }
    return true;
}

char* SheetReaderContext::copyForHost(const Text& block)
{
    // The result is null both for a missing block and for a failed allocation.
    auto* copy = block ? static_cast<char*>(m_pool.allocate(&m_pool, uint32_t(block->size() + 1))) : nullptr;
    if (copy)
        block->copy(copy, block->size());
    return copy;
}
