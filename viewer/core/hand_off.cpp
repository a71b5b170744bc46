/*
 * Carries a command line from a new start to the running viewer, by a file in the runtime
 * directory and a message that announces it. The sender writes under a lock, notifies and waits;
 * the viewer renames the file to a name of its own before reading it. If no answer comes, the
 * sender tries to remove the file, and whether it is still there settles the outcome.
 */
#include "viewer/core/hand_off.h"

#include "include/viewer_window.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cerrno>
#include <cstdio>
#include <fmt/ranges.h>

namespace glancer::viewer {

namespace {

// The file holds the directory and then the arguments, with a NUL between each two.
constexpr const char* fileName = "GLN999.tmp";
constexpr const char* lockName = "GLN999.lock";
constexpr char separator = '\0';

HandOff notify(const Address& viewer, HandOffKind kind, std::chrono::milliseconds patience)
{
    if (sendMessage(viewer, {handOffMessage(), kind}, patience))
        return HandOff::Taken;
    // After a failed message the viewer is looked up again. The same mailbox means that it is only
    // slow, anything else that it has gone.
    return findMailbox(viewerWindowClass) == viewer ? HandOff::NoAnswer : HandOff::NoViewer;
}

} // namespace

uint32_t handOffMessage()
{
    return registerMessage("Glancer calling Glancer");
}

HandOff HandOffCommandLine(const CommandLine& line, std::chrono::milliseconds patience)
{
    const auto viewer = findMailbox(viewerWindowClass);
    const auto directory = runtimeDirectory();
    if (!viewer || !directory)
        return HandOff::NoViewer;
    if (line.arguments.empty())
        return notify(*viewer, ComeToFront, patience);

    std::string text = line.directory;
    // Directory "/home/a" with "/V" and "b.txt" becomes three fields with two NULs between them.
    // Arguments of a process cannot contain a NUL themselves.
    for (const std::string& argument : line.arguments)
        text += separator + argument;

    // Held until the function returns, so another start cannot overwrite the file before this one
    // is taken or withdrawn.
    const FileLock turn(*directory / lockName);
    if (!turn || !writeFile(*directory / fileName, text))
        return HandOff::NoFile;
    const HandOff outcome = notify(*viewer, ReadHandOffFile, patience);
    if (outcome == HandOff::Taken)
        return outcome;
    // Whichever comes first, this removal or the viewer's taking, decides whether the viewer has the line.
    std::error_code ignored;
    return std::filesystem::remove(*directory / fileName, ignored) ? outcome : HandOff::Taken;
}

std::string handOffNotTakenText(const CommandLine& line)
{
    // Reading the line as the viewer would leaves the switches out: "/D b.txt" lists only the
    // file.
    std::vector<std::string> names;
    for (const Path& file : Invocation(line).files)
        names.push_back(file.native());
    return fmt::format("Glancer did not answer in time and has not opened:\n{}\n\nOpen it again when Glancer is ready.",
                       fmt::join(names.empty() ? line.arguments : names, "\n"));
}

std::optional<HandOffLine> takeHandOffFile()
{
    const auto directory = runtimeDirectory();
    if (!directory)
        return HandOffLine();
    // Created in the same directory, so the rename below stays within one file system.
    auto taken = Temporary::file("GLN", {}, *directory);
    if (!taken)
        return HandOffLine();
    if (::rename((*directory / fileName).c_str(), taken->path().c_str()) != 0) {
        // The file is gone, so the sender has withdrawn it. Other errors return an empty line
        // inside a full optional, which tells the caller that something was sent but could not be
        // read.
        if (errno == ENOENT)
            return std::nullopt;
        return HandOffLine();
    }
    const auto text = readFile(taken->path());
    if (!text || text->empty())
        return HandOffLine();
    const auto fields = split(*text, separator);
    return CommandLine{fields.front(), {fields.begin() + 1, fields.end()}};
}

} // namespace glancer::viewer
