/*
 * Turns KOMLINE's flag words into the line state on display, acting on the bits that differ from
 * the previous word.
 */
#include "netsuite/launcher/core/line.h"

#include <utility>

namespace glancer::launcher {

void LineState::follow(uint16_t flags)
{
    using namespace komline;
    const auto settle = [this](bool up) {
        connected = phaseLit = up;
        phase = up ? Text::Connected : Text::NotConnected;
        connectionSeconds = 0;
    };

    // Without LineUp the other bits are dropped, so a lost line looks like all flags falling at
    // once.
    if (!(flags & LineUp))
        flags = 0;
    const int changed = flags ^ std::exchange(previousFlags, flags);
    // SLIP negotiates nothing, and a line that has dropped is past disconnecting.
    if (protocol == Protocol::Slip || flags == 0) {
        if (changed & LineUp)
            settle(flags != 0);
        return;
    }

    if (changed & LineUp)
        phase = Text::Connecting;
    if (changed & Negotiating)
        phase = flags & Negotiating ? Text::Connecting : Text::Disconnecting;
    // This rising edge is tested after negotiation, so Connected wins when both change in one
    // word.
    if (changed & flags & Connected) {
        settle(true);
    } else if (changed & Connected) {
        phase = Text::NotConnected;
        phaseLit = false;
    }
}

} // namespace glancer::launcher
