/*
 * Starts a private X server and a window manager, points the environment at them, and plays the
 * user through wmctrl and xdotool. Windows are found by polling the list until one fits, and keys,
 * text and clicks are sent only after the window has the focus. The processes stay in the order of
 * their start, because the X server must be the last to end.
 */
#include "tests/support/desktop.h"

#include "platform/text.h"

#include <csignal>
#include <fmt/core.h>
#include <sstream>

namespace glancer::test {

namespace {

constexpr int startSeconds = 60;

void insist(bool condition, const std::string& complaint)
{
    if (!condition)
        throw std::runtime_error(complaint);
}

} // namespace

Desktop::Desktop()
{
    const Temporary number = Temporary::file("display").value();
    // The server picks a free display and writes its number to standard output, which goes to the
    // file; the path reaches the shell as $0. exec puts the server in the shell's place, so that
    // signals sent to this process reach it.
    start({"sh", "-c", R"(exec Xvfb -displayfd 1 -screen 0 1280x900x24 -nolisten tcp -noreset >"$0" 2>/dev/null)",
           number.path()});
    // The line end tells that the number is complete; without it, "1" could be the beginning of
    // "12".
    insist(eventually([&] { return textOf(number.path()).ends_with('\n'); }, startSeconds), "Xvfb does not start");
    ::setenv("DISPLAY", fmt::format(":{}", trimmed(textOf(number.path()))).c_str(), true);
    ::setenv("QT_QPA_PLATFORM", "xcb", true);

    // Openbox announces itself before it takes care of new windows; its start-up command runs when it does.
    const Temporary folder = Temporary::directory("openbox").value();
    const Path ready = folder.path() / "ready";
    start({"sh", "-c", R"(exec openbox --startup "touch '$0'" >/dev/null 2>&1)", ready});
    insist(eventually([&] { return isRegularFile(ready); }, startSeconds), "openbox does not start");
}

Desktop::~Desktop()
{
    // Ends the programs in reverse order and leaves only the X server, which they need while they
    // live.
    for (; m_processes.size() > 1; m_processes.pop_back())
        m_processes.back().kill();
    // The X server removes its socket only when it is asked to end.
    ::kill(m_processes.front().id(), SIGTERM);
    m_processes.front().wait();
    ::unsetenv("DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "offscreen", true);
}

Process& Desktop::start(std::vector<std::string> arguments, const Path& workingDirectory)
{
    // Must come before the insertion below, after which the first argument is setpriv.
    arguments.at(0) = findProgram(arguments[0]).value_or(arguments[0]);
    // Nothing stays behind, even when the test crashes.
    arguments.insert(arguments.begin(), {"setpriv", "--pdeathsig", "TERM"});
    // A list does not move its elements, so the reference returned stays good when more programs
    // are started.
    return m_processes.emplace_back(Process::start(arguments, workingDirectory).value());
}

std::vector<Desktop::Window> Desktop::windows() const
{
    RunResult listing;
    // The listing fails when a window goes away under it.
    eventually([&] { return (listing = run({"wmctrl", "-l", "-G"})).errors.find("BadWindow") == std::string::npos; });

    std::vector<Window> found;
    std::istringstream rows(listing.output);
    std::string workspace, host;
    // A row such as "0x01200003 0 10 20 300 200 host My file" gives seven fields by >>, and the
    // rest of the line is the title, which may hold blanks.
    for (Window each; rows >> each.id >> workspace >> each.x >> each.y >> each.width >> each.height >> host;) {
        std::getline(rows, each.title);
        each.title = std::string(trimmed(each.title));
        found.push_back(each);
    }
    return found;
}

Desktop::Window Desktop::await(const std::function<bool(const Window&)>& wanted) const
{
    std::vector<Window> all;
    // The assignment keeps the listing that was searched. The window returned below is thus from
    // the very listing that had it, and a failure names the windows seen last.
    const bool came = eventually([&] { return std::ranges::any_of(all = windows(), wanted); }, startSeconds);
    std::string titles;
    for (const Window& each : all)
        titles += fmt::format(" \"{}\"", each.title);
    insist(came, "the window is not among:" + titles);
    return *std::ranges::find_if(all, wanted);
}

Desktop::Window Desktop::window(std::string_view titlePart) const
{
    return await([&](const Window& each) { return each.title.find(titlePart) != std::string::npos; });
}

Desktop::Window Desktop::windowBesides(const std::vector<Window>& known) const
{
    // Compares ids alone, so a known window that has moved or changed its title does not pass for
    // a new one.
    return await([&](const Window& each) { return std::ranges::count(known, each.id, &Window::id) == 0; });
}

void Desktop::activate(const Window& window) const
{
    const auto hasFocus = [&] {
        run({"xdotool", "windowactivate", window.id});
        // wmctrl gives ids in hexadecimal and xdotool in decimal: 0x01200003 and 18874371 are the
        // same window. The activation is asked for anew at each try.
        return leadingNumber(run({"xdotool", "getwindowfocus"}).output) == leadingNumber(window.id.substr(2), 16);
    };
    insist(eventually(hasFocus), "no focus for " + window.title);
}

void Desktop::press(const Window& window, std::string_view keys) const
{
    activate(window);
    std::vector<std::string> command{"xdotool", "key"};
    for (const std::string_view key : words(keys))
        command.emplace_back(key);
    run(command);
}

void Desktop::type(const Window& window, const std::string& text) const
{
    activate(window);
    // After the two dashes, a text that begins with a dash is not taken for an option.
    run({"xdotool", "type", "--", text});
}

void Desktop::click(const Window& window, int x, int y, int button) const
{
    activate(window);
    shell(fmt::format("xdotool mousemove --window {} {} {} click {}", window.id, x, y, button));
}

void Desktop::place(const Window& window, int x, int y, int width, int height) const
{
    run({"wmctrl", "-i", "-r", window.id, "-e", fmt::format("0,{},{},{},{}", x, y, width, height)});
    // Only the size is awaited; a position that the window manager shifts does not hold this up.
    await([&](const Window& each) { return each.id == window.id && each.width == width && each.height == height; });
}

void Desktop::close(const Window& window) const
{
    // Only asks for the closing and does not wait, as the program may answer with a question
    // first.
    run({"wmctrl", "-i", "-c", window.id});
}

std::optional<int> exitCodeOf(Process& process)
{
    // wait is called only once the process is known to have ended, so a program that hangs costs
    // startSeconds and no more.
    if (!eventually([&] { return process.exitStatus().has_value(); }, startSeconds) || process.wait().signal)
        return std::nullopt;
    return process.wait().code;
}

} // namespace glancer::test
