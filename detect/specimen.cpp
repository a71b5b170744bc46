#include "detect/specimen.h"

#include "codec/streams.h"

namespace glancer::detect {

Specimen::Specimen(IoObject& stream, std::string_view name)
    : m_stream(stream)
    , m_name(name)
    , m_head(read(0, headBytes))
{
}

PaddedView Specimen::tail()
{
    if (fitsInHead())
        return PaddedView(ByteView(m_head).last(std::min<size_t>(m_head.size(), tailBytes)));
    if (!m_tail) {
        m_tail.emplace(tailBytes);
        if (!m_stream.seek(&m_stream, -tailBytes, SeekOrigin::End) || readFrom(m_stream, *m_tail) < tailBytes)
            m_tail->clear();
    }
    return PaddedView(*m_tail);
}

int64_t Specimen::size()
{
    if (fitsInHead())
        return std::ssize(m_head);
    return m_stream.seek(&m_stream, 0, SeekOrigin::End) ? m_stream.tell(&m_stream) : -1;
}

Bytes Specimen::read(int64_t position, size_t count)
{
    if (position < 0 || position > INT32_MAX || !m_stream.seek(&m_stream, int32_t(position), SeekOrigin::Start))
        return {};
    Bytes bytes(count);
    bytes.resize(readFrom(m_stream, bytes));
    return bytes;
}

} // namespace glancer::detect
