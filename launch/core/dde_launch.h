#pragma once

#include "include/format_code.h"
#include "platform/paths.h"

#include <chrono>

namespace glancer::launch {

/// What a partner that has taken a document is then asked to do with its window.
enum PartnerMessage : uint32_t { WM_SETFOCUS = 0x0007, WM_SYSCOMMAND = 0x0112 };
enum SystemCommand : uintptr_t { SC_MINIMIZE = 0xF020, SC_RESTORE = 0xF120 };

/// Has the format's own application open the file, if that is running and the settings allow it. False too when it
/// refuses, dies, or has not answered when the patience ends.
bool launchByDde(FormatCode format, const Path& file, std::chrono::milliseconds patience = std::chrono::minutes(1));

} // namespace glancer::launch
