#pragma once

// The transfer encoders. Each returns 1 when its target is written. On failure it returns 0 and the target is as it
// was; a target that is also a source is a failure.

#include <cstdint>

namespace encoders {
constexpr const char* binHexFileName = "qb2hqx.dll";
constexpr const char* compressFileName = "qb2zee.dll";
constexpr const char* tarFileName = "qb2tar.dll";
constexpr const char* uuencodeFileName = "qb2uue.dll";
constexpr int encodeOrdinal = 10;
} // namespace encoders

extern "C" {

int16_t QB2BX(const char* source, const char* target);
/// An empty source is refused.
int16_t QB2ZEE(const char* source, const char* target);

/// These two take a list of paths that ends with null, and store each file's name without its directory.
int16_t QB2TAR(int16_t unused, const char* const* sources, const char* target);
int16_t QB2UUE(int16_t unused, const char* const* sources, const char* target);
}
