#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glancer::kbdmap {

/// A keystroke: a scan code, plus 0x100 for an extended key, and the modifiers. 0 is none.
using KeyCode = uint16_t;

constexpr KeyCode keyBits = 0x01FF;
constexpr KeyCode leftCtrl = 0x0400, leftAlt = 0x0800, leftShift = 0x1000;
constexpr KeyCode rightCtrl = 0x2000, rightAlt = 0x4000, rightShift = 0x8000;
/// Both bits of a pair mean either side.
constexpr KeyCode anyCtrl = leftCtrl | rightCtrl, anyAlt = leftAlt | rightAlt, anyShift = leftShift | rightShift;

constexpr KeyCode tabKey = 0x00F;
constexpr KeyCode printScreenKey = 0x0FF;

std::string keyName(KeyCode code);
/// 0 for a text that names no keystroke.
KeyCode keyCodeOf(std::string_view name);
/// The keystroke with every modifier on either side.
KeyCode eitherSide(KeyCode code);

/// The key, or the modifier's bit, for a scan code as X11 and Wayland report it.
KeyCode keyOfNativeScanCode(uint32_t native);

/// The keystroke that moves the focus on, as the PC keyboard takes every other one for itself.
struct FocusToggle {
    enum class Match { None, Whole, Modifier };

    std::string_view name;
    KeyCode code;

    Match test(KeyCode held) const;
};

constexpr FocusToggle focusToggles[] = {{"Ctrl + Tab", anyCtrl | tabKey}, {"Shift + Tab", anyShift | tabKey}};

} // namespace glancer::kbdmap
