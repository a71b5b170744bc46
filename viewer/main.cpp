#include "platform/ui/application.h"
#include "viewer/application.h"

#include <malloc.h>

int main(int argc, char** argv)
{
    using namespace glancer::viewer;

    // Each thread that allocates would reserve 64 MB of heap of its own, and Qt's painting threads would take all the
    // memory that a limit leaves, before a picture is even opened.
    mallopt(M_ARENA_MAX, 2);

    const glancer::ui::Application application("Glancer");
    CGLApp viewer;
    const CGLApp::Start start = viewer.InitInstance(CommandLine::ofProcess(argc, argv));
    // The user may have closed the window while its first document was being converted.
    if (start == CGLApp::Start::Running && viewer.mainFrame().isVisible())
        return application.exec();
    return start == CGLApp::Start::Failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
