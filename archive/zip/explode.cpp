// Imploded members: literals and matches under two or three Shannon-Fano codes.

#include "archive/zip/methods.h"

#include <optional>

namespace glancer::zip {

namespace {

constexpr size_t literalSymbols = 256;
constexpr size_t matchSymbols = 64;

/// The lengths come in runs of a byte each. Every number is stored less one.
PrefixCode readCode(Bits& bits, size_t symbols)
{
    Bytes lengths;
    for (unsigned runs = bits.read(8) + 1; runs > 0; --runs) {
        const auto length = uint8_t(bits.read(4) + 1);
        lengths.insert(lengths.end(), bits.read(4) + 1, length);
    }
    require(lengths.size() == symbols, "a code has the wrong number of symbols");
    return PrefixCode(lengths, PrefixCode::Polarity::Inverted);
}

} // namespace

void explode(Bits bits, OutputHistory& out, ImplodeOptions options)
{
    const auto literals = options.codedLiterals ? std::optional(readCode(bits, literalSymbols)) : std::nullopt;
    const PrefixCode lengths = readCode(bits, matchSymbols);
    const PrefixCode distances = readCode(bits, matchSymbols);
    const int plainDistanceBits = options.largeDictionary ? 7 : 6;
    const unsigned shortestMatch = options.codedLiterals ? 3 : 2;

    while (!out.isComplete()) {
        if (bits.read(1)) {
            out.put(uint8_t(literals ? literals->read(bits) : bits.read(8)));
        } else {
            unsigned distance = bits.read(plainDistanceBits) + 1;
            distance += distances.read(bits) << plainDistanceBits;
            unsigned length = lengths.read(bits);
            if (length == matchSymbols - 1)
                length += bits.read(8);
            out.repeat(distance, shortestMatch + length);
        }
        requireData(bits);
    }
}

} // namespace glancer::zip
