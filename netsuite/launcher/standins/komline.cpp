#include "include/komline.h"

#include "netsuite/launcher/standins/line_file.h"

#include <csignal>
#include <utility>

using namespace glancer::launcher;

namespace {
SwitcherCallback switcher = nullptr;
komline::Interface announced = komline::NoInterface;
} // namespace

int16_t RegisterSwitcherCallback(SwitcherCallback callback)
{
    announced = interfaceInUse();
    switcher = announced == komline::NoInterface ? nullptr : callback;
    return announced;
}

void UnRegisterSwitcherCallback(SwitcherCallback callback)
{
    if (switcher == callback)
        switcher = nullptr;
}

uint16_t COM_CurrentStates()
{
    const komline::Interface inUse = interfaceInUse();
    if (switcher && inUse != komline::NoInterface && std::exchange(announced, inUse) != inUse) {
        switcher(inUse);
        // What the flags mean depends on the protocol, so the caller learns of the switch first.
        return 0;
    }
    const auto line = heldLine();
    return line ? line->flags : 0;
}

void COM_Hangup()
{
    // A holder that this process cannot see has the id 0, which would mean our own group.
    if (const auto line = heldLine(); line && line->holder > 0)
        ::kill(line->holder, SIGTERM);
}
