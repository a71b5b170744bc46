/*
 * Drives Qt windows as a user would. A ModalScript polls with a timer, which keeps firing in the
 * event loop of a modal dialog, and hands each new dialog to the next step.
 */
#include "tests/support/ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace glancer::test {

void click(QWidget& window, int id)
{
    auto* button = window.findChild<QAbstractButton*>(QString::number(id));
    // A failed ASSERT leaves this function only; the calling test goes on.
    ASSERT_TRUE(button && button->isEnabled()) << "button " << id;
    button->click();
}

ModalScript::ModalScript(std::vector<Step> steps, QString passing)
    : m_steps(std::move(steps))
    , m_passing(std::move(passing))
{
    // A timer does not fire again inside its own slot, and a step may open the next dialog.
    m_timer.callOnTimeout([this] { QTimer::singleShot(0, &m_timer, [this] { look(); }); });
    m_timer.start(5);
}

ModalScript::~ModalScript()
{
    EXPECT_EQ(m_next, m_steps.size()) << "a dialog did not appear";
}

void ModalScript::look()
{
    // Forgets closed dialogs, so that one shown again counts as new.
    m_handled.removeIf([](const QPointer<QWidget>& dialog) { return !dialog || !dialog->isVisible(); });
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || m_handled.contains(dialog) || (!m_passing.isEmpty() && dialog->objectName() == m_passing))
        return;
    m_handled.append(dialog);
    // The index moves on before the step runs, because a dialog opened within the step needs the
    // following one.
    if (m_next < m_steps.size())
        return m_steps[m_next++](*dialog);
    ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString() << ": "
                  << dialog->property("text").toString().toStdString();
    dialog->hide();
}

ModalScript::Step answerMessage(const QString& text, const QString& button)
{
    return [=](QWidget& dialog) {
        EXPECT_THAT(dialog.property("text").toString().toStdString(), testing::HasSubstr(text.toStdString()));
        for (QAbstractButton* each : dialog.findChildren<QAbstractButton*>()) {
            // Labels may hold a shortcut mark: "&OK" matches "OK".
            if (each->text().remove('&') == button)
                return each->click();
        }
        ADD_FAILURE() << "no button " << button.toStdString();
        dialog.hide();
    };
}

} // namespace glancer::test
