// The networking suite's program launcher:  launcher [PROFILE]

#include "netsuite/launcher/standins/pictures.h"
#include "netsuite/launcher/windows/main_window.h"
#include "netsuite/launcher/windows/raise.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"

namespace glancer::launcher {
namespace {

using namespace std::chrono_literals;

// localtime_r fills the local struct, so the result does not depend on a shared static buffer.
std::tm localTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    ::localtime_r(&now, &fields);
    return fields;
}

// Joins Launcher to the desktop: timer ticks call into Launcher, and Launcher calls back through
// the Shell overrides.
class Windows final : public Shell {
public:
    int run(const Path& namedProfile)
    {
        // A second instance counts as success; an outcome other than that or Running is a failure.
        // In both cases no timer starts.
        if (const auto outcome = m_launcher.start(namedProfile); outcome != Launcher::Start::Running)
            return outcome == Launcher::Start::SecondInstance ? EXIT_SUCCESS : EXIT_FAILURE;
        every(250ms, &Launcher::watchTasks);
        if (m_launcher.network().isAttached())
            every(1s, &Launcher::countSecond);
        if (m_launcher.network().watchesLine())
            every(100ms, &Launcher::pollLine);
        // Blocks until the application quits. The position is saved after that, while the window
        // object still exists.
        const int code = QApplication::exec();
        m_launchPad.savePosition();
        return code;
    }

private:
    void tell(Severity severity, const std::string& message) override
    {
        const auto icon = severity == Severity::Error ? QMessageBox::Critical : QMessageBox::Information;
        ui::messageBox(nullptr, icon, ui::toQt(message), ui::toQt(m_launcher.table().title));
    }

    std::optional<Extent> pictureSize(const Path& file) override
    {
        const QPixmap picture = loadPicture(file);
        return picture.isNull() ? std::nullopt : std::optional(Extent{picture.width(), picture.height()});
    }

    void bringForward(pid_t process) override { raiseWindowOf(process); }

    void showHourglass(bool shown) override
    {
        // Qt stacks override cursors, so each true needs its own false.
        if (shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

    // The mode must already be set, since frame() chooses by it. The other window is hidden before
    // this one is refreshed and activated.
    void showMode() override
    {
        if (m_launcher.mode() == Mode::LaunchPad) {
            m_mainWindow.hide();
            m_launchPad.showMode();
        } else {
            m_launchPad.hide();
            m_mainWindow.showMode();
        }
        refresh();
        frame().showNormal();
        frame().activateWindow();
        frame().setFocus();
    }

    void refresh() override { frame().refresh(); }

    // The cast makes Frame& the common type of the two branches, which are different window
    // classes.
    Frame& frame() { return m_launcher.mode() == Mode::LaunchPad ? static_cast<Frame&>(m_launchPad) : m_mainWindow; }

    void every(std::chrono::milliseconds interval, void (Launcher::*tick)())
    {
        // The main window owns the timer and is destroyed before m_launcher, so no tick reaches a
        // launcher that is gone.
        auto* timer = new QTimer(&m_mainWindow);
        timer->setTimerType(Qt::PreciseTimer);
        timer->callOnTimeout([this, tick] { (m_launcher.*tick)(); });
        timer->start(interval);
    }

    // The order matters: m_launcher takes m_processes, and the windows take m_launcher.
    // Destruction runs the other way.
    SystemProcesses m_processes;
    Launcher m_launcher{*this, m_processes, localTime};
    MainWindow m_mainWindow{m_launcher};
    LaunchPad m_launchPad{m_launcher};
};

} // namespace
} // namespace glancer::launcher

int main(int argc, char** argv)
{
    using namespace glancer;
    // Qt needs the application object before the first widget, and Windows() creates widgets.
    const ui::Application application(launcher::programName);
    // With this off, closing the last window does not end exec().
    QApplication::setQuitOnLastWindowClosed(false);
    return launcher::Windows().run(argc > 1 ? argv[1] : "");
}
