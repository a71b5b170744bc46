// The window procedures that QBLM exports. Each window answers its own messages, so they only pass the message on.

#include "include/qblm.h"
#include "launch/dialogs.h"
#include "platform/ui/windows.h"

using namespace glancer;

namespace glancer::launch {

intptr_t CommandedDialog::receive(const Message& message)
{
    if (message.id != WM_COMMAND)
        return 0;
    notify(commandedControl(message), ui::Notice::Clicked);
    return 1;
}

} // namespace glancer::launch

GLANCER_FORWARDING_WINDOW_PROCEDURE(FILEDICDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(SEARCHACTIVEDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(SETUPAPPDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(CUSTOMAPPDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(CMDLG_OPENDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(DDEWNDPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(LMOPTDLGPROC)

/// The list is a part of the launch dialog, which handles its keys.
intptr_t CB_WNDPROC(WindowHandle list, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return list ? ui::sendMessage(list->window(), m, wp, lp) : 0;
}
