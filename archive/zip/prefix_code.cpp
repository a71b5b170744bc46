#include "archive/zip/prefix_code.h"

namespace glancer::zip {

namespace {

/// A code's first bit is its highest, but the stream's first bit is its lowest.
uint32_t reversed(uint32_t code, int length)
{
    code = (code & 0x5555) << 1 | (code >> 1 & 0x5555);
    code = (code & 0x3333) << 2 | (code >> 2 & 0x3333);
    code = (code & 0x0F0F) << 4 | (code >> 4 & 0x0F0F);
    code = (code & 0x00FF) << 8 | (code >> 8 & 0x00FF);
    return code >> (16 - length);
}

} // namespace

PrefixCode::PrefixCode(ByteView lengths, Polarity polarity)
    : m_inversion(polarity == Polarity::Inverted ? UINT32_MAX : 0)
{
    for (const uint8_t length : lengths)
        m_runs[length].count += length != 0;
    for (int length = 1; length <= longestCode; ++length) {
        const Run& shorter = m_runs[length - 1];
        Run& run = m_runs[length];
        run.firstCode = 2 * (shorter.firstCode + shorter.count);
        run.firstRank = shorter.firstRank + shorter.count;
        require(run.firstCode + run.count <= 1u << length, "there are more codes than their lengths allow");
    }

    std::array<uint32_t, longestCode + 1> given{};
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const uint8_t length = lengths[symbol];
        if (length == 0)
            continue;
        const uint32_t place = given[length]++;
        m_symbolsByRank[m_runs[length].firstRank + place] = uint16_t(symbol);
        if (length > tableBits)
            continue;
        const uint32_t code = (m_runs[length].firstCode + place) ^ m_inversion;
        for (size_t slot = reversed(code, length) % (1u << length); slot < m_table.size(); slot += 1u << length)
            m_table[slot] = {uint16_t(symbol), length};
    }
}

PrefixCode::Match PrefixCode::findLongCode(uint32_t ahead) const
{
    const uint32_t bits = reversed(ahead ^ m_inversion, longestCode);
    for (uint16_t length = tableBits + 1; length <= longestCode; ++length) {
        const Run& run = m_runs[length];
        const uint32_t place = (bits >> (longestCode - length)) - run.firstCode;
        if (place < run.count)
            return {m_symbolsByRank[run.firstRank + place], length};
    }
    throw FormatError("the data holds an unknown code");
}

} // namespace glancer::zip
