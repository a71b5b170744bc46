#pragma once

#include "options/bindings.h"
#include "platform/messages.h"
#include "platform/ui/dialog.h"

namespace glancer::options {

/// Any one page of the options dialog. Its bindings say which, and point into `options`.
class OptionsPage final : public ui::Page, public Receiver {
public:
    OptionsPage(const ui::Resources& resources, PageBindings bindings, ViewerOptions& options);

    QString label() const { return m_resources.string(m_bindings.label); }
    QString caption() const { return m_resources.string(m_bindings.label + 1); }

    /// "Save on Exit" is one setting, with a check box on every page.
    void showSaveOnExit();
    /// Shows each number as the record would hold it.
    void tidyNumbers();
    bool isValid() const { return !firstBadNumber(); }
    /// Points the user to the first number that is out of range, if there is one.
    bool validate();
    void store();

    /// Hears the spin controls and the dialog.
    intptr_t receive(const Message& message) override;

private:
    void addSpin(const SpinBinding& binding, int id);
    intptr_t step(const Message& message);
    void fill();
    void showFont();
    void enableDependents();
    void resetToDefaults();

    std::string numberText(const SpinBinding& binding) const { return controlText(binding.edit).toStdString(); }
    const SpinBinding* firstBadNumber() const;

    const ui::Resources m_resources;
    const PageBindings m_bindings;
    ViewerOptions& m_options;
};

} // namespace glancer::options
