#pragma once

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"

#include <array>
#include <bit>
#include <cstring>

namespace glancer {

enum class BitOrder { LowFirst, HighFirst };

/// Turns bytes of one order into those of the other.
inline void reverseBits(std::span<uint8_t> bytes)
{
    static constexpr auto reversed = [] {
        std::array<uint8_t, 256> table{};
        for (size_t byte = 1; byte < table.size(); ++byte)
            table[byte] = uint8_t(table[byte / 2] >> 1 | byte << 7);
        return table;
    }();
    for (uint8_t& byte : bytes)
        byte = reversed[byte];
}

/// Reads up to 32 bits at a time. Past the end it gives zeros, so that a decoder may peek freely and ask overran()
/// once per row or block.
template <BitOrder order>
class BitReader {
public:
    explicit BitReader(ByteView bytes = {})
        : m_next(bytes.data())
        , m_end(m_next + bytes.size())
    {
    }

    /// Streams up to `limit` bytes of `in`, which is read ahead and must be left alone meanwhile.
    explicit BitReader(ByteReader& in, int64_t limit = INT64_MAX)
        : m_source(&in)
        , m_unfetched(limit)
    {
    }

    uint32_t peek(int count)
    {
        if (m_count < count) [[unlikely]]
            refill();
        if constexpr (order == BitOrder::LowFirst)
            return uint32_t(m_bits & ((uint64_t(1) << count) - 1));
        else
            return uint32_t(m_bits >> 32 >> (32 - count));
    }

    /// Drops bits that were peeked at.
    void skip(int count)
    {
        m_bits = order == BitOrder::LowFirst ? m_bits >> count : m_bits << count;
        m_count -= count;
    }

    uint32_t read(int count)
    {
        const uint32_t value = peek(count);
        skip(count);
        return value;
    }

    void alignToByte() { skip(m_count % 8); }

    /// The fewest bits that refillWord() leaves loaded.
    static constexpr int wordBits = 56;

    /// For a decoder's inner loop: loads a whole word, which leaves at least wordBits loaded, where the buffered
    /// bytes hold one. Where they do not, it loads nothing and returns false; read() then goes on, a byte at a time.
    bool refillWord()
    {
        if (m_end - m_next < 8) [[unlikely]]
            return false;
        loadWord();
        return true;
    }
    /// Like read(), for no more than the bits that refillWord() loaded; `mask` has the low `count` bits set. High-first
    /// bits are rotated to the low end, one shift where read() takes two by different counts.
    uint32_t take(int count, uint32_t mask)
    {
        m_count -= count;
        if constexpr (order == BitOrder::LowFirst) {
            const auto value = uint32_t(m_bits) & mask;
            m_bits >>= count;
            return value;
        } else {
            m_bits = std::rotl(m_bits, count);
            const auto value = uint32_t(m_bits) & mask;
            m_bits ^= value;
            return value;
        }
    }

    /// More bits were taken than there are.
    bool overran() const { return m_padding > m_count; }

    bool atEnd()
    {
        peek(1);
        return m_padding >= m_count;
    }

private:
    void refill()
    {
        static_assert(std::endian::native == std::endian::little);
        if (m_end - m_next < 8) [[unlikely]]
            return refillByBytes();
        loadWord();
    }

    void loadWord()
    {
        // The bits beyond the whole bytes that are counted here are loaded again, to the same place, the next time.
        uint64_t word;
        std::memcpy(&word, m_next, sizeof word);
        m_bits |= order == BitOrder::LowFirst ? word << m_count : __builtin_bswap64(word) >> m_count;
        m_next += unsigned(63 - m_count) / 8;
        m_count |= wordBits;
    }

    void refillByBytes()
    {
        for (; m_count < wordBits; m_count += 8) {
            if (m_next == m_end && m_source) {
                const ByteView more = m_source->takeSome(m_unfetched);
                m_unfetched -= std::ssize(more);
                m_next = more.data();
                m_end = m_next + more.size();
            }
            if (m_next == m_end)
                m_padding += 8;
            else
                m_bits |= uint64_t(*m_next++) << (order == BitOrder::LowFirst ? m_count : 56 - m_count);
        }
    }

    uint64_t m_bits = 0;
    int m_count = 0;
    const uint8_t* m_next = nullptr;
    const uint8_t* m_end = nullptr;
    ByteReader* m_source = nullptr;
    int64_t m_unfetched = 0;
    int64_t m_padding = 0; ///< the zero bits that were made up past the end
};

/// Writes up to 32 bits at a time. The last bits reach `out` with alignToByte().
template <BitOrder order>
class BitWriter {
public:
    explicit BitWriter(ByteWriter& out)
        : m_out(out)
    {
    }

    /// The value must fit its count of bits.
    void write(uint32_t value, int count)
    {
        m_bits = order == BitOrder::LowFirst ? m_bits | uint64_t(value) << m_count : m_bits << count | value;
        m_count += count;
        if (m_count >= 32)
            emit(4);
    }

    /// Fills the last byte with zeros.
    void alignToByte()
    {
        write(0, -m_count & 7);
        emit(m_count / 8);
    }

private:
    void emit(int bytes)
    {
        m_count -= 8 * bytes;
        if constexpr (order == BitOrder::LowFirst) {
            m_out.number(m_bits, bytes, ByteOrder::Little);
            m_bits >>= 8 * bytes;
        } else {
            m_out.number(m_bits >> m_count, bytes, ByteOrder::Big);
        }
    }

    ByteWriter& m_out;
    uint64_t m_bits = 0;
    int m_count = 0;
};

} // namespace glancer
