#pragma once

#include "codec/bytes.h"
#include "include/io_object.h"

#include <bit>

namespace glancer {

/// Collects bytes in memory, or buffers them for a stream. A failed write is remembered and later ones are dropped, so
/// a writer asks once, at its end: flush().
class ByteWriter {
public:
    /// What a writer with a stream collects before it hands it on.
    static constexpr size_t bufferBytes = UINT16_MAX;

    explicit ByteWriter(ByteOrder order = ByteOrder::Little)
        : m_order(order)
    {
    }
    /// Begins where the open stream stands.
    explicit ByteWriter(IoObject& stream, ByteOrder order = ByteOrder::Little);

    void setOrder(ByteOrder order) { m_order = order; }

    // Each takes the low bytes of its value, so it serves signed numbers as well.
    ByteWriter& u8(int64_t value) { return number(value, 1, m_order); }
    ByteWriter& u16(int64_t value) { return number(value, 2, m_order); }
    ByteWriter& u32(int64_t value) { return number(value, 4, m_order); }
    ByteWriter& f32(float value) { return u32(std::bit_cast<uint32_t>(value)); }
    ByteWriter& f64(double value) { return number(std::bit_cast<uint64_t>(value), 8, m_order); }

    ByteWriter& number(uint64_t value, size_t size, ByteOrder order)
    {
        uint8_t* bytes = advance(size);
#pragma GCC unroll 8
        for (size_t i = 0; i < size; ++i)
            bytes[i] = uint8_t(value >> 8 * (order == ByteOrder::Little ? i : size - 1 - i));
        return *this;
    }

    ByteWriter& bytes(ByteView bytes);
    ByteWriter& bytes(std::initializer_list<uint8_t> list)
    {
        return bytes(ByteView(list.begin(), list.size()));
    }
    ByteWriter& text(std::string_view text)
    {
        return bytes(asBytes(text));
    }
    ByteWriter& fill(size_t count, uint8_t value = 0);

    int64_t position() const
    {
        return m_bufferPosition + int64_t(m_used);
    }
    /// Replaces bytes that were written before, such as a length that was not known then.
    void overwrite(int64_t position, ByteView bytes);
    /// Goes on writing at this place of the stream, which may lie past what has been written. False, and the place
    /// unchanged, where there is no stream or it cannot be placed there, as with a pipe.
    [[nodiscard]] bool moveTo(int64_t position);

    /// All that a writer without a stream has collected.
    ByteView view() const
    {
        return {m_buffer.data(), m_used};
    }
    Bytes data() const
    {
        return {view().begin(), view().end()};
    }

    bool ok() const
    {
        return m_ok;
    }
    /// Hands the buffer to the stream, and tells whether every write so far has succeeded.
    [[nodiscard]] bool flush();

private:
    uint8_t* advance(size_t count)
    {
        if (count > m_buffer.size() - m_used) [[unlikely]]
            makeRoom(count);
        m_used += count;
        return m_buffer.data() + m_used - count;
    }

    void makeRoom(size_t count);

    IoObject* m_stream = nullptr;
    Bytes m_buffer;
    size_t m_used = 0;
    int64_t m_bufferPosition = 0;
    ByteOrder m_order;
    bool m_ok = true;
};

} // namespace glancer
