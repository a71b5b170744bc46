// glfm adds a menu to a file manager, which views the selected files or packs them.

#include "codec/errors.h"
#include "include/file_manager.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/suite.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer::launch {
namespace {

// The numbers serve twice: load adds them to the file manager's menuDelta, and handle compares
// them with the event that comes back. ViewButton is 7 and has no entry in commands.
enum CommandId : int16_t { Separator = 0, View = 2, Tar, Compress, Uuencode, BinHex, ViewButton };

struct Command {
    CommandId id;
    const char* text;
    const char* packSwitch = nullptr;
    bool takesManyFiles = true;
};

constexpr Command commands[] = {
    {View, "&View"},
    {Separator, ""},
    {Tar, "&Tar", "-tar"},
    {Compress, "&Z compress", "-z", false},
    {Uuencode, "&UUencode", "-uue"},
    {BinHex, "&Binhex", "-hqx", false},
};

// The file manager shows this menu for as long as the extension is loaded.
ExtensionMenuItem menuItems[std::size(commands)];
ExtensionMenu menu{menuItems, std::size(menuItems)};

// Takes the first suite directory that has the program: qbencap.exe for a command with a switch,
// glancer.exe for one without.
std::optional<Path> programOf(const Command& command)
{
    for (const Path& directory : suiteDirectories()) {
        if (auto program = findProgram(directory / (command.packSwitch ? "qbencap.exe" : "glancer.exe")))
            return program;
    }
    return std::nullopt;
}

struct Selection {
    std::vector<std::string> files; ///< without the directories
    bool startsWithDirectory = false;
};

/// The paths are absolute, so no program can take one for a switch.
Selection selectionOf(Receiver& fileManager)
{
    Selection selection;
    const intptr_t count = fileManager.receive({FM_GETSELCOUNT});
    for (intptr_t index = 0; index < count; ++index) {
        // Cleared for each item, so that one the file manager does not fill in has no path and is
        // passed over.
        SelectedItem item{};
        fileManager.receive({FM_GETFILESEL, uintptr_t(index), reinterpret_cast<intptr_t>(&item)});
        const bool isDirectory = item.attributes & SelectedItem::directoryAttribute;
        // Directories are left out of files, so this flag is the only trace of one in first place;
        // run needs it.
        selection.startsWithDirectory |= index == 0 && isDirectory;
        if (item.path && !isDirectory)
            selection.files.push_back(std::filesystem::absolute(item.path));
    }
    return selection;
}

intptr_t load(ExtensionLoad& record)
{
    std::ranges::transform(commands, menuItems, [&](const Command& command) {
        // With a menuDelta of 100, Tar becomes 103. The separator keeps 0, whatever the delta.
        return ExtensionMenuItem{int16_t(command.id ? record.menuDelta + command.id : 0), command.text, true};
    });
    record.size = sizeof record;
    copyText(record.menuName, "&Glancer");
    record.menu = &menu;
    return reinterpret_cast<intptr_t>(&menu);
}

// Runs each time the menu is about to open and writes into the items that the file manager already
// holds. With two files selected, Tar can be enabled but Compress cannot, and neither is when
// qbencap.exe is not found.
void enableItems(size_t fileCount)
{
    for (size_t i = 0; i < std::size(commands); ++i)
        menuItems[i].enabled = (commands[i].takesManyFiles ? fileCount > 0 : fileCount == 1) && programOf(commands[i]);
}

// Takes its own copy of the selection, because the list of files is turned into the argument list
// of the process.
void run(const Command& command, Selection selection)
{
    std::vector<std::string>& files = selection.files;
    const auto program = programOf(command);
    // Needed although enableItems disables such items: the toolbar button also leads here, and
    // enableItems does not touch it.
    if (!program || files.empty())
        return;
    if (!command.packSwitch) {
        // Viewing starts one process per file, while packing hands its files to a single process.
        for (const std::string& file : files)
            Process::start({*program, file});
        return;
    }
    // A command for one file packs the first selected item, and so nothing when that is a directory.
    if (!command.takesManyFiles) {
        if (selection.startsWithDirectory)
            return;
        files.resize(1);
    }
    // The list becomes the program, the switch and then the files, for instance qbencap.exe, -tar
    // and two paths.
    files.insert(files.begin(), {*program, command.packSwitch});
    Process::start(files);
}

intptr_t handle(Receiver& fileManager, int16_t event, intptr_t lParam)
{
    // Static, because the toolbar record receives its address and may be read after this call has
    // returned.
    static constexpr ExtensionButton button{ViewButton, 0, 0};
    constexpr int16_t buttonBitmap = 7;
    switch (event) {
    case FMEVENT_LOAD:
        return load(*reinterpret_cast<ExtensionLoad*>(lParam));
    case FMEVENT_INITMENU:
        enableItems(selectionOf(fileManager).files.size());
        return 0;
    case FMEVENT_TOOLBARLOAD:
        *reinterpret_cast<ExtensionToolbar*>(lParam) = {
            sizeof(ExtensionToolbar), &button, 1, 1, buttonBitmap, "glancer"};
        return 1;
    case FMEVENT_HELPSTRING:
        copyText(reinterpret_cast<ExtensionHelp*>(lParam)->text, "Run Glancer to view select files");
        return 1;
    }
    // The button stands for the View command. An event that matches no command ends the search at
    // the end of the table and gives 0. An event of 0 does match the separator, so the check below
    // rules that out.
    const Command* command = std::ranges::find(commands, event == ViewButton ? View : CommandId(event), &Command::id);
    if (command != std::end(commands) && command->id != Separator)
        run(*command, selectionOf(fileManager));
    return 0;
}

} // namespace
} // namespace glancer::launch

intptr_t FMEXTENSIONPROC(glancer::Receiver* fileManager, int16_t event, intptr_t lParam)
{
    return glancer::guarded(intptr_t(0), [&] { return glancer::launch::handle(*fileManager, event, lParam); });
}
