#pragma once

#include "codec/bytes.h"
#include "codec/errors.h"
#include "include/io_object.h"

#include <bit>
#include <string>

namespace glancer {

/// The way every parser reads: over bytes in memory, or buffered over a stream. Reading or seeking past the end throws
/// a FormatError, before anything is allocated. A view that it returns lasts until the next call, or, over memory, as
/// long as that memory.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes = {}, ByteOrder order = ByteOrder::Little);
    /// Begins where the open stream stands. Others may move the stream in between.
    explicit ByteReader(IoObject& stream, ByteOrder order = ByteOrder::Little);
    ByteReader(ByteReader&&) = default;
    ByteReader& operator=(ByteReader&&) = default;

    ByteOrder order() const { return m_order; }
    void setOrder(ByteOrder order) { m_order = order; }

    int64_t size() const { return m_size; }
    int64_t position() const { return m_endPosition - (m_end - m_next); }
    int64_t remaining() const { return m_size - position(); }
    bool atEnd() const { return remaining() == 0; }
    void seek(int64_t position);
    void skip(int64_t count) { seek(position() + count); }

    uint8_t u8() { return *advance(1); }
    uint16_t u16() { return number<uint16_t>(m_order); }
    uint32_t u32() { return number<uint32_t>(m_order); }
    int8_t i8() { return int8_t(u8()); }
    int16_t i16() { return int16_t(u16()); }
    int32_t i32() { return int32_t(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(number<uint64_t>(m_order)); }

    template <typename Unsigned>
    Unsigned number(ByteOrder order)
    {
        const uint8_t* bytes = advance(sizeof(Unsigned));
        Unsigned value = 0;
#pragma GCC unroll 8
        for (size_t i = 0; i < sizeof value; ++i)
            value |= Unsigned(bytes[i]) << 8 * (order == ByteOrder::Little ? i : sizeof value - 1 - i);
        return value;
    }

    ByteView take(int64_t count)
    {
        return {advance(count), size_t(count)};
    }
    /// As many bytes as are at hand, up to the limit: none only at the end.
    ByteView takeSome(int64_t limit = INT64_MAX);
    /// The next bytes, which stay unread; fewer at the end.
    ByteView peek(int64_t count);
    /// Skips the text if it comes next.
    bool skipIf(std::string_view text);

    void read(std::span<uint8_t> into);
    Bytes bytes(int64_t count);
    std::string text(int64_t count)
    {
        return std::string(asText(take(count)));
    }
    /// A reader of its own over the next bytes, so that a record's parser cannot leave its record. It lasts as a view
    /// does.
    ByteReader record(int64_t count)
    {
        return ByteReader(take(count), m_order);
    }

private:
    const uint8_t* advance(int64_t count)
    {
        if (uint64_t(count) > uint64_t(m_end - m_next)) [[unlikely]]
            fill(count);
        return std::exchange(m_next, m_next + count);
    }

    void fill(int64_t count);

    IoObject* m_stream = nullptr;
    Bytes m_buffer;
    const uint8_t* m_begin = nullptr;
    const uint8_t* m_next = nullptr;
    const uint8_t* m_end = nullptr;
    int64_t m_endPosition = 0; ///< where in the input m_end stands
    int64_t m_size = 0;
    ByteOrder m_order;
};

} // namespace glancer
