/*
 * Carries out the Step functions on the shared session. The script sets symbols and lists, adds
 * files to the copy list from sections of the profile, and has their cost worked out for each
 * drive. Dialogs reach the script through the session's hooks, and a button's number is left in
 * its event. The Drop functions at the end empty these parts one by one.
 */
#include "netsuite/installer/standins/session.h"

#include <cstdarg>
#include <cstdio>
#include <unistd.h>

using namespace glancer;
using namespace glancer::installer;

namespace {

// Only the file name is kept at the destination: "SUB\A.DLL" copied to "C:\NET" becomes
// "C:\NET\A.DLL". The drive is noted now, from the destination as the script wrote it.
void addToCopyList(const std::string& name, const char* source, const char* destination)
{
    const Path file = session().systemPath(std::string(source) + '/' + name);
    session().copyList.push_back(
        {file, session().systemPath(destination) / file.filename(), session().driveOf(destination)});
}

int64_t bytesCopiedTo(char drive)
{
    int64_t bytes = 0;
    for (const Session::Copy& copy : session().copyList) {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(copy.source, error);
        if (copy.drive == drive && !error)
            bytes += int64_t(size);
    }
    return bytes;
}

} // namespace

void StepSetSymbol(const char* symbol, const char* text)
{
    session().symbols[symbol] = text;
}

// Symbols and lists are stored apart, and the name may belong to either.
void StepRemoveSymbol(const char* symbol)
{
    session().symbols.erase(symbol);
    session().lists.erase(symbol);
}

void StepAddListItem(const char* list, const char* text)
{
    session().lists[list].emplace_back(text);
}

// The index counts from 1. An index of 0 or one past the end changes nothing.
void StepReplaceListItem(const char* list, uint16_t index, const char* text)
{
    if (index >= 1 && index <= StepListLength(list))
        session().lists[list][index - 1] = text;
}

uint16_t StepListLength(const char* list)
{
    return USGETLISTLENGTH(list);
}

int32_t StepLoadString(uint16_t number, char* buffer, int32_t size)
{
    const auto found = session().strings.find(number);
    return deliver(found == session().strings.end() ? "" : found->second, buffer, size);
}

int16_t StepAddSectionFiles(const char* section, const char* source, const char* destination)
{
    const auto files = session().inf.entries(section);
    for (const Profile::Entry& file : files)
        addToCopyList(file.value, source, destination);
    return !files.empty();
}

int16_t StepAddSectionKeyFile(const char* section, const char* key, const char* source, const char* destination)
{
    const auto name = session().inf.value(section, key);
    if (name)
        addToCopyList(*name, source, destination);
    return name.has_value();
}

// Each list gets one entry for every drive, A first, so C is entry 2 here and 3 for the script.
// For 5000 bytes with 3000 free, the cost is "5000" and the need "2000"; with enough room the need
// is "0". The extras stay "0".
void StepCopyListCost(const char* extras, const char* costs, const char* needs)
{
    auto& lists = session().lists;
    for (const char* list : {extras, costs, needs})
        lists[list].assign(setup::driveCount, "0");
    for (int index = 0; index < setup::driveCount; ++index) {
        const char drive[] = {char('A' + index), ':', 0};
        if (const int64_t bytes = bytesCopiedTo(drive[0])) {
            lists[costs][index] = std::to_string(bytes);
            lists[needs][index] = std::to_string(std::max<int64_t>(bytes - StepDriveFreeSpace(drive), 0));
        }
    }
}

void StepCleanupFile(const char* path, uint16_t)
{
    ::unlink(session().systemPath(path).c_str());
}

// An error counts as no free space, so StepCopyListCost then reports the whole cost as needed.
int64_t StepDriveFreeSpace(const char* drive)
{
    std::error_code error;
    const auto space = std::filesystem::space(session().systemPath(drive), error);
    return error ? 0 : int64_t(std::min<uintmax_t>(space.available, INT64_MAX));
}

char StepDriveOf(const char* path)
{
    return session().driveOf(path);
}

int32_t StepSystemPath(const char* path, char* buffer, int32_t size)
{
    return deliver(session().systemPath(path).native(), buffer, size);
}

void StepPrepareDialog(WindowHandle dialog)
{
    if (session().hooks.prepareDialog)
        session().hooks.prepareDialog(dialog);
}

void StepSetDialogEvent(uint8_t button)
{
    session().event = button;
}

void StepShowHelp()
{
    if (session().hooks.showHelp)
        session().hooks.showHelp();
}

int16_t StepMessageBox(const char* text, const char* caption, setup::BoxStyle style)
{
    return DOMSGBOX(text, caption, style);
}

void StepLog(const char* format, ...)
{
    // The file is opened and closed for every entry, so earlier entries do not depend on an
    // orderly end. Without a log path the opening fails and the entry is dropped.
    std::FILE* log = std::fopen(session().logFile.c_str(), "ae");
    if (!log)
        return;
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log, format, arguments);
    va_end(arguments);
    std::fputc('\n', log);
    std::fclose(log);
}

void StepDropDialogs()
{
    // The callers test each hook before use, so a later StepPrepareDialog or StepShowHelp does
    // nothing.
    session().hooks = {};
}

void StepDropCopyList()
{
    RESETCOPYLIST();
}

void StepCloseLog()
{
    // No file is open between entries, so forgetting the path is enough.
    session().logFile.clear();
}

void StepDropSymbols()
{
    session().symbols.clear();
    session().lists.clear();
}
