// Deflated members (RFC 1951).

#include "archive/zip/methods.h"

#include <algorithm>

namespace glancer::zip {

namespace {

enum class BlockType { Stored, Fixed, Dynamic };

constexpr unsigned endOfBlock = 256;
constexpr unsigned firstLengthSymbol = 257;

/// What a symbol stands for: its base plus a number of so many bits.
struct Range {
    uint16_t base;
    uint8_t extraBits;

    unsigned read(Bits& bits) const { return base + bits.read(extraBits); }
};

/// The ranges follow each other without gaps. After two groups of single values, each group's are twice as wide.
template <size_t count>
constexpr std::array<Range, count> doublingRanges(uint16_t base, int group)
{
    std::array<Range, count> ranges{};
    for (int i = 0; Range & range : ranges) {
        range = {base, uint8_t(std::max(i++ / group - 1, 0))};
        base += 1 << range.extraBits;
    }
    return ranges;
}

constexpr auto distanceRanges = doublingRanges<30>(1, 2);
constexpr auto lengthRanges = [] {
    auto ranges = doublingRanges<29>(3, 4);
    ranges.back() = {258, 0};
    return ranges;
}();

struct BlockCodes {
    PrefixCode literals;
    PrefixCode distances;
};

const BlockCodes& fixedCodes()
{
    static const BlockCodes codes = [] {
        ByteWriter literals;
        literals.fill(144, 8).fill(112, 9).fill(24, 7).fill(8, 8);
        return BlockCodes{PrefixCode(literals.view()), PrefixCode(Bytes(32, 5))};
    }();
    return codes;
}

PrefixCode readCodeOfLengths(Bits& bits)
{
    constexpr uint8_t order[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::array<uint8_t, std::size(order)> lengths{};
    for (const uint8_t symbol : std::span(order).first(4 + bits.read(4)))
        lengths[symbol] = uint8_t(bits.read(3));
    return PrefixCode(lengths);
}

BlockCodes readDynamicCodes(Bits& bits)
{
    constexpr unsigned repeatLast = 16; // the two symbols after it repeat a zero
    constexpr Range repeatCounts[] = {{3, 2}, {3, 3}, {11, 7}};

    const size_t literalCount = firstLengthSymbol + bits.read(5);
    const size_t count = literalCount + 1 + bits.read(5);
    const PrefixCode code = readCodeOfLengths(bits);
    Bytes lengths;
    while (lengths.size() < count) {
        const unsigned symbol = code.read(bits);
        if (symbol < repeatLast) {
            lengths.push_back(uint8_t(symbol));
            continue;
        }
        require(symbol != repeatLast || !lengths.empty(), "there is no code length to repeat");
        const uint8_t length = symbol == repeatLast ? lengths.back() : 0;
        lengths.insert(lengths.end(), repeatCounts[symbol - repeatLast].read(bits), length);
    }
    require(lengths.size() == count, "there are too many code lengths");
    return {PrefixCode(ByteView(lengths).first(literalCount)), PrefixCode(ByteView(lengths).subspan(literalCount))};
}

void copyStoredBlock(Bits& bits, OutputHistory& out)
{
    bits.alignToByte();
    const uint32_t length = bits.read(16);
    require((length ^ bits.read(16)) == 0xFFFF, "a stored block's length is damaged");
    for (uint32_t i = 0; i < length; ++i)
        out.put(uint8_t(bits.read(8)));
    requireData(bits);
}

/// Works on a copy of the reader, which can then live in registers.
[[gnu::flatten]] Bits decodeBlock(Bits bits, OutputHistory& out, const BlockCodes& codes)
{
    for (;;) {
        const unsigned symbol = codes.literals.read(bits);
        requireData(bits);
        if (symbol < endOfBlock) {
            out.put(uint8_t(symbol));
            continue;
        }
        if (symbol == endOfBlock)
            return bits;
        require(symbol - firstLengthSymbol < lengthRanges.size(), "a match has no valid length");
        const unsigned length = lengthRanges[symbol - firstLengthSymbol].read(bits);
        const unsigned distanceSymbol = codes.distances.read(bits);
        require(distanceSymbol < distanceRanges.size(), "a match has no valid distance");
        out.repeat(distanceRanges[distanceSymbol].read(bits), length);
    }
}

} // namespace

void inflate(Bits bits, OutputHistory& out)
{
    for (bool last = false; !last;) {
        last = bits.read(1);
        switch (BlockType(bits.read(2))) {
        case BlockType::Stored:
            copyStoredBlock(bits, out);
            break;
        case BlockType::Fixed:
            bits = decodeBlock(bits, out, fixedCodes());
            break;
        case BlockType::Dynamic: {
            const BlockCodes codes = readDynamicCodes(bits);
            bits = decodeBlock(bits, out, codes);
            break;
        }
        default:
            throw FormatError("a block is of an unknown type");
        }
    }
}

} // namespace glancer::zip
