// The window procedures that GLPREF exports. Each window here answers its own messages, so most of them only pass the
// message on.

#include "include/glpref.h"
#include "include/qbres_options.h"
#include "platform/ui/controls.h"
#include "platform/ui/templates.h"
#include "platform/ui/windows.h"

#include <QDialog>

using namespace glancer;

namespace {

intptr_t deliver(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return ui::sendMessage(window, message, wParam, lParam);
}

} // namespace

intptr_t WPDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t SSDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t GENERALDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t FAXDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t ASCIIDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t COMPRESSEDDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t PICTUREDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t TABBEDDLGPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t LMICROSCROLLAPI(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t MICROSCROLLWNDPROC(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t LMICROSCROLLCREATE(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp)
{
    return deliver(w, m, wp, lp);
}

intptr_t ASCIIHOOKDLGPROC(WindowHandle window, uint32_t message, uintptr_t, intptr_t)
{
    using namespace qbres::pages;
    auto* controls = dynamic_cast<ui::Controls*>(window);
    if (message == glpref::InitDialog && controls) {
        controls->showControl(FontStyleLabel, false);
        controls->showControl(FontStyleList, false);
    }
    return 0;
}

intptr_t TABCHILDDLGPROC(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case glpref::InitDialog:
        return 1; // the system may give it the focus
    case glpref::PAGEM_VALIDATE:
        *reinterpret_cast<int16_t*>(lParam) = 1;
        return 1;
    case glpref::Command:
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && (wParam == ui::IDOK || wParam == ui::IDCANCEL)) {
            dialog->done(wParam == ui::IDOK);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
