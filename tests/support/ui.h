#pragma once

#include "tests/support/support.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace glancer::test {

/// Presses the button with this control id.
void click(QWidget& window, int id);

/// Plays the user's part while the code under test waits in modal dialogs: each step gets the next one that appears.
/// The test fails if a step is left over, or a dialog is.
class ModalScript {
public:
    using Step = std::function<void(QWidget& dialog)>;

    /// A dialog with the object name `passing` goes away by itself, and takes no step.
    explicit ModalScript(std::vector<Step> steps, QString passing = {});
    ~ModalScript();

private:
    void look();

    std::vector<Step> m_steps;
    QString m_passing;
    size_t m_next = 0;
    QList<QPointer<QWidget>> m_handled;
    QTimer m_timer;
};

/// A step that expects a message box holding the text, and presses the button that bears the label.
ModalScript::Step answerMessage(const QString& text, const QString& button = "OK");

} // namespace glancer::test
