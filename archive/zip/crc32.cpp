#include "archive/zip/crc32.h"

#include <array>

namespace glancer::zip {

namespace {

constexpr uint32_t polynomial = 0xEDB88320;
constexpr size_t stride = 16;

/// tables[n][b] is what the byte b contributes when n more bytes follow it.
constexpr auto tables = [] {
    std::array<std::array<uint32_t, 256>, stride> result{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t crc = byte;
        for (auto& table : result) {
            for (int bit = 0; bit < 8; ++bit)
                crc = crc >> 1 ^ (crc & 1 ? polynomial : 0);
            table[byte] = crc;
        }
    }
    return result;
}();

} // namespace

uint32_t crc32(ByteView bytes, uint32_t before)
{
    uint32_t crc = ~before;
    for (; bytes.size() >= stride; bytes = bytes.subspan(stride)) {
        uint32_t next = 0;
#pragma GCC unroll 16
        for (size_t i = stride; i-- > 0;)
            next ^= tables[stride - 1 - i][uint8_t(bytes[i] ^ (i < sizeof crc ? crc >> 8 * i : 0))];
        crc = next;
    }
    for (const uint8_t byte : bytes)
        crc = crc >> 8 ^ tables[0][uint8_t(crc ^ byte)];
    return ~crc;
}

} // namespace glancer::zip
