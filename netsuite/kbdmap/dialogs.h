#pragma once

// The modal dialogs. Those that edit something tell whether they have.

#include "netsuite/kbdmap/key_file.h"
#include "netsuite/kbdmap/resources/ids.h"
#include "platform/ui/resources.h"

#include <optional>

namespace glancer::kbdmap {

/// Between a key file's Windows-1252 and the screen.
QString shown(std::string_view text);
std::string stored(const QString& text);

std::optional<HostType> askForHostType(const ui::Resources& resources);
KeyCode askForKeystroke(const ui::Resources& resources, const std::vector<KeyCode>& keystrokes, QWidget* owner);
void listAssignments(const ui::Resources& resources, const KeyFile& file, bool byDefinition, QWidget* owner);
void editFocusToggle(const ui::Resources& resources, FocusToggle& toggle, QWidget* owner);
bool editComments(const ui::Resources& resources, KeyFile& file, QWidget* owner);
/// The slots that the template has edits for.
bool editSlots(const ui::Resources& resources, Template which, KeyFile& file, QWidget* owner);

} // namespace glancer::kbdmap
