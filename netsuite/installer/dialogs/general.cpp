// The procedures that serve many templates, and the small ones.

#include "netsuite/installer/dialogs/procedure.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/ui/windows.h"

#include <QTimer>

using namespace glancer;
using namespace glancer::installer;

namespace {

// Two edits that Back, Continue and Exit store. Browse ends the step without storing, so the
// symbols keep their former values; reinitialise() then refills the first edit from its symbol and
// leaves the second as the user left it.
struct EditProcedure final : Procedure {
    explicit EditProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        if (const std::string prompt = symbol(symbols::label); !prompt.empty())
            setText(ids::FirstStatic, prompt);
        fillEdit(ids::SecondEdit, symbol(symbols::secondEdit), anyLength);
        keepSelection(ids::FirstEdit);
        keepSelection(ids::SecondEdit);
        // Comes after keepSelection(), which records a range too: focusEdit() replaces it with the
        // whole text of the first edit, so the text starts out selected.
        reinitialise();
        endStepOn({Browse});
        endStepOn({Back, Continue, Exit}, [this](Button) {
            setSymbol(symbols::firstEdit, text(ids::FirstEdit));
            setSymbol(symbols::secondEdit, text(ids::SecondEdit));
        });
    }

    bool reinitialise() override
    {
        fillEdit(ids::FirstEdit, symbol(symbols::firstEdit), anyLength);
        focusEdit(ids::FirstEdit);
        return true;
    }
};

struct FirewallProcedure final : Procedure {
    explicit FirewallProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        constexpr int longestName = 127;
        // setMaxLength() cuts what is longer: of a value of 130 characters, 127 are shown and
        // later stored.
        fillEdit(ids::FirstEdit, symbol(symbols::firstEdit), longestName);
        endStepOn({Exit});
        endStepOn({Back, Continue}, [this](Button) { setSymbol(symbols::firstEdit, text(ids::FirstEdit)); });
    }

    bool reinitialise() override { return true; }
};

// Exchanges the choice with the script as a position counted from one in the script's order. The
// control may hold the items in another order, so positions are translated by text whenever the
// two differ.
class ListProcedure final : public Procedure {
public:
    explicit ListProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        reinitialise();
        endStepOn({Ok, Exit, Back, Continue}, [this](Button) { store(); });
        dialog.on(ids::List, Notice::DoubleClicked, [this] {
            store();
            endStep(Continue);
        });
    }

    bool reinitialise() override
    {
        expandStatics();
        m_items = listItems(symbol(symbols::listName));
        fillList(ids::List, m_items);
        const int64_t wanted = numberIn(symbols::listIndex);
        // Of five items, position 3 gives index 2, while 0 and 6 are out of range and give the
        // first item.
        const int index = wanted >= 1 && wanted <= std::ssize(m_items) ? int(wanted - 1) : 0;
        // An empty list counts as being in order, so m_items[index] is not read then.
        if (isInScriptsOrder())
            m_dialog.setCurrentItem(ids::List, index);
        else
            selectByText(ids::List, m_items[index]);
        return true;
    }

private:
    bool isInScriptsOrder() const { return std::ranges::equal(m_dialog.items(ids::List), m_items, {}, {}, toQt); }

    void store() const
    {
        int64_t index = m_dialog.currentItem(ids::List);
        // In another order the control's row says nothing about the script's list, so the chosen
        // text is looked up. The first match counts; without one, -1 is stored as 0.
        if (index >= 0 && !isInScriptsOrder()) {
            const auto found = std::ranges::find_if(
                m_items, [chosen = text(ids::List)](const auto& item) { return equalsIgnoringCase(item, chosen); });
            index = found == m_items.end() ? -1 : found - m_items.begin();
        }
        setNumber(symbols::listIndex, index + 1);
    }

    std::vector<std::string> m_items;
};

// Its buttons end the step without storing, since the radio buttons and the check box write their
// symbols at the click.
struct InformationProcedure final : Procedure {
    explicit InformationProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        expandStatics();
        // An empty item keeps the template's text but still uses up an id: with A, empty and C,
        // the first and third statics change.
        for (int id = ids::FirstStatic; const std::string& item : listItems(symbols::label)) {
            if (!item.empty())
                setText(id, item);
            ++id;
        }
        trackRadioButtons();
        if (!symbol(symbols::checkBoxes).empty())
            dialog.setChecked(ids::FirstCheckBox, numberIn(symbols::checkBoxes));
        constexpr int freeSpaceStatic = ids::FirstStatic + 2;
        if (dialog.control(freeSpaceStatic))
            showDiskSpace(dialog);
        dialog.onClick(ids::FirstCheckBox,
                       [this] { setNumber(symbols::checkBoxes, m_dialog.isChecked(ids::FirstCheckBox)); });
        endStepOn({Ok, Exit, Add, Back, Continue, Remove});
    }
};

/// Three choices, of which the second and the third each enable a check box.
class ChainProcedure final : public Procedure {
public:
    explicit ChainProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        reinitialise();
        endStepOn({Ok}, [this](Button) {
            // StepAddListItem() appends, so the old answers have to go first. If only the second
            // of two boxes is checked, the list becomes 0, 1; without boxes the symbol stays
            // removed.
            StepRemoveSymbol(symbols::checkBoxes);
            for (int box = 0; box < m_boxCount; ++box)
                StepAddListItem(symbols::checkBoxes, m_dialog.isChecked(ids::FirstCheckBox + box) ? "1" : "0");
        });
    }

    bool reinitialise() override
    {
        expandStatics();
        const bool hasThird = numberIn(symbols::listIndex) >= 3;
        offer(ids::FirstRadio + 2, hasThird);
        offer(ids::FirstStatic, hasThird);
        m_boxCount = std::min<int>(StepListLength(symbols::checkBoxes), mostBoxes);
        for (int box = 0; box < mostBoxes; ++box) {
            // The first box needs only an item in the list, the second the third choice as well.
            offer(ids::FirstCheckBox + box, box < m_boxCount && (box == 0 || hasThird));
            m_dialog.setChecked(ids::FirstCheckBox + box, numberFrom(listItem(symbols::checkBoxes, box + 1)));
            setText(ids::FirstCheckBox + box, listItem(symbols::label, box + 1));
        }
        trackRadioButtons([this] { enableBoxes(); });
        // Has to follow offer(), whose enabling it overrides, and trackRadioButtons(), which
        // checks the button that the script named.
        enableBoxes();
        return true;
    }

private:
    static constexpr int mostBoxes = 2;

    void enableBoxes()
    {
        // Box 0 goes with the second radio button and box 1 with the third; the first disables
        // both.
        for (int box = 0; box < mostBoxes; ++box)
            m_dialog.enableControl(ids::FirstCheckBox + box, m_dialog.isChecked(ids::FirstRadio + 1 + box));
    }

    int m_boxCount = 0;
};

// Back starts a program here instead of ending the step. A timer waits for its exit, then shows
// the dialog and resumes the script, while Exit and Continue end the step at once.
class WorkgroupProcedure final : public Procedure {
public:
    explicit WorkgroupProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        setYesOrNo(";SN_Reboot", false);
        dialog.onClick(Back, [this] { start(); });
        endStepOn({Exit, Continue}, [this](Button) { m_watch.stop(); });
        m_watch.callOnTimeout([this] {
            // Without a program there is nothing to wait for, and the first tick resumes the
            // script.
            if (m_program && !m_program->exitStatus())
                return;
            m_watch.stop();
            m_dialog.show();
            REACTIVATESETUPSCRIPT();
        });
    }

    bool reinitialise() override { return true; }

private:
    void start()
    {
        // Set once and not cleared, so that a second click cannot replace the process being
        // watched.
        if (std::exchange(m_started, true))
            return;
        const Path name = "WINSETUP.EXE";
        const Path directory = systemPath(symbol("windowsdir"));
        m_program = Process::start({findProgram(directory / name).value_or(name), "/Z"}, directory);
        constexpr std::chrono::milliseconds checkInterval{500};
        m_watch.start(checkInterval);
    }

    bool m_started = false;
    std::optional<Process> m_program;
    QTimer m_watch;
};

// Ends no step of its own: FMODELESSDLGPROC resumes the script as soon as the window is up.
struct ModelessProcedure final : Procedure {
    explicit ModelessProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        dialog.setWindowFlag(Qt::FramelessWindowHint);
    }

    bool reinitialise() override { return true; }
    bool activate() override { return true; }
};

struct BooksProcedure final : Procedure {
    explicit BooksProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        static constexpr const char* place = ";SN_book-dest";
        // Only the exact text "none" leaves the books; an empty symbol or another value selects
        // copying.
        const int choice = symbol(place) == "none" ? ids::LeaveBooks : ids::CopyBooks;
        dialog.setChecked(choice);
        dialog.focusControl(choice);
        endStepOn({Exit, Back, Continue},
                  [this](Button) { setSymbol(place, m_dialog.isChecked(ids::CopyBooks) ? "hard-drive" : "none"); });
    }
};

struct AboutProcedure final : Procedure {
    explicit AboutProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        if (dialog.control(ids::FirstStatic))
            setText(ids::FirstStatic, scriptText(Text::Version, "4.13", "", "09/06/96 14:05"));
        endStepOn({Ok});
        // Gives the dialog a close box that reports Exit, even if the template has no such button.
        onClose([] { endStep(Exit); });
    }

    bool reinitialise() override { return true; }
    bool activate() override { return true; }
};

/// The notice is the script's list of labels, a line to an item.
struct LicenceProcedure final : Procedure {
    explicit LicenceProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        setText(ids::Licence, fmt::format("{}", fmt::join(listItems(symbols::label), "\n")));
        endStepOn({Exit, Continue});
    }
};

} // namespace

GLANCER_WINDOW_PROCEDURE_PASSING_TO(FEDITDLGPROC, dialogProcedure<EditProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FSOCKSCFGDLGPROC, dialogProcedure<FirewallProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FLISTDLGPROC, dialogProcedure<ListProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FINFODLGPROC, dialogProcedure<InformationProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FCHAINDLGPROC, dialogProcedure<ChainProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FWFWGCONFIGDLGPROC, dialogProcedure<WorkgroupProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FCOPYBOOKSDLGPROC, dialogProcedure<BooksProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FABOUTBOXPROC, dialogProcedure<AboutProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FLICENSENOTICEDLGPROC, dialogProcedure<LicenceProcedure>)

intptr_t FMODELESSDLGPROC(WindowHandle window, uint32_t message, uintptr_t, intptr_t)
{
    const intptr_t handled = dispatch<ModelessProcedure>(window, message);
    if (handled && message == InitDialog) {
        window->show();
        REACTIVATESETUPSCRIPT();
    }
    return handled;
}
