#pragma once

// The picture conversion engines. Each is entered like a program: its name, options, the source's path and the
// target's. Every entry returns 0 when the work is done and -1 when it is not; a failure leaves the target as it was.

#include "include/service_record.h"

/// The service record may be null.
using EngineEntry = int16_t(int16_t argc, const char* const* argv, ServiceRecord* service);
constexpr int engineEntryOrdinal = 1;

namespace qbraster {
constexpr const char* fileName = "qbraster.dll";
constexpr int pictToTiffOrdinal = 2;
} // namespace qbraster

namespace qbvector {
constexpr const char* fileName = "qbvector.dll";
constexpr int excelChartToWmfOrdinal = 2;
constexpr int harvardGraphicsToWmfOrdinal = 3;
} // namespace qbvector

extern "C" {

EngineEntry QBRASTER;
/// Refuses a target that exists.
int16_t PICTTOTIFF(const char* sourcePath, const char* targetPath);

EngineEntry QBVECTOR;
/// These two replace a target that exists.
int16_t XLCTOWMF(const char* sourcePath, const char* targetPath);
int16_t HGTOWMF(const char* sourcePath, const char* targetPath);
}
