/*
 * Starts the program: it loads the resources and a second module, reads the invocation, asks for
 * the host type if need be, and runs the main window. Each step relies on the ones before it, and
 * a failure ends the program before a window appears.
 */
#include "include/kbdmapbn.h"
#include "netsuite/kbdmap/dialogs.h"
#include "netsuite/kbdmap/main_window.h"
#include "platform/module.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

using namespace glancer;
using namespace glancer::kbdmap;

int main(int argc, char** argv)
{
    const ui::Application application("Durazezod");
    const Module language = Module::load(resourceModule);
    const ui::Resources resources(language.handle());
    // Message texts come from the resources, so this one failure goes to stderr in fixed words.
    if (!resources) {
        fmt::print(stderr, "kbdmap: {} is missing\n", Module::fileOf(resourceModule).native());
        return EXIT_FAILURE;
    }
    if (!Module::load(kbdmapbn::fileName)) {
        ui::showWarning(nullptr, resources.string(ClassFailed));
        return EXIT_FAILURE;
    }

    auto invocation = Invocation::parse({argv + 1, argv + argc});
    if (!invocation) {
        ui::messageBox(nullptr, QMessageBox::Critical, resources.string(NotInvokedByEmulator),
                       resources.string(ErrorCaption));
        return EXIT_FAILURE;
    }
    // A named file makes the question unnecessary, even with an unknown host. Cancelling it is no
    // failure.
    if (invocation->file.empty() && invocation->host == HostType::Unknown) {
        const auto host = askForHostType(resources);
        if (!host)
            return EXIT_SUCCESS;
        invocation->host = *host;
    }

    MainWindow window(resources, *invocation);
    window.showMaximized();
    return QApplication::exec();
}
