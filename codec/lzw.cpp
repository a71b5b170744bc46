#include "codec/lzw.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace glancer {

namespace {

constexpr uint32_t literalBytes = 256;
constexpr uint32_t batchBytes = 16384;
/// Strings are copied in pieces of this size, so a little beyond their end is written too.
constexpr uint32_t pieceBytes = 16;
/// A batch ends with the string that fills it; one more may follow a bad code.
constexpr uint32_t batchRoom = batchBytes + 2 * lzwCodeCount + pieceBytes;
/// What decodeRun() returns when it took no code that it left to its caller.
constexpr uint32_t noCode = UINT32_MAX;

/// Copies a string of the history to its end, a piece at a time: pieces may pass the string's end, into the room
/// that a batch keeps. A code that names the string being added ends as that string begins.
[[gnu::always_inline]] inline void copyString(uint8_t* history, uint32_t offset, uint32_t length, uint32_t end,
                                              bool definesItself)
{
    uint8_t* const target = history + end;
    uint8_t piece[pieceBytes];
    std::memcpy(piece, history + offset, pieceBytes);
    std::memcpy(target, piece, pieceBytes);
    for (uint32_t copied = pieceBytes; copied < length; copied += pieceBytes) {
        std::memcpy(piece, history + offset + copied, pieceBytes);
        std::memcpy(target + copied, piece, pieceBytes);
    }
    if (definesItself) [[unlikely]]
        target[length - 1] = target[0];
}

} // namespace

template <BitOrder order>
void LzwDecoder<order>::start(BitReader<order> bits, int literalBits)
{
    m_bits = bits;
    m_literalBits = literalBits;
    m_status = LzwStatus::Running;
    m_undelivered = {};
    m_history.resize(std::max<size_t>(m_history.size(), literalBytes));
    std::iota(m_history.begin(), m_history.begin() + literalBytes, uint8_t(0));
    for (uint32_t code = 0; code < 1u << literalBits; ++code)
        m_strings[code] = {code % literalBytes, 1};
    // The clear code and the end code stand for no string, which sends them out of decodeRun().
    m_strings[1u << literalBits] = m_strings[(1u << literalBits) + 1] = {};
    clearTable();
}

template <BitOrder order>
void LzwDecoder<order>::clearTable()
{
    m_cursor = {.nextCode = (1u << m_literalBits) + 2, .width = m_literalBits + 1, .end = literalBytes};
}

template <BitOrder order>
size_t LzwDecoder<order>::read(std::span<uint8_t> into)
{
    size_t delivered = 0;
    while (delivered < into.size() && (!m_undelivered.empty() || m_status == LzwStatus::Running)) {
        if (m_undelivered.empty())
            decodeBatch();
        const size_t count = std::min(m_undelivered.size(), into.size() - delivered);
        std::copy_n(m_undelivered.data(), count, into.data() + delivered);
        m_undelivered = m_undelivered.subspan(count);
        delivered += count;
    }
    return delivered;
}

template <BitOrder order>
[[gnu::always_inline]] inline void LzwDecoder<order>::expand(Cursor& cursor, uint32_t code, uint8_t* history)
{
    constexpr uint32_t earlyChange = order == BitOrder::HighFirst;
    const bool definesItself = code == cursor.nextCode;
    if (cursor.previous.length > 0 && cursor.nextCode < lzwCodeCount) {
        m_strings[cursor.nextCode++] = {cursor.previous.offset, cursor.previous.length + 1};
        if (cursor.nextCode + earlyChange == 1u << cursor.width && cursor.width < lzwWidestCode)
            ++cursor.width;
    }

    const String string = m_strings[code];
    copyString(history, string.offset, string.length, cursor.end, definesItself);
    cursor.previous = {cursor.end, string.length};
    cursor.end += string.length;
}

/// The fast loop: decodes codes of strings in the table that follow another, until the batch is full, the buffered
/// bits run short, or the table reaches its widest codes' last one. It returns a code of any other kind for
/// decodeBatch() to handle. It keeps each string in one word, its offset low, and widens the codes when the table
/// reaches their mask (one above it for the low-first order). A word of bits holds as many codes as it loads, so it is
/// loaded once for every few of them, with no count of the bits left to check in between.
template <BitOrder order>
[[gnu::always_inline]] inline uint32_t LzwDecoder<order>::decodeRun(Cursor& cursor, BitReader<order>& bits,
                                                                    uint8_t* history, uint32_t limit)
{
    constexpr uint32_t lateChange = order == BitOrder::LowFirst;
    constexpr uint64_t oneLonger = uint64_t(1) << 32;
    constexpr int codesPerWord = BitReader<order>::wordBits / lzwWidestCode;
    String* const strings = m_strings.data();
    uint32_t next = cursor.nextCode;
    int width = cursor.width;
    uint32_t mask = (1u << width) - 1;
    uint64_t previous = cursor.previous.offset | cursor.previous.length * oneLonger;
    uint32_t end = cursor.end;
    uint32_t code = noCode;
    // Whether to go on: false once a code is left to the caller, or the batch or the table is full.
    const auto decode = [&] {
        code = bits.take(width, mask);
        if (code > next)
            return false;
        strings[next] = std::bit_cast<String>(previous + oneLonger);
        const auto string = std::bit_cast<uint64_t>(strings[code]);
        const auto offset = uint32_t(string);
        const auto length = uint32_t(string >> 32);
        if (length == 0)
            return false;

        copyString(history, offset, length, end, code == next);
        previous = end | length * oneLonger;
        end += length;
        code = noCode;
        if (++next == mask + lateChange) [[unlikely]] {
            if (width == lzwWidestCode)
                return false;
            mask = (1u << ++width) - 1;
        }
        return end < limit;
    };
    static_assert(codesPerWord == 4);
    while (end < limit && bits.refillWord() && decode() && decode() && decode() && decode()) {}
    cursor = {.previous = {uint32_t(previous), uint32_t(previous >> 32)}, .nextCode = next, .width = width, .end = end};
    return code;
}

template <BitOrder order>
[[gnu::flatten]] void LzwDecoder<order>::decodeBatch()
{
    // Local copies stay in registers; members would be loaded again after every byte that is stored.
    BitReader<order> bits = m_bits;
    Cursor cursor = m_cursor;
    if (cursor.nextCode == lzwCodeCount) // a full table refers to nothing that comes after its last string
        cursor.end = m_strings.back().offset + m_strings.back().length;
    const uint32_t begin = cursor.end;
    m_history.resize(std::max<size_t>(m_history.size(), begin + batchRoom));
    uint8_t* const history = m_history.data();

    const uint32_t clearCode = 1u << m_literalBits;
    const uint32_t endCode = clearCode + 1;
    uint32_t code = 0;
    while (cursor.end - begin < batchBytes) {
        // The fast loop stops short of the table's last code, which this loop adds, so that it never adds beyond.
        code = cursor.previous.length > 0 && cursor.nextCode < lzwCodeCount - 1
                   ? decodeRun(cursor, bits, history, begin + batchBytes)
                   : noCode;
        if (code == noCode) {
            if (cursor.end - begin >= batchBytes)
                break;
            code = bits.read(cursor.width);
        }
        if (bits.overran())
            m_status = LzwStatus::OutOfData;
        else if (code == endCode)
            m_status = LzwStatus::Ended;
        else if (code >= cursor.nextCode + (cursor.previous.length > 0))
            m_status = LzwStatus::BadCode;
        else if (code != clearCode) [[likely]] {
            expand(cursor, code, history);
            continue;
        }
        break;
    }

    m_undelivered = {history + begin, cursor.end - begin};
    m_bits = bits;
    m_cursor = cursor;
    if (code == clearCode)
        clearTable();
}

template <BitOrder order>
void LzwDecoder<order>::forgiveBadCode()
{
    const bool first = m_cursor.previous.length == 0;
    expand(m_cursor, first ? 0 : m_cursor.nextCode, m_history.data());
    m_undelivered = ByteView(m_history).subspan(m_cursor.previous.offset, m_cursor.previous.length);
    m_history[m_cursor.end] = 0;
    m_cursor.previous = {m_cursor.end++, 1};
    m_status = LzwStatus::Running;
}

template class LzwDecoder<BitOrder::LowFirst>;
template class LzwDecoder<BitOrder::HighFirst>;

GifLzwEncoder::GifLzwEncoder(ByteWriter& out, int literalBits)
    : m_bits(out)
    , m_literalBits(literalBits)
    , m_width(literalBits + 1)
{
    clearTable();
}

void GifLzwEncoder::write(ByteView values)
{
    if (m_prefix == noPrefix && !values.empty()) {
        m_prefix = values.front();
        values = values.subspan(1);
    }
    uint32_t* const slots = m_slots.data();
    uint32_t prefix = m_prefix;
    for (const uint8_t value : values) {
        const uint32_t key = prefix << 8 | value;
        uint32_t at = prefix ^ value * 2654435761u >> (32 - slotBits);
        while (slots[at] != 0 && slots[at] >> lzwWidestCode != key)
            at = (at + lzwCodeCount + 1) % (1u << slotBits);
        if (slots[at] != 0) {
            prefix = slots[at] % lzwCodeCount;
            continue;
        }
        emit(std::exchange(prefix, value));
        if (m_nextCode < lzwCodeCount)
            slots[at] = key << lzwWidestCode | m_nextCode++;
        else
            clearTable();
    }
    m_prefix = prefix;
}

void GifLzwEncoder::finish()
{
    if (m_prefix != noPrefix)
        emit(m_prefix);
    emit((1u << m_literalBits) + 1);
    m_bits.alignToByte();
}

void GifLzwEncoder::emit(uint32_t code)
{
    m_bits.write(code, m_width);
    if (m_nextCode == 1u << m_width && m_width < lzwWidestCode)
        ++m_width;
}

void GifLzwEncoder::clearTable()
{
    const uint32_t clearCode = 1u << m_literalBits;
    m_bits.write(clearCode, m_width);
    m_width = m_literalBits + 1;
    m_nextCode = clearCode + 2;
    m_slots.assign(1u << slotBits, 0);
}

} // namespace glancer
