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

namespace {

intptr_t deliver(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return ui::sendMessage(window, message, wParam, lParam);
}

} // namespace

intptr_t FILEDICDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t SEARCHACTIVEDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t SETUPAPPDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t CUSTOMAPPDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t CMDLG_OPENDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t DDEWNDPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t LMOPTDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

/// The list is a part of the launch dialog, which handles its keys.
intptr_t CB_WNDPROC(WindowHandle list, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return list ? deliver(list->window(), m, wp, lp) : 0;
}
