#pragma once

#include "netsuite/kbdmap/keyboards.h"
#include "platform/paths.h"

#include <span>

namespace glancer::kbdmap {

/// The command line that the terminal emulator writes: SKERY OFFLINE [FILE], or SKERY ONLINE CONNECTION [FILE].
struct Invocation {
    HostType host = HostType::Unknown;
    Path file;

    /// Nothing when the emulator did not write it.
    static std::optional<Invocation> parse(std::span<const char* const> arguments);
};

} // namespace glancer::kbdmap
