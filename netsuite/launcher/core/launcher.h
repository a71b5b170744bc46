#pragma once

// The launcher without its windows: the display modes, the selections, and what the entries do.

#include "netsuite/launcher/core/network.h"
#include "netsuite/launcher/core/table.h"
#include "netsuite/launcher/core/tasks.h"
#include "platform/messages.h"

#include <array>
#include <ctime>

namespace glancer::launcher {

constexpr const char* mainWindowClass = "LaunchWClass";

/// wParam is a Source.
inline const uint32_t VRN_LAUNCHAPP = registerMessage("VRN_LAUNCHAPP");
/// wParam is `taskEnded`, and lParam the process.
inline const uint32_t VRN_NOTIFYWNDMSG = registerMessage("VRN_NOTIFYWNDMSG");
/// The text is a mode's name.
inline const uint32_t VRN_SWITCHSCREEN = registerMessage("VRN_SWITCHSCREEN");
/// wParam is a komline::Interface.
inline const uint32_t VRN_SWITCHINTERFACE = registerMessage("VRN_SWITCHINTERFACE");

constexpr uintptr_t taskEnded = 5;

/// The places where an entry can be selected.
enum Source : uintptr_t { FromMainWindow = 0, FromToolBar = 2, FromLaunchPad = 8 };

/// What the launcher needs of its windows.
class Shell {
public:
    enum class Severity { Information, Error };

    virtual ~Shell() = default;
    virtual void tell(Severity severity, const std::string& message) = 0;
    virtual std::optional<Extent> pictureSize(const Path& file) = 0;
    virtual void bringForward(pid_t process) = 0;
    virtual void showHourglass(bool shown) = 0;
    /// The mode, and with it the table, has changed.
    virtual void showMode() = 0;
    /// A selection, the line or the time has changed.
    virtual void refresh() = 0;
};

class Launcher final : public Receiver {
public:
    using Clock = std::function<std::tm()>;

    Launcher(Shell& shell, ProcessService& processes, Clock clock);

    enum class Start { Running, SecondInstance, Failed };
    /// A failure has been told.
    Start start(const Path& namedProfile);

    const LauncherProfile& profile() const { return m_profile.value(); }
    const Network& network() const { return m_network; }
    const LauncherTable& table() const { return m_table; }
    Mode mode() const { return m_mode; }
    std::tm now() const { return m_clock(); }
    Extent buttonSize() const { return m_rules.buttonSize; }
    bool hasStatusBar() const { return m_network.isAttached() && m_mode != Mode::Startup; }
    /// The main window shows the entries after these.
    int toolBarButtons() const { return m_mode == Mode::Launcher ? m_table.toolBarEntries : 0; }

    std::string windowTitle(bool minimized) const;
    const IconSource& iconOf(const LauncherEntry& entry) const;
    const std::string& buttonTitleOf(const LauncherEntry& entry) const;

    /// Nothing when the source shows no entry.
    std::optional<int> selection(Source source) const;
    void select(Source source, int entry);
    /// Does what the selected entry stands for.
    void activate(Source source);
    void chooseConnection(const std::string& name);

    intptr_t receive(const Message& message) override;

    /// The timers.
    void watchTasks();
    void pollLine();
    void countSecond();

private:
    bool chooseFirstMode(const Profile& keys);
    bool enter(Mode mode);
    void switchTo(const std::string& name);
    void requestMode(Mode mode);
    void post(const Message& message);

    void launch(Source source);
    bool bringForwardIfRunning(const Path& file);
    void connectOrHangUp();
    void forgetTask(pid_t process);
    size_t selectionSlot(Source source) const;

    Shell& m_shell;
    ProcessService& m_processes;
    Clock m_clock;
    std::unique_ptr<Mailbox> m_mailbox;
    std::optional<LauncherProfile> m_profile;
    Network m_network;

    TableRules m_rules;
    LauncherTable m_table;
    Mode m_mode = Mode::Launcher;
    Mode m_afterStartup = Mode::Launcher;
    /// The main window's in launcher mode and in startup mode, the tool bar's and the launch pad's.
    std::array<int, 4> m_selections{};
};

} // namespace glancer::launcher
