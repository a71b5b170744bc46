#pragma once

// QBLM, the launch manager. Given no detection record, it detects the file itself.

#include "include/module_exports.h"
#include "include/window_handle.h"

#include <cstdint>

struct DetectionRecord;

namespace qblm {
constexpr const char* fileName = "qblm.dll";
constexpr int executeOrdinal = 7;
constexpr int saveAsOrdinal = 25;
constexpr int optionsOrdinal = 100;
} // namespace qblm

extern "C" {

/// Hands the document to an application; 0 on failure. Callers pass 1, 0 and null for the three reserved arguments.
int16_t QBLMEXECUTE(const char* path, const DetectionRecord* detection, int16_t reserved1, int16_t reserved2,
                    ModuleHandle reserved3, WindowHandle owner);

/// Asks for a target, then copies, converts or encapsulates the document into it; 0 on failure.
///
/// The fault trap forks, so a caller cannot put it around an entry that shows dialogs. This entry therefore traps its
/// own conversion, and tells the user of a fault with qbres::NotAValidFile.
int16_t LMSAVEAS(ModuleHandle resources, WindowHandle owner, const char* path, const DetectionRecord* detection);

void LAUNCHOPTIONSDIALOG(WindowHandle owner, ModuleHandle resources);
}
