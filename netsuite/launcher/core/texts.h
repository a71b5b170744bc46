/*
 * Numbers the launcher's texts and offers each one plain or with one string filled in.
 */
#pragma once

#include <fmt/printf.h>
#include <string>

namespace glancer::launcher {

constexpr const char* programName = "Launcher";

enum class Text {
    NoProfile = 1,
    NoEntries = 3,
    LaunchFailed = 23,
    FileNotFound = 24,
    Connected = 25,
    Disconnected = 26,
    NotConnected = 27,
    HangUpFailed = 29,
    Am = 32,
    Pm = 33,
    GoToLaunchPad = 34,
    About = 37,
    Connecting = 38,
    Disconnecting = 39,
    ConnectionNames = 40,
    UnknownSection = 98,
    NoCurrentSection = 99,
};

const std::string& text(Text id);

// The insert replaces %s: FileNotFound with a.exe gives The file "a.exe" not found.
inline std::string text(Text id, const std::string& insert)
{
    return fmt::sprintf(text(id), insert);
}

} // namespace glancer::launcher
