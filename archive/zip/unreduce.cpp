// Reduced members: bytes predicted from the byte before, among which an escape introduces matches.

#include "archive/zip/methods.h"

#include <algorithm>

namespace glancer::zip {

namespace {

constexpr uint8_t escape = 144;
constexpr unsigned shortestMatch = 3;

/// For each byte, the bytes that tend to follow it, and that are then given by their index.
class FollowerSets {
public:
    explicit FollowerSets(Bits& bits)
    {
        for (size_t byte = m_sets.size(); byte-- > 0;) {
            Bytes& set = m_sets[byte];
            set.resize(bits.read(6));
            for (uint8_t& follower : set)
                follower = uint8_t(bits.read(8));
        }
    }

    uint8_t read(Bits& bits)
    {
        const Bytes& set = m_sets[m_last];
        if (set.empty() || bits.read(1))
            return m_last = uint8_t(bits.read(8));
        const size_t index = bits.read(std::max<int>(std::bit_width(set.size() - 1), 1));
        require(index < set.size(), "a follower is missing from its set");
        return m_last = set[index];
    }

private:
    std::array<Bytes, 256> m_sets;
    uint8_t m_last = 0;
};

} // namespace

void unreduce(Bits bits, OutputHistory& out, int factor)
{
    // The byte after an escape holds a length, under `factor` bits of the distance.
    const int lengthBits = 8 - factor;
    const unsigned lengthMask = (1u << lengthBits) - 1;

    FollowerSets bytes(bits);
    while (!out.isComplete()) {
        const uint8_t byte = bytes.read(bits);
        const unsigned match = byte == escape ? bytes.read(bits) : 0;
        if (match == 0) {
            out.put(byte);
        } else {
            unsigned length = match & lengthMask;
            if (length == lengthMask)
                length += bytes.read(bits);
            out.repeat((match >> lengthBits << 8) + bytes.read(bits) + 1, shortestMatch + length);
        }
        requireData(bits);
    }
}

} // namespace glancer::zip
