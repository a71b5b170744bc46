#pragma once

#include "netsuite/kbdmap/key_file.h"

namespace glancer::kbdmap {

/// What picking keys on the two keyboards does. In assign mode a keystroke and a command are put together; in view mode
/// either one shows the other.
class Picker {
public:
    enum class Mode { Assign, View };

    class Display {
    public:
        virtual void showKeystroke(KeyCode keystroke, const std::vector<Cell>& keys) = 0;
        virtual void showCommand(std::string_view command, std::string_view comment) = 0;
        /// An empty cell for none.
        virtual void markHostKey(Cell key) = 0;
        virtual void reportMissingKey() = 0;
        virtual KeyCode chooseAmong(const std::vector<KeyCode>& keystrokes) = 0;

    protected:
        ~Display() = default;
    };

    Picker(const KeyFile& file, HostType host, Display& display);

    Mode mode = Mode::Assign;
    PcType pcType = PcType::Enhanced;

    /// The one that was shown last.
    KeyCode keystroke() const { return m_shown; }
    /// A key replaces the keystroke's key, or takes it away again; a modifier is switched on or off. What the PC
    /// keyboard lacks changes nothing.
    void takeKey(KeyCode key, Mode into);
    void selectHostKey(Cell cell);
    /// (0, 0) selects the same key again.
    void moveHostSelection(int dx, int dy) { selectHostKey(neighbour(m_hostKeyboard, m_hostKey, dx, dy)); }
    /// For a keyboard that was drawn anew.
    void showKeystrokeAgain() { show(m_shown); }
    void reset();

private:
    void show(KeyCode keystroke);
    void showAssignment(KeyCode keystroke);

    const KeyFile& m_file;
    const HostKeyboard& m_hostKeyboard;
    Display& m_display;
    KeyCode m_assigning = 0;
    KeyCode m_viewing = 0;
    KeyCode m_shown = 0;
    Cell m_hostKey;
};

} // namespace glancer::kbdmap
