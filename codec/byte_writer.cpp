/*
 * Appends go into a buffer through advance(), which calls makeRoom() when space runs out: a writer
 * with a stream then hands its buffer on, one without grows it. position() adds m_used to
 * m_bufferPosition, the place of the buffer's first byte in the stream, so flush() and moveTo()
 * must keep the two in step. Failures gather in m_ok.
 */
#include "codec/byte_writer.h"

#include "codec/streams.h"

#include <algorithm>
#include <cstring>

namespace glancer {

ByteWriter::ByteWriter(IoObject& stream, ByteOrder order)
    : m_stream(&stream)
    , m_buffer(bufferBytes)
    , m_bufferPosition(stream.tell ? std::max(stream.tell(&stream), 0) : 0)
    , m_order(order)
{
}

ByteWriter& ByteWriter::bytes(ByteView bytes)
{
    // A loop of byte copies would take a fifth of a large conversion's time.
    if (!bytes.empty())
        std::memcpy(advance(bytes.size()), bytes.data(), bytes.size());
    return *this;
}

ByteWriter& ByteWriter::fill(size_t count, uint8_t value)
{
    std::fill_n(advance(count), count, value);
    return *this;
}

void ByteWriter::overwrite(int64_t position, ByteView bytes)
{
    // Only bytes already written can be replaced. A writer without a stream never reaches the last
    // branch, as its m_bufferPosition stays 0.
    if (position < 0 || position + std::ssize(bytes) > this->position()) {
        m_ok = false;
    } else if (position >= m_bufferPosition) {
        std::ranges::copy(bytes, m_buffer.begin() + (position - m_bufferPosition));
    } else {
        m_ok = flush() && m_bufferPosition <= INT32_MAX
               && m_stream->seek(m_stream, int32_t(position), SeekOrigin::Start) && writeTo(*m_stream, bytes)
               && m_stream->seek(m_stream, int32_t(m_bufferPosition), SeekOrigin::Start);
    }
}

bool ByteWriter::moveTo(int64_t position)
{
    if (!m_stream || !m_stream->seek || position < 0 || position > INT32_MAX || !flush()
        || !m_stream->seek(m_stream, int32_t(position), SeekOrigin::Start))
        return false;
    m_bufferPosition = position;
    return true;
}

bool ByteWriter::flush()
{
    if (m_stream) {
        m_ok = m_ok && writeTo(*m_stream, view());
        // Taken before m_used is cleared, so that position() does not change.
        m_bufferPosition = position();
        m_used = 0;
    }
    return m_ok;
}

void ByteWriter::makeRoom(size_t count)
{
    m_ok = flush();
    // Still true when there is no stream to empty the buffer, or when one write is larger than the
    // whole buffer.
    if (count > m_buffer.size() - m_used)
        m_buffer.resize(std::max(m_used + count, 2 * m_buffer.size()));
}

} // namespace glancer
