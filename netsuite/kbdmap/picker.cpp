/*
 * Combines single key picks into keystrokes and links them with commands through a Display. Each
 * mode keeps its own keystroke, while show records in m_shown whichever was displayed last, so
 * keystroke() agrees with the screen. PC keys enter through takeKey and host keys through
 * selectHostKey; in view mode both end in showAssignment.
 */
#include "netsuite/kbdmap/picker.h"

#include "platform/text.h"

namespace glancer::kbdmap {

Picker::Picker(const KeyFile& file, HostType host, Display& display)
    : m_file(file)
    , m_hostKeyboard(hostKeyboard(host))
    , m_display(display)
    , m_hostKey{m_hostKeyboard.rows.front().control, 1}
{
}

void Picker::takeKey(KeyCode key, Mode into)
{
    KeyCode& keystroke = into == Mode::Assign ? m_assigning : m_viewing;
    if (!pcKeyboard(pcType).cellsWhere([=](KeyCode each) { return each == key; }).empty()) {
        // From LC-A (0x041E), LC again gives 0x01E, A again gives 0x0400, and B gives 0x0430.
        const bool toggles = !(key & keyBits) || key == (keystroke & keyBits);
        keystroke = toggles ? keystroke ^ key : (keystroke & ~keyBits) | key;
    }
    show(keystroke);
    if (into == Mode::View)
        showAssignment(keystroke);
}

void Picker::show(KeyCode keystroke)
{
    const PcKeyboard& keyboard = pcKeyboard(pcType);
    const KeyCode key = keystroke & keyBits;
    m_shown = keystroke;
    m_display.showKeystroke(
        keystroke, keyboard.cellsWhere([=](KeyCode each) { return each == key || (each & keystroke & ~keyBits); }));
    if (key && keyboard.cellsWhere([=](KeyCode each) { return each == key; }).empty())
        m_display.reportMissingKey();
}

void Picker::showAssignment(KeyCode keystroke)
{
    const KeyAssignment* found = m_file.find(keystroke);
    const KeyAssignment assignment = found ? *found : KeyAssignment{};
    m_display.showCommand(assignment.command(), assignment.comment());

    // Without the empty test, a keystroke with no assignment would match a host key that has no
    // command.
    const auto keys = m_hostKeyboard.cellsWhere([&](const HostKey& key) {
        return !key.command.empty() && equalsIgnoringCase(key.command, trimmed(assignment.command()));
    });
    m_display.markHostKey(keys.empty() ? Cell() : keys.front());
    if (!keys.empty())
        m_hostKey = keys.front();
}

void Picker::selectHostKey(Cell cell)
{
    const HostKey* key = m_hostKeyboard.keyAt(cell);
    if (!key)
        return;
    if (mode == Mode::Assign) {
        m_display.showCommand(key->command, key->description);
    } else {
        const std::vector<KeyCode> found = m_file.keysIssuing(key->command);
        m_viewing = found.empty() ? 0 : found.size() == 1 ? found.front() : m_display.chooseAmong(found);
        show(m_viewing);
        showAssignment(m_viewing);
    }
    // Comes last because showAssignment marks the first key with that command, which need not be
    // the clicked one.
    m_hostKey = cell;
    m_display.markHostKey(cell);
}

void Picker::reset()
{
    m_assigning = 0;
    show(0);
    m_display.showCommand({}, {});
    m_display.markHostKey({});
}

} // namespace glancer::kbdmap
