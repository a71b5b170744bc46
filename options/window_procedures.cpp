// The window procedures that GLPREF exports. Each window here answers its own messages, so most of them only pass the
// message on.

#include "include/glpref.h"
#include "include/qbres_options.h"
#include "platform/ui/controls.h"
#include "platform/ui/templates.h"
#include "platform/ui/windows.h"

#include <QDialog>

using namespace glancer;

GLANCER_FORWARDING_WINDOW_PROCEDURE(WPDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(SSDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(GENERALDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(FAXDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(ASCIIDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(COMPRESSEDDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(PICTUREDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(TABBEDDLGPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(LMICROSCROLLAPI)
GLANCER_FORWARDING_WINDOW_PROCEDURE(MICROSCROLLWNDPROC)
GLANCER_FORWARDING_WINDOW_PROCEDURE(LMICROSCROLLCREATE)

intptr_t ASCIIHOOKDLGPROC(WindowHandle window, uint32_t message, uintptr_t, intptr_t)
{
    using namespace qbres::pages;
    // Null for a window that has no such controls, which is then left as it is.
    auto* controls = dynamic_cast<ui::Controls*>(window);
    if (message == glpref::InitDialog && controls) {
        controls->showControl(FontStyleLabel, false);
        controls->showControl(FontStyleList, false);
    }
    // Zero even after hiding the controls, so the message does not count as handled here.
    return 0;
}

// Answers for a page that has no checks of its own: it agrees to every validation, and closes its
// dialog on OK or Cancel.
intptr_t TABCHILDDLGPROC(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case glpref::InitDialog:
        return 1; // the system may give it the focus
    // `lParam` must be the address of a 16-bit verdict. The 1 written there accepts the page,
    // while the 1 returned only says that the message was handled.
    case glpref::PAGEM_VALIDATE:
        *reinterpret_cast<int16_t*>(lParam) = 1;
        return 1;
    case glpref::Command:
        // The whole of `wParam` is compared, so a command with a notification code in its high
        // word does not close the dialog.
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && (wParam == ui::IDOK || wParam == ui::IDCANCEL)) {
            // The comparison gives 1 or 0, which are `QDialog::Accepted` and `QDialog::Rejected`.
            dialog->done(wParam == ui::IDOK);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
