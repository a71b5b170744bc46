#include "archive/zip/output_history.h"

#include "archive/zip/crc32.h"
#include "codec/errors.h"
#include "codec/streams.h"

#include <algorithm>

namespace glancer::zip {

OutputHistory::OutputHistory(IoObject& out, int64_t statedSize)
    : m_out(out)
    , m_statedSize(statedSize)
    , m_buffer(historyBytes + pieceBytes + longestMatch + step)
    , m_fresh(m_buffer.data() + historyBytes)
    , m_next(m_fresh)
{
}

void OutputHistory::append(ByteView bytes)
{
    while (!bytes.empty()) {
        makeRoom();
        const size_t count = std::min<size_t>(bytes.size(), m_fresh + pieceBytes - m_next);
        m_next = std::copy_n(bytes.data(), count, m_next);
        bytes = bytes.subspan(count);
    }
}

void OutputHistory::flush()
{
    require(size() <= m_statedSize, "the member is longer than it says");
    const ByteView fresh(m_fresh, m_next);
    if (!writeTo(m_out, fresh))
        throw WriteError();
    m_crc = crc32(fresh, m_crc);
    m_flushed = size();
    std::memmove(m_buffer.data(), m_next - historyBytes, historyBytes);
    m_next = m_fresh;
}

} // namespace glancer::zip
