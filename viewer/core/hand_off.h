#pragma once

// One viewer runs on a display. Every further start hands its command line to that one, in a file, and ends.

#include "platform/messages.h"
#include "viewer/core/command_line.h"

namespace glancer::viewer {

/// The message's wParam.
enum HandOffKind { ComeToFront, ReadHandOffFile };

uint32_t handOffMessage();

enum class HandOff {
    Taken,
    NoViewer, ///< none runs, or it has just ended
    NoFile,
    NoAnswer, ///< the viewer is stopped or busy; the file is withdrawn, so that it cannot take it later
};

/// The file stays until the viewer takes it, or until the sender gives up on an answer and withdraws it.
HandOff HandOffCommandLine(const CommandLine& line, std::chrono::milliseconds patience = std::chrono::seconds(30));

/// For the person who is left waiting when the viewer took nothing.
std::string handOffNotTakenText(const CommandLine& line);

/// What the running viewer finds: a command line, or nothing when the file could not be read.
using HandOffLine = std::optional<CommandLine>;

/// The running viewer's half: takes the file from the sender, who waits for that before it gives up, and deletes it.
/// It must do so before it answers the message. Nothing at all when the sender has withdrawn it.
std::optional<HandOffLine> takeHandOffFile();

} // namespace glancer::viewer
