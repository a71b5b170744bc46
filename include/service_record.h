#pragma once

// The two services that a host lends to the conversion manager, the module runner and the picture engines.

#include "include/module_exports.h"

#include <cstdint>

struct ServiceRecord;

/// Nonzero when the module was loaded. The handle becomes the caller's.
using LoadLibraryFunction = int16_t (*)(ServiceRecord*, const char* fileName, ModuleHandle* module);

/// Reads a key of a section below the suite's root in the registry. Returns the length of the text left in the buffer.
using ProfileFunction = int16_t (*)(ServiceRecord*, const char* section, const char* key, const char* defaultText,
                                    char* buffer, int16_t bufferSize, uint16_t flags);

namespace profile_flags {
constexpr uint16_t upperCaseRoot = 0x02;
constexpr uint16_t noDefaultWithoutSection = 0x04;
constexpr uint16_t createSection = 0x08;
constexpr uint16_t noDefaultWithoutValue = 0x10;
} // namespace profile_flags

/// It stays its builder's, and nobody keeps it beyond the call that it came with.
struct ServiceRecord {
    uint8_t reserved1[8];
    LoadLibraryFunction loadLibrary;
    uint16_t reserved2[2];
    ProfileFunction profile;
    uint8_t reserved3[60];
};
