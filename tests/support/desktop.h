#pragma once

// For tests of the real programs: a private X server with a window manager, and a user who looks, types and clicks.

#include "platform/process.h"
#include "tests/support/support.h"

#include <list>

namespace glancer::test {

/// While it lives, every program that the test starts appears on it.
class Desktop {
public:
    struct Window {
        std::string id;
        std::string title;
        int x = 0, y = 0, width = 0, height = 0;

        bool operator==(const Window&) const = default;
    };

    Desktop();
    Desktop(const Desktop&) = delete;
    ~Desktop();

    /// The program ends with the desktop at the latest.
    Process& start(std::vector<std::string> arguments, const Path& workingDirectory = {});

    /// The top-level windows, oldest first.
    std::vector<Window> windows() const;
    /// Waits for a window whose title holds the text, and throws when none comes.
    Window window(std::string_view titlePart) const;
    /// Waits for a window other than these, and throws when none comes.
    Window windowBesides(const std::vector<Window>& known) const;

    /// Keys by xdotool's names, between blanks: "alt+f x".
    void press(const Window& window, std::string_view keys) const;
    void type(const Window& window, const std::string& text) const;
    void click(const Window& window, int x, int y, int button = 1) const;
    void place(const Window& window, int x, int y, int width, int height) const;
    /// As the close box does.
    void close(const Window& window) const;

private:
    Window await(const std::function<bool(const Window&)>& wanted) const;
    void activate(const Window& window) const;

    std::list<Process> m_processes; ///< the X server comes first
};

/// Waits for the program's end. Nothing when it goes on, or a signal has ended it.
std::optional<int> exitCodeOf(Process& process);

} // namespace glancer::test
