#pragma once

// What the stand-ins for the Setup Toolkit and STEPAPI share with each other and with the script that runs on them.

#include "include/stepapi.h"
#include "platform/profile.h"

#include <map>

namespace glancer::installer {

struct Session {
    struct Copy {
        Path source;
        Path target;
        char drive;
    };

    /// The script's part. It may leave any of them out.
    struct Hooks {
        std::function<int16_t(const char* text, const char* caption, setup::BoxStyle)> messageBox;
        std::function<void(WindowHandle dialog)> prepareDialog;
        std::function<void()> showHelp;
        std::function<void()> reactivate;
    };

    std::map<std::string, std::string> symbols;
    std::map<std::string, std::vector<std::string>> lists;
    std::map<int, std::string> strings;
    /// A section of files has a line "key = name" for each, the name starting at the source directory.
    Profile inf;
    std::map<char, Path> drives{{'C', "/"}};
    std::vector<Copy> copyList;
    Path logFile;
    int event = 0;
    WindowHandle frame = nullptr;
    Hooks hooks;

    /// Empty for a drive that does not exist.
    Path systemPath(std::string_view path) const;
    char driveOf(std::string_view path) const;
    /// Copies the files of the copy list, and stops at the first that fails.
    bool copyFiles() const;
};

/// A process runs one setup.
Session& session();

/// Copies what fits, and returns the length of the whole text.
int32_t deliver(std::string_view text, char* buffer, int32_t size);

} // namespace glancer::installer
