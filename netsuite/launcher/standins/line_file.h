#pragma once

#include "netsuite/launcher/core/suite_configuration.h"

#include <sys/types.h>

namespace glancer::launcher {

/// What the dialer's state file says.
struct HeldLine {
    pid_t holder;
    komline::Interface interface;
    uint16_t flags;
};

/// Nothing while no living process holds the line.
std::optional<HeldLine> heldLine();
/// The held line's, or else the first that is configured.
komline::Interface interfaceInUse();

} // namespace glancer::launcher
