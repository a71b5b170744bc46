#pragma once

#include "codec/bytes.h"

namespace glancer::zip {

/// Continues the CRC of the bytes before, which is 0 for none.
uint32_t crc32(ByteView bytes, uint32_t before = 0);

} // namespace glancer::zip
