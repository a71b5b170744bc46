#include "viewer/core/hand_off.h"

#include "include/viewer_window.h"
#include "platform/text.h"

namespace glancer::viewer {

namespace {

// The file holds the directory and then the arguments, with a NUL between each two.
constexpr const char* fileName = "GLN999.tmp";
constexpr const char* lockName = "GLN999.lock";
constexpr char separator = '\0';

HandOff notify(const Address& viewer, HandOffKind kind)
{
    if (sendMessage(viewer, {handOffMessage(), kind}))
        return HandOff::Taken;
    return findMailbox(viewerWindowClass) == viewer ? HandOff::NoAnswer : HandOff::NoViewer;
}

} // namespace

uint32_t handOffMessage()
{
    return registerMessage("Glancer calling Glancer");
}

HandOff HandOffCommandLine(const CommandLine& line)
{
    const auto viewer = findMailbox(viewerWindowClass);
    const auto directory = runtimeDirectory();
    if (!viewer || !directory)
        return HandOff::NoViewer;
    if (line.arguments.empty())
        return notify(*viewer, ComeToFront);

    std::string text = line.directory;
    for (const std::string& argument : line.arguments)
        text += separator + argument;

    const FileLock turn(*directory / lockName);
    if (!turn || !writeFile(*directory / fileName, text))
        return HandOff::NoFile;
    const HandOff outcome = notify(*viewer, ReadHandOffFile);
    std::error_code ignored;
    std::filesystem::remove(*directory / fileName, ignored);
    return outcome;
}

std::optional<CommandLine> takeHandOffFile()
{
    const auto directory = runtimeDirectory();
    const auto text = directory ? readFile(*directory / fileName) : std::nullopt;
    if (!text || text->empty())
        return std::nullopt;
    std::error_code ignored;
    std::filesystem::remove(*directory / fileName, ignored);

    const auto fields = split(*text, separator);
    return CommandLine{fields.front(), {fields.begin() + 1, fields.end()}};
}

} // namespace glancer::viewer
