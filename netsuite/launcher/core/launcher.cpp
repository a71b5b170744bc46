/*
 * Runs the launcher's display modes, selections and entry actions, leaving windows to a Shell and
 * processes to a ProcessService. start() must come first: it claims the mailbox, picks the
 * profile, attaches the network and enters a first mode, and profile() has no value before that.
 * Later work arrives at receive() as messages, from other processes as well as from this class.
 * The table, the mode and the selections are shared by nearly all the methods, and enter() is
 * where the table and the mode are replaced.
 */
#include "netsuite/launcher/core/launcher.h"

#include "netsuite/launcher/core/status.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer::launcher {

using enum Shell::Severity;

namespace {

constexpr const char* globals = LauncherProfile::defaultSection;

// This is a plain callback without an object, so it finds the launcher through its window class
// and leaves the switch to receive(). A negative interface survives the trip: -1 is widened to all
// one bits, and the int conversion in receive() gives -1 again.
void notifySwitch(int16_t newInterface)
{
    if (const auto window = findMailbox(mainWindowClass))
        postMessage(*window, {VRN_SWITCHINTERFACE, uintptr_t(newInterface)});
}

} // namespace

Launcher::Launcher(Shell& shell, ProcessService& processes, Clock clock)
    : m_shell(shell)
    , m_processes(processes)
    , m_clock(std::move(clock))
{
    // The callback holds this pointer, so it is valid just as long as the Launcher stays at its
    // address.
    m_rules.pictureSize = [this](const Path& file) { return m_shell.pictureSize(file); };
}

Launcher::Start Launcher::start(const Path& namedProfile)
{
    // Claiming the mailbox comes first, so a second instance leaves before it can create or change
    // a profile.
    m_mailbox = Mailbox::openSole(mainWindowClass, *this);
    if (!m_mailbox)
        return Start::SecondInstance;

    m_profile = LauncherProfile::find(namedProfile);
    // find() returns a path even when neither the user's nor the shipped file exists, so the file
    // is checked here.
    if (!isRegularFile(profile().file())) {
        m_shell.tell(Error, text(Text::NoProfile, profile().file()));
        return Start::Failed;
    }
    const Profile keys = profile().read();
    // A failed attach() is reported but does not stop the start; the launcher then runs without
    // dial-up.
    if (equalsIgnoringCase(keys.value(globals, "VRNstack").value_or(""), "yes")
        && !m_network.attach(mainWindowClass, notifySwitch))
        m_shell.tell(Information, text(Text::FileNotFound, komline::fileName));

    // attach() settles whether dial-up is possible, so this has to follow it, and it has to
    // precede enter(), which hands the rules to readTable().
    m_rules.dialUpPossible = m_network.dialUpPossible();
    m_rules.buttonSize = {numberOf(keys, globals, "button-width"), numberOf(keys, globals, "button-height")};
    // An absent key and a stored 0 both read as 0. The default in the rules then stays in force
    // and is written to the profile.
    if (const int maximum = numberOf(keys, globals, "maximum-apps"))
        m_rules.maximumApps = maximum;
    else
        profile().write(globals, "maximum-apps", std::to_string(m_rules.maximumApps));
    return chooseFirstMode(keys) ? Start::Running : Start::Failed;
}

bool Launcher::chooseFirstMode(const Profile& keys)
{
    const std::string name = keys.value(globals, "current-section").value_or("");
    if (name.empty()) {
        m_shell.tell(Error, text(Text::NoCurrentSection, profile().file()));
        return false;
    }
    // The startup mode is for setting up the first dial connection.
    auto mode = modeNamed(name);
    // Startup is forced even over an unknown name, and a stored startup gives way to Launcher once
    // it is not needed. dialUpPossible() is asked first because the configuration is sure to be
    // there only when it holds.
    if (m_network.dialUpPossible() && m_network.configuration().connections().empty())
        mode = Mode::Startup;
    else if (mode == Mode::Startup)
        mode = Mode::Launcher;
    if (!mode) {
        m_shell.tell(Error, text(Text::UnknownSection, name));
        return false;
    }
    // Modes are compared, not spellings, so "LaunchPad" in the profile does not cause a write. A
    // forced mode does.
    if (mode != modeNamed(name))
        profile().writeMode(*mode);
    return enter(*mode);
}

bool Launcher::enter(Mode mode)
{
    m_rules.dialer = m_network.dialer();
    // The new table is read into a local, so when it turns out empty the old table and mode are
    // still in use and switchTo() can go back to them.
    LauncherTable table = readTable(profile(), mode, m_rules, m_table);
    if (table.entries.empty()) {
        m_shell.tell(Error, text(Text::NoEntries, profile().file()));
        return false;
    }
    m_table = std::move(table);
    m_mode = mode;
    if (mode != Mode::Startup)
        m_network.readConnections();
    // The windows are told last, when table, mode and connections already belong together.
    m_shell.showMode();
    return true;
}

void Launcher::switchTo(const std::string& name)
{
    // An unknown name gives nullopt, which differs from every mode, so it passes the equality test
    // and is reported below. The profile is written before enter() is tried; if that fails, the
    // old mode's name is written back.
    const auto mode = modeNamed(name);
    if (mode == m_mode)
        return;
    if (!mode)
        m_shell.tell(Error, text(Text::UnknownSection, name));
    else if (!profile().writeMode(*mode))
        m_shell.tell(Information, text(Text::NoCurrentSection, profile().file()));
    else if (!enter(*mode))
        profile().writeMode(m_mode);
}

void Launcher::requestMode(Mode mode)
{
    // With a working queue the switch happens after the caller has returned, so the table is not
    // replaced while the caller still refers to one of its entries.
    post({.id = VRN_SWITCHSCREEN, .text = std::string(nameOf(mode))});
}

void Launcher::post(const Message& message)
{
    // Without a runtime directory there is no queue.
    if (!postMessage(m_mailbox->address(), message))
        receive(message);
}

intptr_t Launcher::receive(const Message& message)
{
    // Mail is also served while a message box of the start is up.
    if (m_table.entries.empty())
        return 0;
    // The message numbers are registered at run time and are no constant expressions, which rules
    // out a switch statement.
    if (message.id == VRN_LAUNCHAPP) {
        launch(Source(message.wParam));
    } else if (message.id == VRN_NOTIFYWNDMSG && message.wParam == taskEnded) {
        forgetTask(pid_t(message.lParam));
    } else if (message.id == VRN_SWITCHSCREEN) {
        switchTo(message.text);
    } else if (message.id == VRN_SWITCHINTERFACE) {
        m_network.switchInterface(int(message.wParam));
        m_shell.refresh();
    }
    return 0;
}

std::string Launcher::windowTitle(bool minimized) const
{
    return minimized && hasStatusBar() ? minimizedTitle(m_table.title, m_network.line(), now()) : m_table.title;
}

const IconSource& Launcher::iconOf(const LauncherEntry& entry) const
{
    // The alternate picture depends on state: a connected line, launcher mode for the view switch,
    // and the launch pad as the mode to return to after startup.
    const bool alternate = (entry.kind == EntryKind::Connect && m_network.line().connected)
                           || (entry.kind == EntryKind::SwitchView && m_mode == Mode::Launcher)
                           || (entry.kind == EntryKind::LeaveStartup && m_afterStartup == Mode::LaunchPad);
    return alternate ? entry.alternateIcon : entry.icon;
}

const std::string& Launcher::buttonTitleOf(const LauncherEntry& entry) const
{
    const bool toLaunchPad =
        entry.kind == EntryKind::LeaveStartup && m_mode == Mode::Startup && m_afterStartup == Mode::LaunchPad;
    return toLaunchPad ? text(Text::GoToLaunchPad) : entry.title;
}

// The Source values 0, 2 and 8 are no array indexes, so they are mapped to slots 0 to 3.
size_t Launcher::selectionSlot(Source source) const
{
    if (source == FromMainWindow)
        return m_mode == Mode::Launcher ? 0 : 1;
    return source == FromToolBar ? 2 : 3;
}

std::optional<int> Launcher::selection(Source source) const
{
    // With 4 tool bar entries out of 10, the main window accepts 4 to 9 and the tool bar 0 to 3. A
    // stored 0 thus becomes 4 for the main window.
    const int first = source == FromMainWindow ? toolBarButtons() : 0;
    const int end = source == FromToolBar ? toolBarButtons() : m_table.count();
    if (first >= end)
        return std::nullopt;
    // The table may have been read anew since the selection was made.
    const int stored = m_selections[selectionSlot(source)];
    return stored >= first && stored < end ? stored : first;
}

void Launcher::select(Source source, int entry)
{
    // The index is stored unchecked; selection() brings it into range whenever it is read.
    m_selections[selectionSlot(source)] = entry;
    m_shell.refresh();
}

void Launcher::activate(Source source)
{
    const auto index = selection(source);
    if (!index)
        return;
    // These three act only from a tool button.
    switch (source == FromMainWindow ? EntryKind::Program : m_table.entries[*index].kind) {
    case EntryKind::EnterStartup:
        // launch() and forgetTask() return to this mode when startup is over.
        m_afterStartup = m_mode;
        return requestMode(Mode::Startup);
    case EntryKind::Connect:
        return connectOrHangUp();
    case EntryKind::SwitchView:
        return requestMode(m_mode == Mode::LaunchPad ? Mode::Launcher : Mode::LaunchPad);
    default:
        // The message is handled at once instead of being posted, so the program starts before
        // activate() returns.
        receive({VRN_LAUNCHAPP, source});
    }
}

void Launcher::launch(Source source)
{
    const auto index = selection(source);
    if (!index)
        return;
    LauncherEntry& entry = m_table.entries[*index];
    // Outside startup mode a LeaveStartup entry falls through to the next test and does nothing,
    // as it is no program.
    if (entry.kind == EntryKind::LeaveStartup && m_mode == Mode::Startup)
        return requestMode(m_afterStartup);
    if (entry.kind != EntryKind::Program || bringForwardIfRunning(entry.file))
        return;

    std::vector<std::string> command = entry.arguments;
    command.insert(command.begin(), entry.file);
    m_shell.showHourglass(true);
    // The process number lets forgetTask() find the entry again when the program ends; 0 means
    // that none is known.
    entry.instance = m_processes.start(command, entry.workingDirectory).value_or(0);
    m_shell.showHourglass(false);
    if (!entry.instance)
        m_shell.tell(Information, text(Text::LaunchFailed, entry.program));
}

bool Launcher::bringForwardIfRunning(const Path& file)
{
    const auto process = m_processes.find(file);
    if (process)
        m_shell.bringForward(*process);
    return process.has_value();
}

void Launcher::connectOrHangUp()
{
    // The dialer holds the line for as long as it is up, so it runs then too; hanging up ends it.
    const auto dialer = m_network.dialer();
    if (m_network.line().connected) {
        if (!m_network.hangUp())
            m_shell.tell(Information, text(Text::HangUpFailed));
    } else if ((dialer && bringForwardIfRunning(*dialer)) || m_network.connection().empty()) {
        return;
    } else if (dialer) {
        // Choosing the present connection again leaves its name alone but takes its protocol anew
        // from the configuration before the dialer starts.
        m_network.chooseConnection(m_network.connection());
        m_processes.start({*dialer, "-c", m_network.connection(), "-x"}, {});
    }
    m_shell.refresh();
}

void Launcher::chooseConnection(const std::string& name)
{
    m_network.chooseConnection(name);
    m_shell.refresh();
}

void Launcher::forgetTask(pid_t process)
{
    const auto entry = std::ranges::find(m_table.entries, process, &LauncherEntry::instance);
    // Entries without a process hold 0, so a process of 0 would match one of them and must be
    // refused.
    if (!process || entry == m_table.entries.end())
        return;
    entry->instance = 0;
    const bool setsUpConnections = entry->isProgram("phonix") || entry->isProgram("ostrel");
    // Startup mode ends by itself once one of these two programs has ended and a connection
    // exists. isAttached() is tested before the configuration is used.
    if (m_mode == Mode::Startup && setsUpConnections && m_network.isAttached()
        && !m_network.configuration().connections().empty())
        requestMode(m_afterStartup);
}

void Launcher::watchTasks()
{
    for (const pid_t process : m_processes.collectEnded())
        post({VRN_NOTIFYWNDMSG, taskEnded, process});
}

void Launcher::pollLine()
{
    // The copy is compared with the state after the poll, so an idle line causes no redrawing.
    const LineState before = m_network.line();
    m_network.pollLine();
    if (m_network.line() != before)
        m_shell.refresh();
}

void Launcher::countSecond()
{
    m_network.countSecond();
    m_shell.refresh();
}

} // namespace glancer::launcher
