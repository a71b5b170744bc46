#pragma once

// KOMLINE, which tells the state of the networking suite's dial-up line.

#include <cstdint>

namespace komline {
constexpr const char* fileName = "KOMLINE.DLL";

/// A dialer keeps this file beside the suite's configuration. It holds two digits with a blank between them, the
/// Interface and the LineFlags, and is overwritten in place. The process that holds the line holds a write lock on the
/// file (fcntl) and hangs up at SIGTERM. Without that lock the line is down, whatever the file says.
constexpr const char* stateFileName = "komline.state";

enum Interface : int16_t { NoInterface = -1, Lan = 1, Ppp = 2, Slip = 3 };
enum LineFlags : uint16_t { LineUp = 1, Negotiating = 2, Connected = 4 };
} // namespace komline

extern "C" {

using SwitcherCallback = void (*)(int16_t newInterface);

/// The interface in use. A process has one callback, which is called from within COM_CurrentStates.
int16_t RegisterSwitcherCallback(SwitcherCallback callback);
void UnRegisterSwitcherCallback(SwitcherCallback callback);
uint16_t COM_CurrentStates();
void COM_Hangup();
}
