#pragma once

// LZW as GIF and TIFF have it: codes of up to twelve bits, with a clear code and an end code above the literals.

#include "codec/bits.h"

#include <array>

namespace glancer {

constexpr int lzwWidestCode = 12;
constexpr uint32_t lzwCodeCount = 1 << lzwWidestCode;

enum class LzwStatus { Running, Ended, OutOfData, BadCode };

/// The low-first decoder is GIF's. The high-first one is TIFF's, whose codes widen one code earlier.
template <BitOrder order>
class LzwDecoder {
public:
    /// Begins a code stream. Literals have 2 to 11 bits, of which the low eight are delivered.
    void start(BitReader<order> bits, int literalBits = 8);
    /// Returns the bytes delivered. When they are fewer than asked for, status() tells why.
    size_t read(std::span<uint8_t> into);
    LzwStatus status() const { return m_status; }
    /// Goes on after a bad code as if it had been the next free one, and takes the literal 0 for the last string.
    void forgiveBadCode();

private:
    /// Every string of the table has been put out before, so it is a stretch of the history and is copied whole.
    struct String {
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    /// What changes with every code.
    struct Cursor {
        String previous; ///< empty after a clear code
        uint32_t nextCode = 0;
        int width = 0;
        uint32_t end = 0; ///< of the history
    };

    void clearTable();
    void decodeBatch();
    uint32_t decodeRun(Cursor& cursor, BitReader<order>& bits, uint8_t* history, uint32_t limit);
    void expand(Cursor& cursor, uint32_t code, uint8_t* history);

    BitReader<order> m_bits;
    int m_literalBits = 8;
    LzwStatus m_status = LzwStatus::OutOfData;
    Cursor m_cursor;
    std::array<String, lzwCodeCount> m_strings;
    Bytes m_history; ///< the 256 literals, then the output since the table was cleared
    ByteView m_undelivered;
};

using GifLzwDecoder = LzwDecoder<BitOrder::LowFirst>;
using TiffLzwDecoder = LzwDecoder<BitOrder::HighFirst>;

/// Begins with a clear code, and writes another whenever the table is full.
class GifLzwEncoder {
public:
    GifLzwEncoder(ByteWriter& out, int literalBits);

    /// Each value must fit the literals' bits.
    void write(ByteView values);
    /// Writes the end code, and fills its byte.
    void finish();

private:
    static constexpr int slotBits = 15;
    static constexpr uint32_t noPrefix = UINT32_MAX;

    void emit(uint32_t code);
    void clearTable();

    BitWriter<BitOrder::LowFirst> m_bits;
    int m_literalBits;
    int m_width;
    uint32_t m_nextCode = 0;
    uint32_t m_prefix = noPrefix;
    std::vector<uint32_t> m_slots; ///< prefix, last value and code of a string; 0 while free
};

} // namespace glancer
