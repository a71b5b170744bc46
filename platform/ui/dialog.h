#pragma once

#include "platform/ui/controls.h"

#include <QDialog>

namespace glancer::ui {

/// A dialog made from a template. A push button without a handler ends it, and exec() returns that button's id. Escape
/// and the close box press IDCANCEL.
class Dialog : public QDialog, public Controls {
public:
    /// Without an owner it belongs to the active window. Throws std::out_of_range when there is no such template.
    Dialog(const Resources& resources, int id, QWidget* owner = nullptr);
    Dialog(const Resources& resources, const DialogTemplate& description, QWidget* owner = nullptr);
    ~Dialog() override;

    void reject() override;

protected:
    void unhandled(int id, Notice notice) override;
};

/// A template's contents as a child widget, such as the page of a tab.
class Page : public QWidget, public Controls {
public:
    Page(const Resources& resources, int id, QWidget* parent = nullptr);
    ~Page() override;
};

} // namespace glancer::ui
