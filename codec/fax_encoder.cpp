/*
 * Compresses rows of packed one-bit pixels into fax codes. Each row first becomes a list of the
 * positions where its colour changes, which is then written either as run lengths or as
 * differences from the list of the row above. That second list carries over between calls, so rows
 * must come in order from the top, with finish() last.
 */
#include "codec/fax_encoder.h"

#include "codec/fax_codes.h"

#include <algorithm>

namespace glancer {

namespace {

// Coding against the row above may stand on the first closing entry, step one on to match colours
// and read b2 one beyond that, so fewer than three would let it run off the list.
constexpr int closingChanges = 3;

void put(BitWriter<BitOrder::HighFirst>& bits, fax::Code code)
{
    bits.write(code.bits, code.length);
}

/// Sixty-four pixels, the first in the highest bit; white past the row's end.
uint64_t wordAt(ByteView row, size_t offset)
{
    uint64_t word = 0;
    if (row.size() - offset >= sizeof word)
        std::memcpy(&word, &row[offset], sizeof word);
    else
        std::memcpy(&word, &row[offset], row.size() - offset);
    return __builtin_bswap64(word);
}

} // namespace

// Both lists start with every entry at the width, which makes the row above the first one all
// white.
FaxEncoder::FaxEncoder(ByteWriter& out, FaxCoding coding, int width)
    : m_bits(out)
    , m_coding(coding)
    , m_width(width)
    , m_changes(roundUp(width, 64) + closingChanges, width)
    , m_changesAbove(m_changes)
{
}

void FaxEncoder::writeRow(ByteView row)
{
    findChanges(row.first(packedRowBytes(m_width, 1)));
    switch (m_coding) {
    case FaxCoding::ModifiedHuffman:
        writeRuns();
        m_bits.alignToByte();
        break;
    case FaxCoding::Group3:
        put(m_bits, fax::endOfLine);
        writeRuns();
        break;
    case FaxCoding::Group4:
        writeAgainstRowAbove();
        m_changes.swap(m_changesAbove);
        break;
    }
}

void FaxEncoder::finish()
{
    const int closingCodes = m_coding == FaxCoding::Group3 ? 6 : m_coding == FaxCoding::Group4 ? 2 : 0;
    for (int i = 0; i < closingCodes; ++i)
        put(m_bits, fax::endOfLine);
    m_bits.alignToByte();
}

void FaxEncoder::findChanges(ByteView row)
{
    constexpr uint64_t firstPixel = uint64_t(1) << 63;
    int* next = m_changes.data();
    uint64_t pixelBefore = 0;
    for (size_t offset = 0; offset < row.size(); offset += sizeof(uint64_t)) {
        const uint64_t word = wordAt(row, offset);
        // A bit is set where a pixel differs from the one before it: 00111000 gives 00100100,
        // changes at 2 and 5.
        for (uint64_t changes = word ^ (word >> 1 | pixelBefore << 63); changes != 0;) {
            const int bit = std::countl_zero(changes);
            *next++ = int(8 * offset) + bit;
            changes ^= firstPixel >> bit;
        }
        pixelBefore = word & 1;
    }
    while (next != m_changes.data() && next[-1] >= m_width)
        --next;
    std::fill_n(next, closingChanges, m_width);
}

void FaxEncoder::writeRuns()
{
    // A row that begins black has its first change at 0, and so opens with a white run of length
    // 0.
    for (int index = 0, start = 0; start < m_width; start = m_changes[index++])
        writeRun(index % 2, m_changes[index] - start);
}

/// The names are those of T.6. A change at an even index is one to black.
void FaxEncoder::writeAgainstRowAbove()
{
    const int* const changes = m_changes.data();
    const int* const above = m_changesAbove.data();
    // a0 starts left of the row, so that a change above at pixel 0 still lies beyond it.
    for (int a0 = -1, index = 0, indexAbove = 0; a0 < m_width;) {
        while (above[indexAbove] <= a0)
            ++indexAbove;
        // b1 must change to the same colour as a1, so differing parity takes the next entry.
        // indexAbove itself stays, since the following code may need the entry passed over.
        const int* const b = above + indexAbove + ((indexAbove ^ index) & 1);
        const int a1 = changes[index], b1 = b[0], b2 = b[1];
        if (b2 < a1) {
            put(m_bits, fax::passMode);
            a0 = b2;
        } else if (std::abs(a1 - b1) <= fax::verticalReach) {
            put(m_bits, fax::verticalModes[a1 - b1 + fax::verticalReach]);
            a0 = a1;
            ++index;
        } else {
            const int a2 = changes[index + 1];
            const bool black = index % 2;
            put(m_bits, fax::horizontalMode);
            writeRun(black, a1 - std::max(a0, 0));
            writeRun(!black, a2 - a1);
            a0 = a2;
            index += 2;
        }
    }
}

void FaxEncoder::writeRun(bool black, int length)
{
    while (length >= fax::makeUpStep) {
        const int part = std::min(length - length % fax::makeUpStep, fax::longestMakeUp);
        put(m_bits, fax::runCode(black, part));
        length -= part;
    }
    // Written even for a remainder of 0, since a make-up code does not end a run.
    put(m_bits, fax::runCode(black, length));
}

} // namespace glancer
