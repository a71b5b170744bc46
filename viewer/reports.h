#pragma once

// The viewer's resource module, and the messages that it shows from there.

#include "platform/ui/message_box.h"
#include "platform/ui/resources.h"
#include "viewer/core/faults.h"

namespace glancer::viewer {

/// QBRES; before that is loaded, the program's own two strings.
const ui::Resources& resources();
void setResourceModule(ModuleHandle module);

/// Messages belong to the active window, or to this one while the viewer is in the background.
void setMessageOwner(QWidget* mainWindow);
void showMessage(const QString& text);

template <typename... Arguments>
void showMessage(int text, const Arguments&... arguments)
{
    showMessage(resources().format(text, arguments...));
}

void ReportTaggedError(const Fault& fault);

/// Stands between the event loop and every piece of the viewer's work. False when it had to report a failure.
bool reportingFailures(const std::function<void()>& work);

class WaitCursor {
public:
    WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor();
};

} // namespace glancer::viewer
