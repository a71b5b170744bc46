#pragma once

#include "netsuite/launcher/core/suite_configuration.h"
#include "netsuite/launcher/core/texts.h"

namespace glancer::launcher {

/// The link and the dial-up line, as the status bar shows them.
struct LineState {
    bool isLan = true;
    std::string linkName;
    Protocol protocol = Protocol::Unknown;

    bool connected = false;
    Text phase = Text::NotConnected;
    bool phaseLit = false; ///< from "Connected" until "Not connected"
    int connectionSeconds = 0;
    bool receiving = false, sending = false;

    /// Takes KOMLINE's flags; only their changes count.
    void follow(uint16_t flags);

    bool operator==(const LineState&) const = default;

    uint16_t previousFlags = 0;
};

} // namespace glancer::launcher
