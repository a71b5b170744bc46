#include "codec/biff.h"

namespace glancer {

ByteReader BiffRecord::from(int offset) const
{
    require(offset >= 0 && offset <= size(), "a record is too short");
    return ByteReader(data.subspan(offset));
}

std::string_view BiffRecord::text(int offset, int length) const
{
    const std::string_view text = asText(from(offset).takeSome(length));
    return text.substr(0, text.find('\0'));
}

const BiffRecord* BiffReader::next()
{
    if (!std::exchange(m_again, false) && !m_ended)
        m_ended = m_in.atEnd() || !guarded(false, [this] { return readRecord(); });
    return m_ended ? nullptr : &m_record;
}

void BiffReader::seek(int64_t position)
{
    m_in.seek(position);
    m_again = m_ended = false;
}

bool BiffReader::readRecord()
{
    m_record.position = m_in.position();
    m_record.type = m_in.u16();
    m_record.data = m_in.take(m_in.u16());
    return m_record.size() <= m_longestRecord;
}

} // namespace glancer
