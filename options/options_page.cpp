/*
 * Fills the controls of one options page from words in a shared record and writes them back,
 * driven by tables of bindings. The constructor builds the spin controls, connects the buttons and
 * then calls fill; store goes the other way once the dialog has found the numbers valid. Until
 * then checks, radios and numbers stay in the controls, while "Save on Exit", the font and
 * Defaults write to the record at once. Messages from the spin controls and the frame come in
 * through receive.
 */
#include "options/options_page.h"

#include "include/glpref.h"
#include "include/qbres.h"
#include "include/qbres_options.h"
#include "options/font_dialog.h"
#include "options/micro_scroll.h"
#include "platform/text.h"
#include "platform/ui/help.h"
#include "platform/ui/message_box.h"
#include "platform/ui/windows.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace glancer::options {

namespace {

using namespace qbres::pages;

constexpr int16_t defaultFontSize = 12;

} // namespace

OptionsPage::OptionsPage(const ui::Resources& resources, PageBindings bindings, ViewerOptions& options)
    : Page(resources, bindings.dialog)
    , m_resources(resources)
    , m_bindings(std::move(bindings))
    , m_options(options)
{
    // step turns the id back into an index into the spins, so it advances even when addSpin finds
    // no field and returns early.
    int spinId = FirstSpin;
    for (const SpinBinding& binding : m_bindings.spins)
        addSpin(binding, spinId++);
    for (const RadioBinding& binding : m_bindings.radios) {
        for (const auto& button : binding.buttons)
            onClick(button.id, [this] { enableDependents(); });
    }

    onClick(SaveOnExitBox, [this] { m_options.saveOnExit = isChecked(SaveOnExitBox); });
    onClick(DefaultsButton, [this] { resetToDefaults(); });
    onClick(qbres::HelpButton, [this] { ui::showSuiteHelp(this, qbres::helpFile, qbres::OptionsHelp); });
    onClick(ChangeFontButton, [this] {
        chooseTextFont(m_resources, this, m_options);
        showFont();
    });
    // Wrapping disables the zoom field, where a bad number could then not be corrected.
    onClick(WrapRadio, [this] {
        // The click has already moved the radio, so a refusal has to put it back. The dependents
        // are then worked out for whichever button is set.
        if (!validate())
            setChecked(PageLayoutRadio);
        enableDependents();
    });
    fill();
}

/// The spin control sits in the right end of its field, and so is disabled with it.
void OptionsPage::addSpin(const SpinBinding& binding, int id)
{
    auto* edit = control<QLineEdit>(binding.edit);
    if (!edit)
        return;
    using enum MicroScroll::Style;
    auto* spin = new MicroScroll(edit, id, Vertical | RangeInText | Inverted, "1,9999,5000");
    // The spin's parent is the edit field, which would otherwise get the scroll messages. The cast
    // to QWidget comes first because this class has two bases, and the integer must hold the
    // address of the QWidget part.
    ui::sendMessage(spin, MicroScroll::SetAssociate, reinterpret_cast<uintptr_t>(static_cast<QWidget*>(this)));

    auto* layout = new QHBoxLayout(edit);
    layout->setContentsMargins({});
    layout->addStretch(1);
    layout->addWidget(spin);
    edit->setFixedHeight(edit->QLineEdit::sizeHint().height());
    edit->setTextMargins(0, 0, spin->sizeHint().width(), 0);
    edit->setMaxLength(binding.quantity.longestText);
}

intptr_t OptionsPage::receive(const Message& message)
{
    switch (message.id) {
    case glpref::PAGEM_VALIDATE:
        if (auto* valid = message.record<int16_t>())
            *valid = validate();
        return 1;
    case glpref::PAGEM_SYNCSAVE:
        showSaveOnExit();
        return 1;
    case glpref::PAGEM_LEAVE:
        m_options.saveOnExit = isChecked(SaveOnExitBox);
        tidyNumbers();
        // 1 keeps the user on the page.
        return !validate();
    case MicroScroll::VerticalScroll:
        return step(message);
    default:
        return 0;
    }
}

intptr_t OptionsPage::step(const Message& message)
{
    const auto* report = message.record<MicroScroll::Report>();
    if (!report || !report->control)
        return 0;
    const SpinBinding& binding = m_bindings.spins.at(report->control->id() - FirstSpin);
    // The control's own position is ignored: the new number comes from the field's text. A zoom of
    // "190%" steps up to "200%" and then stays there, as 210 would pass the maximum.
    setControlText(binding.edit,
                   ui::toQt(binding.quantity.stepped(numberText(binding), message.wParam == MicroScroll::LineUp)));
    focusControl(binding.edit);
    return 0;
}

void OptionsPage::fill()
{
    for (const CheckBinding& binding : m_bindings.checks)
        setChecked(binding.box, binding.word.get() == 1);
    for (const RadioBinding& binding : m_bindings.radios) {
        for (const auto& button : binding.buttons)
            setChecked(button.id, binding.word.get() == button.value);
    }
    for (const SpinBinding& binding : m_bindings.spins)
        setControlText(binding.edit, ui::toQt(binding.quantity.textOf(binding.word.get())));
    showFont();
    showSaveOnExit();
    enableDependents();
}

void OptionsPage::store()
{
    for (const CheckBinding& binding : m_bindings.checks)
        binding.word.set(isChecked(binding.box));
    for (const RadioBinding& binding : m_bindings.radios) {
        for (const auto& button : binding.buttons) {
            // With no button checked the word keeps its value.
            if (isChecked(button.id))
                binding.word.set(button.value);
        }
    }
    for (const SpinBinding& binding : m_bindings.spins)
        binding.word.set(binding.quantity.wordOf(numberText(binding)));
}

// Writes this page's words to the record at once and then shows them. Cancel still undoes it, as
// the dialog edits a copy.
void OptionsPage::resetToDefaults()
{
    for (const CheckBinding& binding : m_bindings.checks)
        binding.word.set(binding.standard);
    // For radios the standard is a button's id, not a word's value. It must be among the buttons,
    // since the result of the search is dereferenced untested.
    for (const RadioBinding& binding : m_bindings.radios)
        binding.word.set(std::ranges::find(binding.buttons, binding.standard, &RadioBinding::Button::id)->value);
    for (const SpinBinding& binding : m_bindings.spins)
        binding.word.set(binding.standard);
    if (m_bindings.dialog == TextPage) {
        copyText(m_options.textFaceName, m_resources.text(DefaultFaceName));
        m_options.textFontSize = defaultFontSize;
    }
    fill();
}

void OptionsPage::showFont()
{
    setControlText(FaceText, ui::toQt(fieldText(m_options.textFaceName)));
    setControlText(SizeText, QString::number(m_options.textFontSize));
}

void OptionsPage::showSaveOnExit()
{
    setChecked(SaveOnExitBox, m_options.saveOnExit);
}

void OptionsPage::enableDependents()
{
    if (!m_bindings.dependency)
        return;
    const auto& [radio, with, without] = *m_bindings.dependency;
    for (const int id : with)
        enableControl(id, isChecked(radio));
    for (const int id : without)
        enableControl(id, !isChecked(radio));
}

void OptionsPage::tidyNumbers()
{
    // Goes from text to word and back. In an inch margin an empty text becomes 0.0", and 50 is
    // clamped to 32767 twips and shows as 22.8", which is still too large to pass.
    for (const SpinBinding& binding : m_bindings.spins)
        setControlText(binding.edit, ui::toQt(binding.quantity.textOf(binding.quantity.wordOf(numberText(binding)))));
}

// Disabled fields are tested too. The pointer leads into m_bindings and lasts as long as the page.
const SpinBinding* OptionsPage::firstBadNumber() const
{
    for (const SpinBinding& binding : m_bindings.spins) {
        if (!binding.quantity.accepts(numberText(binding)))
            return &binding;
    }
    return nullptr;
}

bool OptionsPage::validate()
{
    const SpinBinding* bad = firstBadNumber();
    if (bad) {
        focusControl(bad->edit);
        ui::showWarning(this, m_resources.string(bad->complaint), m_resources.string(qbres::ProgramTitle));
    }
    return !bad;
}

} // namespace glancer::options
