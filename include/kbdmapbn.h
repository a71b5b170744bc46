#pragma once

// KBDMAPBN provides the window class "KbdmapBN": a row of keys, whose labels stand in its text between "|".

#include "include/window_handle.h"

#include <cstdint>

namespace kbdmapbn {
constexpr const char* fileName = "kbdmapbn.dll";
constexpr const char* windowClass = "KbdmapBN";

/// Cells count from 1.
enum Message : uint32_t {
    CellClicked = 1025, ///< to the dialog; wParam: the cell; lParam: the control's id
    MarkCell,           ///< to the control; wParam: the cell to show in red, 0 for none
    GetMarkedCell,
};
} // namespace kbdmapbn

extern "C" {

intptr_t CTLWNDPROC(WindowHandle control, uint32_t message, uintptr_t wParam, intptr_t lParam);

/// For a dialog editor: a malloc block of 512 bytes that describes the class.
uint8_t* HCTLINFO();
/// For a dialog editor: the style as a resource script spells it. Returns the text's length.
uint16_t WTRANSLATECTLFLAGS(uint32_t style, char* buffer, uint16_t size);
}
