#pragma once

// GLREG, the options store.

#include "include/viewer_options.h"

namespace glreg {
constexpr const char* fileName = "glreg.dll";
constexpr int readOrdinal = 1;
constexpr int writeOrdinal = 2;
} // namespace glreg

extern "C" {

/// 1 when all eight values were read. What could not be read stays as the record had it.
int16_t READOPTIONS(ViewerOptions* options);
/// 1 when all eight values were stored.
int16_t WRITEOPTIONS(const ViewerOptions* options);
}
