#pragma once

// What passes between a file manager and an extension that adds a menu to it.

#include <cstddef>
#include <cstdint>

namespace glancer {
class Receiver;
}

namespace glfm {
constexpr const char* fileName = "glfm.dll";
constexpr int extensionOrdinal = 6;
} // namespace glfm

/// To the extension. A number below the first is a command of its own, without the menu's delta.
enum ExtensionEvent : int16_t {
    FMEVENT_LOAD = 100,        ///< fill an ExtensionLoad, and return its menu
    FMEVENT_INITMENU = 102,    ///< the menu is about to open
    FMEVENT_TOOLBARLOAD = 105, ///< fill an ExtensionToolbar
    FMEVENT_HELPSTRING = 106,  ///< fill an ExtensionHelp
};

/// To the file manager.
enum FileManagerMessage : uint32_t {
    FM_GETSELCOUNT = 0x0602,
    FM_GETFILESEL = 0x0604, ///< fill a SelectedItem with the one whose index is wParam
};

struct ExtensionMenuItem {
    int16_t id; ///< with the delta; 0 for a separator
    const char* text;
    bool enabled;
};

/// It stays the extension's.
struct ExtensionMenu {
    ExtensionMenuItem* items;
    size_t count;
};

struct ExtensionLoad {
    uint32_t size;
    char menuName[40];
    ExtensionMenu* menu;
    int16_t menuDelta; ///< given: keeps the ids of several extensions apart
};

struct ExtensionButton {
    int16_t command;
    int16_t helpString;
    int16_t style;
};

struct ExtensionToolbar {
    uint32_t size;
    const ExtensionButton* buttons;
    int16_t buttonCount;
    int16_t bitmapCount;
    int16_t bitmapId;
    const char* iconName; ///< the bitmap, by its name in the desktop's icon theme
};

struct ExtensionHelp {
    int16_t command;
    char text[128];
};

struct SelectedItem {
    static constexpr uint8_t directoryAttribute = 0x10;

    uint8_t attributes;
    const char* path; ///< stays the file manager's
};

extern "C" intptr_t FMEXTENSIONPROC(glancer::Receiver* fileManager, int16_t event, intptr_t lParam);
