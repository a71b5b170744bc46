/*
 * Turns rows of bytes into packets and back, each packet a flag byte and its data: a flag from
 * -127 to -1 repeats the byte after it, one from 0 up announces literal bytes.
 */
#include "codec/packbits.h"

#include <algorithm>

namespace glancer {

UnpackResult unpackBits(ByteReader& in, std::span<uint8_t> into, UnpackOptions options)
{
    UnpackResult result;
    int64_t available = std::min(options.inputEnd, in.size()) - in.position();
    while (result.produced < into.size() && available-- > 0) {
        const int8_t flag = in.i8();
        if (flag == INT8_MIN && !options.flag128Repeats)
            continue;
        // A flag of -4 stands for 5 copies of 1 stored byte, a flag of 4 for 5 stored bytes.
        const size_t count = std::abs(flag) + 1;
        const int64_t stored = flag < 0 ? 1 : flag + 1;
        result.cutShort = (available -= stored) < 0;
        if (result.cutShort)
            break;

        const size_t kept = std::min(count, into.size() - result.produced);
        // A literal packet is taken whole even if only part is kept, so the reader ends behind it.
        if (flag < 0)
            std::fill_n(&into[result.produced], kept, in.u8());
        else
            std::copy_n(in.take(stored).data(), kept, &into[result.produced]);
        result.produced += kept;
        result.overran = kept < count;
    }
    return result;
}

void packBits(ByteWriter& out, ByteView row)
{
    constexpr size_t longestPacket = 127;
    while (!row.empty()) {
        const ByteView window = row.first(std::min(row.size(), longestPacket));
        const auto run = std::ranges::find_if(window, [&](uint8_t byte) { return byte != row[0]; }) - window.begin();
        // Never 0, since after a run of 1 the first pair starts later: 1 2 3 3 gives 2 literals,
        // then a run of 2.
        const auto count = run > 1 ? run : std::ranges::adjacent_find(window) - window.begin();
        if (run > 1)
            out.u8(1 - count).u8(row[0]);
        else
            out.u8(count - 1).bytes(row.first(count));
        row = row.subspan(count);
    }
}

} // namespace glancer
