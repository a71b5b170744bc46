#pragma once

// GLPREF, the options dialog.

#include "include/module_exports.h"
#include "include/viewer_options.h"
#include "include/window_handle.h"

enum class OptionsResult : int16_t {
    Cancelled,
    Confirmed,
    Saved, ///< the options are stored, and the viewer has had GLM_RELOADOPTIONS
};

namespace glpref {
constexpr const char* fileName = "glpref.dll";
constexpr int optionsOrdinal = 2;
} // namespace glpref

/// Edits the record. The viewer's name picks the first page through the registry's `Tab` key; null means the general
/// one.
extern "C" OptionsResult GLANCEROPTIONS(WindowHandle owner, ViewerOptions* options, const char* viewerName,
                                        ModuleHandle self);
