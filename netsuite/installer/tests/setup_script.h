#pragma once

// What stands in for the setup script, which is not part of the suite.

#include "include/instpnl.h"
#include "netsuite/installer/tests/sample_setup.h"
#include "platform/ui/dialog.h"

namespace glancer::installer {

/// Gives the session its message boxes and its help.
void useWindows();

/// The numbers of all templates.
std::vector<int> templateNumbers();

/// A template, with the procedure that goes with it.
class ScriptDialog : public ui::Dialog {
public:
    explicit ScriptDialog(int number, intptr_t parameter = 0);
    ~ScriptDialog() override;

    /// Shows the dialog until it hands control back, and returns its event.
    int run();
    intptr_t send(instpnl::Message message);

    /// Whether it has handed control back since it was made or last run.
    bool reactivated = false;

private:
    instpnl::WindowProcedure* m_procedure;
    std::function<void()> m_outerHook;
};

/// Asks for a destination, the components and the addresses, and copies the files. False when the user exits.
bool install(const Path& inf);

} // namespace glancer::installer
