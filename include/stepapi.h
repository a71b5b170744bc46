#pragma once

// STEPAPI, the installer's own services. A path is the system's, or starts at a drive: "D:\net" is "net" in the
// directory that D: stands for. The backslash separates as the slash does, since only it ends an "@" reference.

#include "include/setup_toolkit.h"

#include <string_view>

namespace setup {

constexpr int driveCount = 26;

constexpr bool startsAtDrive(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' && (path[0] | ' ') >= 'a' && (path[0] | ' ') <= 'z';
}

} // namespace setup

extern "C" {

void StepSetSymbol(const char* symbol, const char* text);
/// Removes a list too.
void StepRemoveSymbol(const char* symbol);
void StepAddListItem(const char* list, const char* text);
void StepReplaceListItem(const char* list, uint16_t index, const char* text);
uint16_t StepListLength(const char* list);
/// As CBGETSYMBOLVALUE, for the script's string table.
int32_t StepLoadString(uint16_t number, char* buffer, int32_t size);

/// These two add to the copy list, and return 0 when the INF names no such file.
int16_t StepAddSectionFiles(const char* section, const char* source, const char* destination);
int16_t StepAddSectionKeyFile(const char* section, const char* key, const char* source, const char* destination);
/// Refills three lists with an item for each drive: the bytes beyond the files, those of the files, and those lacking.
void StepCopyListCost(const char* extras, const char* costs, const char* needs);
void StepCleanupFile(const char* path, uint16_t flags);

/// For "X:", in bytes.
int64_t StepDriveFreeSpace(const char* drive);
/// The capital letter of the drive that holds the path; 0 when none does.
char StepDriveOf(const char* path);
/// As CBGETSYMBOLVALUE, for the system's name of the path. It is empty when the drive does not exist.
int32_t StepSystemPath(const char* path, char* buffer, int32_t size);

void StepPrepareDialog(WindowHandle dialog);
void StepSetDialogEvent(uint8_t button);
void StepShowHelp();
int16_t StepMessageBox(const char* text, const char* caption, setup::BoxStyle style);
[[gnu::format(printf, 1, 2)]] void StepLog(const char* format, ...);

// The steps of a shutdown, in their order.
void StepDropDialogs();
void StepDropCopyList();
void StepCloseLog();
void StepDropSymbols();
}
