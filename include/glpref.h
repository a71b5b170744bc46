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

/// Nonzero when the window handled the message.
using WindowProcedure = intptr_t(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

/// Between the options dialog and its pages.
enum PageMessage : uint32_t {
    PAGEM_VALIDATE = 1774, ///< lParam points to a 16-bit word: 1 when the page's fields are valid
    PAGEM_SELECT = 1775,   ///< to the dialog: wParam is the index of the page to show
    PAGEM_SYNCSAVE = 3032, ///< the page shows `saveOnExit` again
    PAGEM_LEAVE = 3033,    ///< the page takes its numbers in; it answers 1 to keep the user on it
};

enum WindowMessage : uint32_t { InitDialog = 0x0110, Command = 0x0111 };
} // namespace glpref

/// Edits the record. The viewer's name picks the first page through the registry's `Tab` key; null means the general
/// one.
extern "C" OptionsResult GLANCEROPTIONS(WindowHandle owner, ViewerOptions* options, const char* viewerName,
                                        ModuleHandle self);

/// The pages, the dialog and the spin control take their messages through these, as through the windows themselves.
extern "C" glpref::WindowProcedure WPDLGPROC, SSDLGPROC, GENERALDLGPROC, FAXDLGPROC, ASCIIDLGPROC, COMPRESSEDDLGPROC,
    PICTUREDLGPROC, TABBEDDLGPROC, LMICROSCROLLAPI, MICROSCROLLWNDPROC, LMICROSCROLLCREATE;
/// The font dialog's hook: it hides the choice of a style, which text files do not have.
extern "C" glpref::WindowProcedure ASCIIHOOKDLGPROC;
/// A page that has nothing to check: valid at all times, and ended by OK (1) or Cancel (0).
extern "C" glpref::WindowProcedure TABCHILDDLGPROC;
