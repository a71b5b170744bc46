#include "netsuite/installer/tests/setup_script.h"

#include "netsuite/installer/resources/ids.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/ui/help.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>

namespace glancer::installer {

using namespace instpnl;

namespace {

enum Template {
    Welcome = 100,
    Destination = 115,
    InvalidDestination = 116,
    Components = 118,
    NoRoom = 119,
    IpConfiguration = 128,
    InvalidAddress = 129,
    ReadyToCopy = 132,
    Error = 141,
    Complete = 144,
    About = 145,
    Preparing = 160,
};

WindowProcedure* procedureOf(int number)
{
    const std::pair<WindowProcedure*, std::vector<int>> pairings[] = {
        {FABOUTBOXPROC, {145}},
        {FCHAINDLGPROC, {156}},
        {FCOPYBOOKSDLGPROC, {166}},
        {FDNSCFGDLGPROC, {130}},
        {FDRIVERCFGDLGPROC, {124, 150}},
        {FDRIVERPARAMCFGDLGPROC, {125}},
        {FEDITDLGPROC, {115, 123, 137, 154}},
        {FIFSUMMARYDLGPROC, {147}},
        {FIPCFGDLGPROC, {128, 153}},
        {FLICENSENOTICEDLGPROC, {168}},
        {FLISTDLGPROC, {120, 121, 126, 136, 144, 148, 149, 151, 155}},
        {FMODELESSDLGPROC, {146, 159, 160, 169}},
        {FMODEMCFGDLGPROC, {157}},
        {FSOCKSCFGDLGPROC, {163}},
        {FSUBSETSDLGPROC, {118}},
        {FWFWGCONFIGDLGPROC, {165}},
        {TESTPORTDLGPROC, {162}},
        {BROWSERDLGHOOKPROC, {164}},
    };
    for (const auto& [procedure, numbers] : pairings) {
        if (std::ranges::count(numbers, number))
            return procedure;
    }
    return FINFODLGPROC;
}

ui::Resources resources()
{
    return ui::Resources(Module::load(fileName).handle());
}

std::string& symbol(const std::string& name)
{
    return session().symbols[name];
}

int complain(Template number, const std::string& text = {})
{
    session().lists[";SN_IDLT_1"] = {text};
    const int event = ScriptDialog(number).run();
    session().lists.erase(";SN_IDLT_1");
    return event;
}

/// Runs a dialog until `settle` lets its event stand. That returns Back to have the dialog shown again.
int ask(Template number, const std::function<int(int event)>& settle)
{
    ScriptDialog dialog(number);
    for (;;) {
        const int event = dialog.run();
        if (event == Back || event == Exit)
            return event;
        if (const int settled = settle(event); settled != Back)
            return settled;
        dialog.send(Reinitialise);
    }
}

int welcome()
{
    return ask(Welcome, [](int event) {
        if (event == Add)
            ScriptDialog(About).run();
        if (event == Remove)
            StepShowHelp();
        return event == Continue ? Continue : Back;
    });
}

int askDestination()
{
    symbol(";SN_IDET_1") = symbol("destdir");
    return ask(Destination, [](int event) -> int {
        if (event == Browse)
            return BROWSERDLG() == Exit ? Exit : Back;
        if (!FISDIRWRITABLE(symbol(";SN_IDET_1").c_str()))
            return complain(InvalidDestination);
        symbol("destdir") = symbol(";SN_IDET_1");
        return Continue;
    });
}

int askComponents()
{
    return ask(Components, [](int) -> int {
        const std::string shortfall = symbol("DiskSpaceNeeded");
        return shortfall.empty() ? Continue : complain(NoRoom, shortfall);
    });
}

int askAddresses()
{
    return ask(IpConfiguration, [](int) -> int {
        const std::map<std::string, std::string> faults{{"2", "The address is not of class A, B or C."},
                                                        {"3", "The subnet mask is not valid."},
                                                        {"4", "The router is not in your subnet."}};
        const std::string code = symbol(";SN_IDC_ERROR");
        if (code == "0")
            return Continue;
        return faults.contains(code) ? complain(Error, faults.at(code)) : complain(InvalidAddress);
    });
}

int confirm()
{
    return ScriptDialog(ReadyToCopy).run();
}

void copyFiles()
{
    const ScriptDialog waiting(Preparing);
    QCoreApplication::processEvents();
    MAKECOPYLIST();
    symbol(";SN_ListInName") = "replaced";
    for (const Session::Copy& copy : session().copyList) {
        if (!isRegularFile(copy.target))
            continue;
        const auto old = readFile(copy.target);
        if (!old || !writeFile(Path(copy.target).replace_extension(".VRN"), *old))
            FATALERROR(Failed);
        session().lists["replaced"].push_back(copy.target);
    }
    if (!session().copyFiles())
        FATALERROR(Failed);
    session().logFile = session().systemPath(symbol("destdir")) / "INSTALL.LOG";
    COMPSCLEANUP();
}

} // namespace

void useWindows()
{
    session().hooks.messageBox = [](const char* text, const char* caption, setup::BoxStyle style) {
        if (style == setup::BoxStyle::YesOrNo)
            return ui::askYesNo(nullptr, text, caption) ? setup::AnswerYes : setup::AnswerNo;
        const auto icon = style == setup::BoxStyle::Warning ? QMessageBox::Warning : QMessageBox::Information;
        ui::messageBox(nullptr, icon, text, caption);
        return setup::AnswerOk;
    };
    session().hooks.prepareDialog = [](WindowHandle dialog) {
        dialog->setWindowIcon(resources().icon(ids::networkPicture));
    };
    session().hooks.showHelp = [] { ui::showHelp(nullptr, Path(symbol("STF_CWDDIR")) / "setup.hlp", 0); };
}

std::vector<int> templateNumbers()
{
    std::vector<int> numbers;
    for (const auto& each : ui::RESOURCES()->dialogs)
        numbers.push_back(each.first);
    return numbers;
}

ScriptDialog::ScriptDialog(int number, intptr_t parameter)
    : Dialog(resources(), number)
    , m_procedure(procedureOf(number))
    , m_outerHook(std::exchange(session().hooks.reactivate, [this] { reactivated = true; }))
{
    session().event = 0;
    m_procedure(this, InitDialog, 0, parameter);
}

ScriptDialog::~ScriptDialog()
{
    session().hooks.reactivate = m_outerHook;
}

int ScriptDialog::run()
{
    setModal(true);
    show();
    while (!reactivated)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    hide();
    reactivated = false;
    return session().event;
}

intptr_t ScriptDialog::send(Message message)
{
    reactivated = false;
    return m_procedure(this, message, 0, 0);
}

bool install(const Path& inf)
{
    session().inf = Profile(readFile(inf).value_or(""));
    COMPSINIT(inf.c_str());
    const std::vector steps{welcome, askDestination, askComponents, askAddresses, confirm};
    for (size_t step = 0; step < steps.size();) {
        const int event = steps[step]();
        if (event == Exit)
            return false;
        step = event == Back ? step - 1 : step + 1;
    }
    copyFiles();
    ScriptDialog(Complete).run();
    return true;
}

} // namespace glancer::installer
