// GLPREF's entry, and the frame that holds the pages.

#include "include/glpref.h"
#include "include/glreg.h"
#include "include/qbres.h"
#include "include/qbres_options.h"
#include "include/viewer_window.h"
#include "options/options_page.h"
#include "platform/profile.h"
#include "platform/suite.h"
#include "platform/ui/message_box.h"

#include <QBoxLayout>
#include <QLocale>
#include <QTabWidget>

namespace glancer::options {

namespace {

/// WIN.INI has the last word. Without it the desktop's locale decides, and without one margins are in inches.
bool isMetric()
{
    // Zero stands for metric, and any other number, such as 1, for inches.
    if (const auto measure = Profile::load("WIN.INI").number("intl", "iMeasure"))
        return *measure == 0;
    const QLocale locale = QLocale::system();
    // Qt reports the metric system for its C locale, so the language is tested first to get inches
    // there.
    return locale.language() != QLocale::C && locale.measurementSystem() == QLocale::MetricSystem;
}

class TabbedDialog final : public ui::Dialog, public Receiver {
public:
    TabbedDialog(const ui::Resources& resources, QWidget* owner, ViewerOptions& options, int firstPage)
        : Dialog(resources, qbres::pages::OptionsDialog, owner)
        , m_tabs(new QTabWidget(this))
    {
        for (PageBindings& bindings : bindPages(options, isMetric())) {
            m_pages.push_back(new OptionsPage(resources, std::move(bindings), options));
            m_tabs->addTab(m_pages.back(), m_pages.back()->label());
        }
        m_tabs->setUsesScrollButtons(false);
        static_cast<QBoxLayout*>(layout())->insertWidget(0, m_tabs, 1);
        select(firstPage);
        m_tabs->setFocus();

        // Connected last: the first addTab makes its page current and would otherwise call
        // leaveFor while the dialog is still being built.
        connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { leaveFor(index); });
        onClick(ui::IDOK, [this] { confirm(); });
    }

    intptr_t receive(const Message& message) override
    {
        if (message.id != glpref::PAGEM_SELECT || message.wParam >= m_pages.size())
            return 0;
        select(int(message.wParam));
        return 1;
    }

private:
    void select(int index)
    {
        // Without this, turning the tab here would call leaveFor again from within leaveFor.
        const QSignalBlocker quiet(m_tabs);
        m_current = index;
        m_pages[index]->showSaveOnExit();
        m_tabs->setCurrentIndex(index);
        setWindowTitle(m_pages[index]->caption());
    }

    /// Qt has turned to the new page already, so a page that cannot be left is brought back.
    void leaveFor(int index)
    {
        OptionsPage& left = *m_pages[m_current];
        // The order matters. Tidying turns "200.5" into "200%", which passes. "300" becomes "300%"
        // and fails, so select goes back to the old page before validate moves the focus to a
        // field on it.
        left.tidyNumbers();
        select(left.isValid() ? index : m_current);
        left.validate();
    }

    void confirm()
    {
        // All pages are tested before one is stored, so a bad number keeps store from running at
        // all. This also finds a number that was out of range in the record already, on a page the
        // user never opened.
        const auto bad = std::ranges::find_if_not(m_pages, &OptionsPage::isValid);
        if (bad != m_pages.end()) {
            select(int(bad - m_pages.begin()));
            (*bad)->validate();
            return;
        }
        for (OptionsPage* page : m_pages)
            page->store();
        done(ui::IDOK);
    }

    QTabWidget* m_tabs;
    std::vector<OptionsPage*> m_pages;
    int m_current = 0;
};

// Works on a copy, so that Cancel leaves the caller's record alone even though the pages write
// some words before OK. After OK the copy goes back whether or not it is then stored in the
// registry.
OptionsResult editOptions(QWidget* owner, ViewerOptions& options, const char* viewerName)
{
    const auto firstPage = startPage(viewerName);
    const Module library = loadSuiteModule(qbres::fileName);
    const ui::Resources resources(library.handle());
    if (!firstPage || !resources)
        return OptionsResult::Cancelled;

    ViewerOptions edited = options;
    edited.saveOnExit = 1;
    if (TabbedDialog(resources, owner, edited, *firstPage).exec() != ui::IDOK)
        return OptionsResult::Cancelled;
    // Has to follow the pages' store and come before the assignment, so that the caller and the
    // registry get the same words.
    deriveWords(edited);
    options = edited;
    if (!options.saveOnExit)
        return OptionsResult::Confirmed;

    if (!WRITEOPTIONS(&options))
        ui::showWarning(owner, resources.string(qbres::pages::OptionsNotStored), resources.string(qbres::ProgramTitle));
    // Sent after the write, since a viewer that reloads sooner would find the old values.
    if (const auto viewer = findMailbox(viewerWindowClass))
        sendMessage(*viewer, {GLM_RELOADOPTIONS});
    return OptionsResult::Saved;
}

} // namespace

} // namespace glancer::options

// `options` is dereferenced at once and must not be null.
OptionsResult GLANCEROPTIONS(WindowHandle owner, ViewerOptions* options, const char* viewerName, ModuleHandle)
{
    try {
        return glancer::options::editOptions(owner, *options, viewerName);
    } catch (const std::out_of_range&) { // QBRES lacks a template
        return OptionsResult::Cancelled;
    }
}
