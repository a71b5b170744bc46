#include "platform/ui/message_box.h"

#include "platform/ui/windows.h"

#include <QCoreApplication>

namespace glancer::ui {

QMessageBox::StandardButton messageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                       const QString& caption, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption.isEmpty() ? QCoreApplication::applicationName() : caption, text, buttons,
                    ownerOrActive(owner));
    box.setTextFormat(Qt::PlainText);
    return QMessageBox::StandardButton(box.exec());
}

void showWarning(QWidget* owner, const QString& text, const QString& caption)
{
    messageBox(owner, QMessageBox::Warning, text, caption);
}

bool askYesNo(QWidget* owner, const QString& text, const QString& caption)
{
    return messageBox(owner, QMessageBox::Question, text, caption, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace glancer::ui
