#pragma once

#include "codec/bits.h"

#include <array>

namespace glancer::zip {

using Bits = BitReader<BitOrder::LowFirst>;

/// Decodes the canonical prefix code that has the given length for each symbol; 0 stands for a symbol without a code.
class PrefixCode {
public:
    static constexpr size_t mostSymbols = 288;

    /// The Shannon-Fano codes of imploded members are the canonical ones with every bit inverted.
    enum class Polarity { Plain, Inverted };

    explicit PrefixCode(ByteView lengths, Polarity polarity = Polarity::Plain);

    unsigned read(Bits& bits) const
    {
        const uint32_t ahead = bits.peek(longestCode);
        Match match = m_table[ahead % m_table.size()];
        if (match.length == 0) [[unlikely]]
            match = findLongCode(ahead);
        bits.skip(match.length);
        return match.symbol;
    }

private:
    static constexpr int longestCode = 16;
    static constexpr int tableBits = 11;

    struct Match {
        uint16_t symbol;
        uint16_t length;
    };

    /// The codes of one length are consecutive numbers.
    struct Run {
        uint32_t firstCode;
        uint32_t count;
        uint32_t firstRank;
    };

    Match findLongCode(uint32_t ahead) const;

    uint32_t m_inversion;
    std::array<Match, 1 << tableBits> m_table{};
    std::array<Run, longestCode + 1> m_runs{};
    std::array<uint16_t, mostSymbols> m_symbolsByRank{};
};

} // namespace glancer::zip
