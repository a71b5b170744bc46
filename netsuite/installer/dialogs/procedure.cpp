/*
 * Supplies what the dialogs' procedures have in common: filling controls from the script's
 * symbols, ending a step, and passing Qt events on as Windows messages. A Procedure is a child of
 * its dialog, which destroys it, and forwardToProcedure() finds it there. Subclass filters the
 * events of one control for a function in the manner of a window procedure. On that rests the kept
 * selection: SUBCLASSEDITPROC saves the range in properties of the edit when the focus leaves, and
 * restores it when the focus returns.
 */
#include "netsuite/installer/dialogs/procedure.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace glancer::installer {

namespace {

// Properties of an edit.
constexpr const char* caretRule = "caretRule";
constexpr const char* selectionStart = "keptSelectionStart";
constexpr const char* selectionLength = "keptSelectionLength";

void remember(QLineEdit& edit, int start, int length)
{
    edit.setProperty(selectionStart, start);
    edit.setProperty(selectionLength, length);
}

// Belongs to the control it watches and is destroyed with it. A nonzero answer from the procedure
// to a key or to KillFocus keeps the event from the control.
class Subclass final : public QObject {
public:
    Subclass(QWidget& control, std::function<WindowProcedure> procedure)
        : QObject(&control)
        , m_control(control)
        , m_procedure(std::move(procedure))
    {
        control.installEventFilter(this);
    }

private:
    bool eventFilter(QObject* control, QEvent* event) override
    {
        // The control has to take the event first: QLineEdit selects its text when Tab brings the
        // focus, which would undo the restored range. The answer is true so that Qt does not
        // deliver the event again.
        const auto passOnAndSend = [&](Message message) {
            control->event(event);
            send(message);
            return true;
        };
        switch (event->type()) {
        case QEvent::KeyPress:
            return send(KeyDown, uintptr_t(static_cast<QKeyEvent*>(event)->key()));
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && passOnAndSend(LeftButtonUp);
        case QEvent::FocusIn:
            return movesWithinDialog(*static_cast<QFocusEvent*>(event)) && passOnAndSend(SetFocus);
        case QEvent::FocusOut:
            // Sent before the control sees the event, while QLineEdit still has the selection that
            // it drops when the focus leaves.
            return movesWithinDialog(*static_cast<QFocusEvent*>(event)) && send(KillFocus);
        default:
            return false;
        }
    }

    bool send(Message message, uintptr_t wParam = 0)
    {
        // The focus still moves while a dialog is taken apart.
        return dynamic_cast<ui::Dialog*>(m_control.window()) && m_procedure(&m_control, message, wParam, 0);
    }

    static bool movesWithinDialog(const QFocusEvent& event)
    {
        // A context menu or a switch to another window takes the focus only for a while, so the
        // procedure is not told.
        return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
    }

    QWidget& m_control;
    std::function<WindowProcedure> m_procedure;
};

} // namespace

Procedure::Procedure(ui::Dialog& dialog)
    : QObject(&dialog)
    , m_dialog(dialog)
{
    // The object name is the button's id in digits. Derived constructors run later and give the
    // buttons their real actions.
    for (const auto* button : dialog.findChildren<QPushButton*>())
        dialog.onClick(button->objectName().toInt(), [] {});
    dialog.onClick(Exit, [] {});
    dialog.onClick(Help, StepShowHelp);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    // The title bar has a close box only if the template has an Exit button; onClose() adds one
    // for other dialogs.
    dialog.setWindowFlag(Qt::WindowCloseButtonHint, dialog.control(Exit));
}

void Procedure::endStepOn(std::initializer_list<Button> buttons, const std::function<void(Button)>& store)
{
    for (const Button button : buttons) {
        if (!m_dialog.control(button))
            continue;
        m_dialog.onClick(button, [=] {
            // The symbols have to be written before endStep() resumes the script.
            if (store)
                store(button);
            endStep(button);
        });
    }
}

void Procedure::endStep(Button button)
{
    StepSetDialogEvent(button);
    REACTIVATESETUPSCRIPT();
}

void Procedure::onClose(std::function<void()> handler)
{
    m_dialog.setWindowFlag(Qt::WindowCloseButtonHint);
    m_dialog.onClick(Exit, std::move(handler));
}

void Procedure::fillEdit(int id, const std::string& text, int limit)
{
    if (auto* edit = m_dialog.control<QLineEdit>(id))
        edit->setMaxLength(limit);
    setText(id, text);
}

void Procedure::fillList(int id, const std::vector<std::string>& items)
{
    QStringList texts;
    for (const std::string& item : items)
        texts.append(toQt(item));
    m_dialog.setItems(id, texts);
}

void Procedure::selectByText(int id, const std::string& text)
{
    const QStringList items = m_dialog.items(id);
    // The first item that begins with the text wins, regardless of case: "9600" finds "9600 baud".
    // Without a match the selection stays.
    const auto found = std::ranges::find_if(
        items, [start = toQt(text)](const QString& item) { return item.startsWith(start, Qt::CaseInsensitive); });
    if (found != items.end())
        m_dialog.setCurrentItem(id, int(found - items.begin()));
}

void Procedure::offer(int id, bool offered)
{
    m_dialog.showControl(id, offered);
    m_dialog.enableControl(id, offered);
}

void Procedure::trackRadioButtons(const std::function<void()>& changed)
{
    for (int id = ids::FirstRadio; id <= ids::LastRadio; ++id) {
        // The focus goes along, since Qt would give it to a button that is not checked.
        if (id == numberIn(symbols::focus)) {
            m_dialog.setChecked(id);
            m_dialog.focusControl(id);
        }
        m_dialog.onClick(id, [=] {
            // Written at the click, so the script has the choice even if a button ends the step
            // without storing.
            setNumber(symbols::focus, id);
            if (changed)
                changed();
        });
    }
}

void Procedure::expandStatics()
{
    constexpr const char* wording = "wording";
    for (auto* label : m_dialog.findChildren<QLabel*>()) {
        // Kept at the first call, because expansion replaces the symbols in the text; a later call
        // can then expand the original with new values. Labels without '@' keep the text they
        // have.
        if (!label->property(wording).isValid())
            label->setProperty(wording, label->text());
        if (const QString original = label->property(wording).toString(); original.contains('@'))
            label->setText(toQt(expandSymbols(original.toStdString())));
    }
}

void Procedure::onFocusChange(int id, std::function<void(uint32_t)> handler)
{
    if (QWidget* control = m_dialog.control(id)) {
        subclass(*control, [handler = std::move(handler)](WindowHandle, uint32_t message, uintptr_t, intptr_t) {
            if (message == SetFocus || message == KillFocus)
                handler(message);
            return 0;
        });
    }
}

void Procedure::keepSelection(int id)
{
    if (auto* edit = m_dialog.control<QLineEdit>(id)) {
        edit->setProperty(caretRule, toQt(symbol(symbols::secondEdit)));
        // Called by hand once, so that there is a remembered range before the focus first leaves
        // the edit.
        SUBCLASSEDITPROC(edit, KillFocus, 0, 0);
        subclass(*edit, SUBCLASSEDITPROC);
    }
}

void Procedure::focusEdit(int id)
{
    // Has to come before the focus moves, as the SetFocus message reads the range.
    if (auto* edit = m_dialog.control<QLineEdit>(id))
        remember(*edit, 0, int(edit->text().size()));
    m_dialog.focusControl(id);
}

void subclass(QWidget& control, std::function<WindowProcedure> procedure)
{
    new Subclass(control, std::move(procedure));
}

intptr_t forwardToProcedure(WindowHandle window, uint32_t message)
{
    // Only the first Procedure among the direct children is asked. Without a window or a procedure
    // the answer is 0.
    for (QObject* child : window ? window->children() : QObjectList()) {
        if (auto* procedure = dynamic_cast<Procedure*>(child))
            return (message == Reinitialise && procedure->reinitialise())
                   || (message == Activate && procedure->activate());
    }
    return false;
}

} // namespace glancer::installer

using namespace glancer::installer;

intptr_t SUBCLASSEDITPROC(WindowHandle window, uint32_t message, uintptr_t, intptr_t)
{
    auto* edit = qobject_cast<QLineEdit*>(window);
    if (edit && message == SetFocus)
        edit->setSelection(edit->property(selectionStart).toInt(), edit->property(selectionLength).toInt());
    if (edit && message == KillFocus) {
        const QString rule = edit->property(caretRule).toString();
        // For a text of six characters, ALL saves start 0 and length 6, START 0 and 0. With
        // another rule the user's selection is saved, or else the caret as a range of length 0.
        if (rule == "ALL" || rule == "START")
            remember(*edit, 0, rule == "ALL" ? int(edit->text().size()) : 0);
        else if (edit->hasSelectedText())
            remember(*edit, edit->selectionStart(), edit->selectionLength());
        else
            remember(*edit, edit->cursorPosition(), 0);
    }
    return 0;
}
