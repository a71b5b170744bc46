#pragma once

#include "convmgr/core/log.h"
#include "convmgr/core/services.h"

#include <functional>

namespace glancer::convmgr {

/// The path that means no file.
constexpr const char* noFile = "NUL";

/// What every step of one translation works with.
struct Job {
    const ConversionInfo& info;
    const Services& services;
    Log& log;
    /// False once the user has given up.
    std::function<bool()> goesOn;

    // Absolute, or empty for none.
    Path source, target, logFile, messageFile;

    bool isDataMode() const { return info.dataMessage != 0; }
};

} // namespace glancer::convmgr
