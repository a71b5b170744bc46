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
    NoAnswer,
};

HandOff HandOffCommandLine(const CommandLine& line);

/// The running viewer's half: reads the file and deletes it. It must do so before it answers the message.
std::optional<CommandLine> takeHandOffFile();

} // namespace glancer::viewer
