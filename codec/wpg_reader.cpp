/*
 * Checks a file's prefix and decodes the numbers of variable length in its records. Both functions
 * answer unsuitable input with an empty optional.
 */
#include "codec/wpg_reader.h"

namespace glancer::wpg {

std::optional<int64_t> readPlainPrefix(ByteReader& in)
{
    // Product, file type, major and minor version.
    constexpr uint32_t usualKind = 0x01'16'01'00;
    constexpr uint32_t earlyKind = 0x01'10'00'01;

    if (in.remaining() < prefixBytes || !in.skipIf(signature))
        return std::nullopt;
    const int64_t firstRecord = in.number<uint32_t>(ByteOrder::Little);
    // Read as big-endian so that the constants above show the four bytes in file order.
    const uint32_t kind = in.number<uint32_t>(ByteOrder::Big);
    // The usual kind must have its records right behind the prefix; the early kind may name
    // another place.
    const bool isKnown = kind == earlyKind || (kind == usualKind && firstRecord == prefixBytes);
    const bool isEncrypted = in.u32() != 0;
    return isKnown && !isEncrypted ? std::optional(firstRecord) : std::nullopt;
}

std::optional<int64_t> readVariableNumber(ByteReader& in)
{
    return guarded<std::optional<int64_t>>(std::nullopt, [&]() -> int64_t {
        if (const int byte = in.u8(); byte != longLength)
            return byte;
        const int64_t word = in.u16();
        // With the flag set, the word's other bits are the upper half and the next word the lower:
        // 1 and 2 give 65538.
        return word & hugeLengthFlag ? (word & ~hugeLengthFlag) << 16 | in.u16() : word;
    });
}

} // namespace glancer::wpg
