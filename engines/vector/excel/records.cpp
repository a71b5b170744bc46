/*
 * Hands out the records one at a time, keeping hold of the last one read so that data() can give
 * its fields; next() thus has to come before data().
 */
#include "engines/vector/excel/records.h"

namespace glancer::excel {

Records::Records(ByteReader in, const engine::Trace& trace)
    : m_reader(std::move(in))
    , m_trace(trace)
{
}

Id Records::next()
{
    m_record = m_reader.next();
    require(m_record, "the chart is cut short");
    m_trace("id = 0x{0:04x} ({0})\n", m_record->type);
    return Id(m_record->type);
}

BiffRecord Records::data()
{
    constexpr int longestData = 2091;
    constexpr size_t farthestField = 48;
    require(m_record->size() <= longestData, "xlcRdRecData data overflow error");
    m_data.assign(m_record->data.begin(), m_record->data.end());
    m_data.resize(std::max(m_data.size(), farthestField));
    return {m_record->type, m_record->position, m_data};
}

bool Records::skipIf(Id id)
{
    if (next() == id)
        return true;
    m_reader.unread();
    return false;
}

void Records::forEachInBlock(const std::function<void(Id)>& visit)
{
    // The depth starts at 1 if a Begin was taken and at 0 otherwise, so a missing block visits
    // nothing; the End that brings it back to 0 is the block's own.
    for (int64_t depth = skipIf(Id::Begin); depth > 0;) {
        if (const Id id = next(); id == Id::Begin)
            ++depth;
        else if (id == Id::End)
            --depth;
        else
            visit(id);
    }
}

} // namespace glancer::excel
