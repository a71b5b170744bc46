// The starter hands its command line to the running viewer, or starts the viewer with it, and ends at once.

#include "platform/process.h"
#include "viewer/core/hand_off.h"
#include "viewer/core/settings.h"

#include <cstdio>

#ifdef GLANCER_UI
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#endif

namespace {

using namespace glancer::viewer;

// The text goes to stderr first, so a build without a user interface reports the failure too.
void reportNotTaken(const CommandLine& line)
{
    const std::string text = handOffNotTakenText(line);
    std::fprintf(stderr, "%s\n", text.c_str());
#ifdef GLANCER_UI
    // Qt needs an application object before it can show a widget. Making it here spares the usual
    // run, which shows nothing, from needing a display.
    const glancer::ui::Application application("Glancer");
    glancer::ui::showWarning(nullptr, QString::fromStdString(text));
#endif
}

} // namespace

int main(int argc, char** argv)
{
    using namespace glancer;

    CommandLine line = CommandLine::ofProcess(argc, argv);
    // Only NoViewer leads on to starting one. After NoAnswer a viewer does exist, so the starter
    // reports that and fails rather than start a second.
    if (const HandOff outcome = HandOffCommandLine(line); outcome != HandOff::NoViewer) {
        if (outcome == HandOff::NoAnswer)
            reportNotTaken(line);
        return outcome == HandOff::Taken ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    const auto home = ReadRegString("GENERAL", "HOME");
    if (!home)
        return EXIT_FAILURE;
    // The program has to come first in the list, in front of the arguments passed on. Success
    // means that the viewer was started; its end is not awaited.
    line.arguments.insert(line.arguments.begin(), Path(*home) / "glancer2.exe");
    return Process::start(line.arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
}
