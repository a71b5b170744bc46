#include "codec/byte_reader.h"

#include "codec/streams.h"

#include <algorithm>

namespace glancer {

namespace {
constexpr const char* endsEarly = "the data ends early";
// Reading starts small, for those who only want a header, and doubles while it goes straight on.
constexpr int64_t firstBlock = 4096;
constexpr int64_t largestBlock = UINT16_MAX;
} // namespace

ByteReader::ByteReader(ByteView bytes, ByteOrder order)
    : m_begin(bytes.data())
    , m_next(m_begin)
    , m_end(m_begin + bytes.size())
    , m_endPosition(std::ssize(bytes))
    , m_size(std::ssize(bytes))
    , m_order(order)
{
}

ByteReader::ByteReader(IoObject& stream, ByteOrder order)
    : m_stream(&stream)
    , m_endPosition(stream.tell(&stream))
    , m_order(order)
{
    require(m_endPosition >= 0 && stream.seek(&stream, 0, SeekOrigin::End), "the file cannot be measured");
    m_size = stream.tell(&stream);
    require(m_size >= m_endPosition, "the file cannot be measured");
}

void ByteReader::seek(int64_t position)
{
    require(position >= 0 && position <= m_size, endsEarly);
    const int64_t beforeEnd = m_endPosition - position;
    if (beforeEnd >= 0 && beforeEnd <= m_end - m_begin) {
        m_next = m_end - beforeEnd;
    } else {
        m_next = m_end = m_begin;
        m_endPosition = position;
    }
}

void ByteReader::fill(int64_t count)
{
    require(count >= 0 && count <= remaining(), endsEarly);
    const int64_t start = position();
    const int64_t kept = m_end - m_next;
    const int64_t block = std::clamp(2 * (m_end - m_begin), firstBlock, largestBlock);
    const int64_t wanted = std::min(std::max(count, block), remaining());

    if (m_next != m_begin)
        std::copy(m_next, m_end, m_buffer.data());
    if (std::ssize(m_buffer) < wanted)
        m_buffer.resize(wanted);
    int64_t held = kept;
    if (m_stream->seek(m_stream, int32_t(start + kept), SeekOrigin::Start))
        held += readFrom(*m_stream, std::span(m_buffer).subspan(kept, wanted - kept));
    m_begin = m_next = m_buffer.data();
    m_end = m_begin + held;
    m_endPosition = start + held;
    require(held >= count, "the file cannot be read");
}

ByteView ByteReader::takeSome(int64_t limit)
{
    if (m_next == m_end && !atEnd())
        fill(1);
    return take(std::min(limit, m_end - m_next));
}

ByteView ByteReader::peek(int64_t count)
{
    const ByteView bytes = take(std::min(count, remaining()));
    m_next -= bytes.size();
    return bytes;
}

bool ByteReader::skipIf(std::string_view text)
{
    const bool found = asText(peek(std::ssize(text))) == text;
    if (found)
        m_next += text.size();
    return found;
}

void ByteReader::read(std::span<uint8_t> into)
{
    require(std::ssize(into) <= remaining(), endsEarly);
    while (!into.empty()) {
        const ByteView some = takeSome(std::ssize(into));
        std::ranges::copy(some, into.data());
        into = into.subspan(some.size());
    }
}

Bytes ByteReader::bytes(int64_t count)
{
    require(count >= 0 && count <= remaining(), endsEarly);
    Bytes result(count);
    read(result);
    return result;
}

} // namespace glancer
