#pragma once

#include <sys/types.h>

namespace glancer::launcher {

/// Asks the window manager to bring the process's window forward. Only X11 lets one program do that for another.
void raiseWindowOf(pid_t process);

} // namespace glancer::launcher
