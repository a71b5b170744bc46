#include "platform/ui/application.h"
#include "viewer/application.h"

int main(int argc, char** argv)
{
    using namespace glancer::viewer;

    const glancer::ui::Application application("Glancer");
    CGLApp viewer;
    const CGLApp::Start start = viewer.InitInstance(CommandLine::ofProcess(argc, argv));
    // The user may have closed the window while its first document was being converted.
    if (start == CGLApp::Start::Running && viewer.mainFrame().isVisible())
        return application.exec();
    return start == CGLApp::Start::Failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
