#pragma once

#include "codec/bytes.h"
#include "include/io_object.h"

#include <cstring>
#include <stdexcept>

namespace glancer::zip {

struct WriteError : std::runtime_error {
    WriteError()
        : runtime_error("the member cannot be written")
    {
    }
};

/// Where a decoder puts its bytes. They go on to the stream in large pieces, and the last 32 KB stay at hand for
/// matches. Before the first byte lie zeros. A member that grows beyond its stated size throws.
class OutputHistory {
public:
    OutputHistory(IoObject& out, int64_t statedSize);
    OutputHistory(const OutputHistory&) = delete;

    int64_t size() const { return m_flushed + (m_next - m_fresh); }
    bool isComplete() const { return size() >= m_statedSize; }
    /// Of the bytes that were flushed.
    uint32_t crc() const { return m_crc; }

    void put(uint8_t byte)
    {
        makeRoom();
        *m_next++ = byte;
    }

    void append(ByteView bytes);

    /// Takes a distance of 1 to 32 KB and a length of up to longestMatch, as no method can express more.
    void repeat(size_t distance, size_t length)
    {
        makeRoom();
        uint8_t* to = m_next;
        const uint8_t* from = to - distance;
        m_next += length;
        if (distance >= step) {
            for (size_t i = 0; i < length; i += step)
                std::memcpy(to + i, from + i, step);
        } else {
            for (size_t i = 0; i < length; ++i)
                to[i] = from[i];
        }
    }

    void flush();

private:
    static constexpr size_t historyBytes = 32 * 1024;
    static constexpr size_t pieceBytes = 255 * 1024;
    static constexpr size_t longestMatch = 512;
    static constexpr size_t step = 16;

    void makeRoom()
    {
        if (m_next >= m_fresh + pieceBytes) [[unlikely]]
            flush();
    }

    IoObject& m_out;
    int64_t m_statedSize;
    Bytes m_buffer;
    uint8_t* const m_fresh; ///< where the history ends
    uint8_t* m_next;
    int64_t m_flushed = 0;
    uint32_t m_crc = 0;
};

} // namespace glancer::zip
