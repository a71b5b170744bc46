#pragma once

#include <QMessageBox>

namespace glancer::ui {

// The text is never taken for markup. Without an owner a box belongs to the active window, and without a caption it
// bears the application's name.

QMessageBox::StandardButton messageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                       const QString& caption = {},
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok);

void showWarning(QWidget* owner, const QString& text, const QString& caption = {});
bool askYesNo(QWidget* owner, const QString& text, const QString& caption = {});

} // namespace glancer::ui
