// The starter hands its command line to the running viewer, or starts the viewer with it, and ends at once.

#include "platform/process.h"
#include "viewer/core/hand_off.h"
#include "viewer/core/settings.h"

int main(int argc, char** argv)
{
    using namespace glancer;
    using namespace glancer::viewer;

    CommandLine line = CommandLine::ofProcess(argc, argv);
    if (const HandOff outcome = HandOffCommandLine(line); outcome != HandOff::NoViewer)
        return outcome == HandOff::Taken ? EXIT_SUCCESS : EXIT_FAILURE;

    const auto home = ReadRegString("GENERAL", "HOME");
    if (!home)
        return EXIT_FAILURE;
    line.arguments.insert(line.arguments.begin(), Path(*home) / "glancer2.exe");
    return Process::start(line.arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
}
