#pragma once

#include "netsuite/installer/core/script.h"
#include "netsuite/installer/core/texts.h"
#include "netsuite/installer/resources/ids.h"
#include "platform/ui/dialog.h"

namespace glancer::installer {

using namespace instpnl;
using ui::Notice;
using ui::toQt;

/// What all dialog procedures do alike. The constructor of a procedure fills the dialog, which then owns it. No button
/// closes the dialog: that is left to the script.
class Procedure : public QObject {
public:
    explicit Procedure(ui::Dialog& dialog);

    /// The answers to the script's two messages.
    virtual bool reinitialise() { return false; }
    virtual bool activate() { return false; }

protected:
    /// Those of the buttons that the template has call `store`, and end the step.
    void endStepOn(std::initializer_list<Button> buttons, const std::function<void(Button)>& store = {});
    static void endStep(Button button);
    /// For a dialog that can be closed although it has no Exit button.
    void onClose(std::function<void()> handler);

    std::string text(int id) const { return m_dialog.controlText(id).toStdString(); }
    void setText(int id, const std::string& text) { m_dialog.setControlText(id, toQt(text)); }
    /// Limits an edit's length, and fills it.
    void fillEdit(int id, const std::string& text, int limit);
    void fillList(int id, const std::vector<std::string>& items);
    /// The first entry that begins with the text, whatever the case.
    void selectByText(int id, const std::string& text);
    /// Hides and disables, or shows and enables.
    void offer(int id, bool offered = true);
    /// Checks the radio button that the script names, and tells the script of every other choice.
    void trackRadioButtons(const std::function<void()>& changed = {});
    void expandStatics();
    /// Calls the handler with SetFocus and KillFocus.
    void onFocusChange(int id, std::function<void(uint32_t message)> handler);
    /// Has an edit keep its selection while the focus is elsewhere, as the script's caret rule says.
    void keepSelection(int id);
    /// Focuses an edit, with all of its text selected.
    void focusEdit(int id);

    /// An edit's greatest length, where it may hold a path.
    static constexpr int anyLength = INT16_MAX;

    ui::Dialog& m_dialog;
};

/// Sends a control's messages to a window procedure: SetFocus and LeftButtonUp once the control has handled them, and
/// the others first, when a nonzero answer keeps them from the control.
void subclass(QWidget& control, std::function<WindowProcedure> procedure);

/// Fills the statics that say what each drive needs and has.
void showDiskSpace(ui::Controls& dialog);

intptr_t forwardToProcedure(WindowHandle window, uint32_t message);

/// The body of an exported dialog procedure.
template <typename Kind, typename... Arguments>
intptr_t dispatch(WindowHandle window, uint32_t message, Arguments... arguments)
{
    auto* dialog = dynamic_cast<ui::Dialog*>(window);
    if (!dialog || message != InitDialog)
        return forwardToProcedure(window, message);
    new Kind(*dialog, arguments...);
    StepPrepareDialog(window);
    return true;
}

/// An exported dialog procedure that does no more than dispatch, for GLANCER_WINDOW_PROCEDURE_PASSING_TO to pass the
/// messages on to.
template <typename Kind>
intptr_t dialogProcedure(WindowHandle window, uint32_t message, uintptr_t, intptr_t)
{
    return dispatch<Kind>(window, message);
}

} // namespace glancer::installer
