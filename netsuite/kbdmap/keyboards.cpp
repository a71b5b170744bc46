/*
 * Builds the drawings of two PC keyboards and two host keyboards as tables of rows, and finds the
 * way from one host key to the next. The small helpers turn a row's labels into its keys: pc()
 * yields key codes, the others yield the command and description of a host key. Both host
 * keyboards pass their own rows through withTypewriter(), which adds the common block. A key is
 * addressed by its row's control and its place from 1, so labels and keys must agree in number and
 * order, and no control may occur twice in one keyboard.
 */
#include "netsuite/kbdmap/keyboards.h"

#include "platform/text.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::kbdmap {

namespace {

/// The keys are named as a key file names them; without names, the labels are the names.
KeyRow<KeyCode> pc(int control, ui::Area area, std::string labels, std::string_view names = {})
{
    // The views that split() yields point into the labels when there are no separate names, so the
    // labels may be moved only after the loop. A text that names no keystroke would still take its
    // place, with the code 0, and a modifier such as LS becomes its bit, 0x1000.
    std::vector<KeyCode> keys;
    for (const std::string_view name : split(names.empty() ? labels : names, '|'))
        keys.push_back(keyCodeOf(name));
    return {control, area, std::move(labels), std::move(keys)};
}

// clang-format off
PcKeyboard enhancedKeyboard()
{
    // Each area is x, y, width and height, and a row's width is shared equally among its keys:
    // control 502 has 13 keys in 52 units, so each is 4 wide. Keys of another width therefore need
    // rows of their own, as Tab and Enter have.
    return {{
        pc(500, {0, 0, 4, 4}, "Esc"),
        pc(501, {12, 0, 48, 4}, "F1|F2|F3|F4|F5|F6|F7|F8|F9|F10|F11|F12"),
        pc(502, {0, 5, 52, 4}, "`|1|2|3|4|5|6|7|8|9|0|-|="),  pc(515, {52, 5, 8, 4}, "<-BS", "BS"),
        pc(529, {0, 9, 6, 4}, "Tab"),  pc(503, {6, 9, 48, 4}, "Q|W|E|R|T|Y|U|I|O|P|[|]"),  pc(514, {54, 9, 6, 4}, "\\"),
        pc(504, {0, 13, 7, 4}, "Caps"),  pc(530, {7, 13, 44, 4}, "A|S|D|F|G|H|J|K|L|;|'"),
        pc(513, {51, 13, 9, 4}, "Enter"),
        pc(506, {0, 17, 9, 4}, "Shift", "LS"),  pc(505, {9, 17, 40, 4}, "Z|X|C|V|B|N|M|,|.|/"),
        pc(512, {49, 17, 11, 4}, "Shift", "RS"),
        pc(507, {0, 21, 6, 4}, "Ctrl", "LC"),  pc(508, {10, 21, 6, 4}, "Alt", "LA"),
        pc(509, {16, 21, 28, 4}, "Space", "SP"),
        pc(510, {44, 21, 6, 4}, "Alt", "RA"),  pc(511, {54, 21, 6, 4}, "Ctrl", "RC"),

        pc(516, {62, 0, 12, 4}, "Prt|ScrL|P", "PRTSC|SCRL|PAUSE"),
        pc(517, {62, 5, 12, 4}, "Ins|Hom|PUp", "INS|HOME|PGUP"),
        pc(518, {62, 9, 12, 4}, "Del|End|Pdn", "DEL|END|PGDN"),
        pc(519, {66, 17, 4, 4}, "Up"),
        pc(520, {62, 21, 12, 4}, "<-|DN|->", "LEFT|DOWN|RIGHT"),

        pc(521, {76, 5, 16, 4}, "Num|/|*|-", "NUMLOCK|N/|N*|NM"),
        pc(522, {76, 9, 12, 4}, "7|8|9", "N7|N8|N9"),  pc(527, {88, 9, 4, 8}, "+", "N+"),
        pc(523, {76, 13, 12, 4}, "4|5|6", "N4|N5|N6"),
        pc(524, {76, 17, 12, 4}, "1|2|3", "N1|N2|N3"),  pc(528, {88, 17, 4, 8}, "Ent", "NE"),
        pc(525, {76, 21, 8, 4}, "0", "N0"),  pc(526, {84, 21, 4, 4}, ".", "N."),
    }};
}

PcKeyboard standardKeyboard()
{
    // Labels such as Esc and Ent need no separate names, because keyCodeOf() ignores case and
    // accepts those abbreviations. The numeric keys do need them: a plain 7 would be read as the
    // key of the top row, 0x008, instead of N7, 0x047.
    return {{
        pc(571, {0, 0, 8, 4}, "F1|F2"),  pc(572, {0, 4, 8, 4}, "F3|F4"),  pc(573, {0, 8, 8, 4}, "F5|F6"),
        pc(574, {0, 12, 8, 4}, "F7|F8"),  pc(575, {0, 16, 8, 4}, "F9|F10"),

        pc(551, {10, 0, 52, 4}, "Esc|1|2|3|4|5|6|7|8|9|0|-|="),  pc(563, {62, 0, 8, 4}, "<-BS", "BS"),
        pc(554, {10, 4, 7, 4}, "Tab"),  pc(550, {17, 4, 48, 4}, "Q|W|E|R|T|Y|U|I|O|P|[|]"),  pc(562, {66, 4, 4, 8}, "Ent"),
        pc(555, {10, 8, 8, 4}, "Ctrl", "LC"),  pc(552, {18, 8, 48, 4}, "A|S|D|F|G|H|J|K|L|;|'|`"),
        pc(556, {10, 12, 6, 4}, "Shift", "LS"),  pc(553, {16, 12, 44, 4}, "\\|Z|X|C|V|B|N|M|,|.|/"),
        pc(561, {60, 12, 6, 4}, "Shift", "RS"),  pc(560, {66, 12, 4, 4}, "Prt", "PRTSC"),
        pc(557, {10, 16, 10, 4}, "Alt", "LA"),  pc(558, {20, 16, 40, 4}, "Space", "SP"),  pc(559, {60, 16, 10, 4}, "Caps"),

        pc(576, {72, 0, 8, 4}, "NumLock"),  pc(577, {80, 0, 8, 4}, "ScrLock", "SCRL"),
        pc(564, {72, 4, 12, 4}, "7|8|9", "N7|N8|N9"),  pc(569, {84, 4, 4, 4}, "-", "NM"),
        pc(565, {72, 8, 12, 4}, "4|5|6", "N4|N5|N6"),  pc(570, {84, 8, 4, 12}, "+", "N+"),
        pc(566, {72, 12, 12, 4}, "1|2|3", "N1|N2|N3"),
        pc(567, {72, 16, 6, 4}, "0/Ins", "N0"),  pc(568, {78, 16, 6, 4}, "./Del", "N."),
    }};
}
// clang-format on

using HostRow = KeyRow<HostKey>;

// HOME gives the command "KEY HOME".
HostKey key(std::string_view name, std::string description)
{
    return {fmt::format("KEY {}", name), std::move(description)};
}

// The key sends nothing but still takes up a cell, so that the keys after it in the row keep their
// places.
HostKey silent(std::string description = {})
{
    return {{}, std::move(description)};
}

// The command carries the unshifted character: Q gives SEND 'q' and is an Alpha Key, 5 gives SEND
// '5' and is a Numeric Key. The key labelled with a brace sends the square bracket.
HostKey character(char label)
{
    const char sent = label == '{' ? '[' : toLower(label);
    const bool isLetter = sent >= 'a' && sent <= 'z';
    return {fmt::format("SEND '{}'", sent), sent == ' '     ? "Spacebar"
                                            : isDigit(sent) ? "Numeric Key"
                                            : isLetter      ? "Alpha Key"
                                                            : "Symbol Key"};
}

// Only the first character of a label counts, and a label must not be empty, since front() has no
// meaning for an empty view.
HostRow characters(int control, ui::Area area, std::string labels)
{
    std::vector<HostKey> keys;
    for (const std::string_view label : split(labels, '|'))
        keys.push_back(character(label.front()));
    return {control, area, std::move(labels), std::move(keys)};
}

// Labels and keys grow together, so they match by construction. With the prefix PF, 13 and 12, the
// row runs from PF13 to PF24, and its first key has the command "KEY PF13".
HostRow numbered(int control, ui::Area area, std::string_view prefix, int first, int count)
{
    HostRow row{control, area};
    for (int number = first; number < first + count; ++number) {
        const std::string name = fmt::format("{}{}", prefix, number);
        row.labels += (number == first ? "" : "|") + name;
        row.keys.push_back(key(name, name + " Key"));
    }
    return row;
}

// clang-format off
/// Adds the typewriter block that both terminals have.
HostKeyboard withTypewriter(std::string_view functionKey, std::vector<HostRow> rows)
{
    // The terminal's own rows stay in front. Tab, Enter, Reset, the left Shift and the tall key at
    // the right are not in this block, since their sizes, commands or descriptions differ between
    // the two terminals. The order of rows matters to neighbour(), which keeps the first of two
    // equally good keys.
    rows.insert(rows.end(), {
        numbered(614, {14, 0, 60, 4}, functionKey, 13, 12),
        numbered(602, {14, 4, 60, 4}, functionKey, 1, 12),
        characters(603, {14, 9, 52, 4}, "`|1|2|3|4|5|6|7|8|9|0|-|="),
        {622, {66, 9, 8, 4}, "<-BS", {silent("Backspace Key")}},
        characters(601, {20, 13, 48, 4}, "Q|W|E|R|T|Y|U|I|O|P|!|\\"),
        {607, {14, 17, 7, 4}, "Caps", {silent("Caps Lock Key")}},
        characters(604, {21, 17, 48, 4}, "A|S|D|F|G|H|J|K|L|;|'|{"),
        characters(605, {24, 21, 40, 4}, "Z|X|C|V|B|N|M|,|.|/"),
        {624, {64, 21, 10, 4}, "Shift", {silent("Shift Key")}},
        {610, {23, 25, 6, 4}, "Alt", {silent("Alternate Key")}},
        {611, {29, 25, 30, 4}, "Space", {character(' ')}},
        {612, {59, 25, 6, 4}, "Alt", {silent("Alternate Key")}},
    });
    return {std::move(rows)};
}

// The rows here surround the typewriter block, which spans x from 14 to 74: the function pairs lie
// to its left, the PA, editing and arrow keys to its right from 76 on.
HostKeyboard keyboard3270()
{
    return withTypewriter("PF", {
        {615, {0, 0, 12, 4}, "Home|End", {key("HOME", "Home Key"), key("END", "End Key")}},
        {616, {0, 4, 12, 4}, "Mlt|DvCncl", {key("MLT", "MLT Key"), key("DEVCNCL", "Device Cancel Key")}},
        {617, {0, 9, 12, 4}, "Attn|Clr", {key("ATTN", "Attention Key"), key("CLEAR", "Clear Key")}},
        {618, {0, 13, 12, 4}, "Cur|ErInp", {key("CURSEL", "Cursor Select"), key("ERASEINPUT", "Erase Input Key")}},
        {619, {0, 17, 12, 4}, "SysRq|Eof", {key("SYSREQ", "Sys Request Key"), key("ERASEEOF", "Erase to Eof")}},
        {620, {0, 21, 12, 4}, "Print|Test", {key("PRINT", "Host Print Key"), key("TEST", "Test Mode Key")}},
        {621, {0, 25, 12, 4}, "FM|Dup", {key("FMARK", "Field Mark Key"), key("DUPLICATE", "Duplicate Key")}},
        {606, {14, 13, 6, 4}, "Tab", {key("TABFRWD", "Tab Forward Key")}},
        {623, {69, 13, 5, 8}, "<-", {key("NEWLINE", "New line Key")}},
        {608, {14, 21, 10, 4}, "Shift", {silent("Shift Key")}},
        {609, {14, 25, 7, 4}, "Reset", {key("RESET", "Reset Key")}},
        {613, {67, 25, 7, 4}, "Enter", {key("ENTER", "Enter Key")}},
        numbered(625, {76, 9, 15, 4}, "PA", 1, 3),
        {626, {76, 13, 15, 4}, "B.T.|Ins|Del",
         {key("TABBKWD", "Tab Backward Key"), key("INSERT", "Toggle Insert Mode"), key("DELETE", "Delete Key")}},
        {628, {81, 17, 5, 4}, "Up", {key("UP", "Up Arrow Key")}},
        {627, {76, 21, 5, 4}, "<-", {key("LEFT", "Left Arrow Key")}},
        {629, {86, 21, 5, 4}, "->", {key("RIGHT", "Right Arrow Key")}},
        {630, {81, 25, 5, 4}, "Dn", {key("DOWN", "Down Arrow Key")}},
    });
}

// Blank keys are silent cells with empty labels. They keep the others in place: in control 632, F-
// is cell 4, at x = 90 + 3 * 4 = 102, in the same column as F+.
HostKeyboard keyboard5250()
{
    return withTypewriter("F", {
        {640, {0, 9, 12, 4}, "Att|Clr", {key("ATTN", "ATTN Key"), key("CLEAR", "Clear the screen")}},
        {641, {0, 13, 12, 4}, "|ErI", {silent(), key("ERASEINPUT", "ERASE all input fields")}},
        {642, {0, 17, 12, 4}, "Prt|Hlp", {key("PRINT", "PRINT Key"), key("HELP", "HELP Key")}},
        {643, {0, 21, 12, 4}, "|Ply", {silent(), key("PLAY", "Play Key")}},
        {644, {0, 25, 12, 4}, "Set|Rec", {key("SETUP", "SetUp Key"), key("RECRD", "Record Key")}},
        {606, {14, 13, 6, 4}, "Tab", {key("TABFRWD", "Forward tab")}},
        {623, {69, 13, 5, 8}, "F->", {key("FIELDEXIT", "Field Exit Key")}},
        {608, {14, 21, 6, 4}, "Shift", {silent("Shift Key")}},
        characters(639, {20, 21, 4, 4}, "<"),
        {609, {14, 25, 7, 4}, "Reset", {key("RESET", "RESET the keyboard")}},
        {613, {67, 25, 7, 4}, "Enter", {key("ENTER", "ENTER Key")}},
        {645, {76, 9, 12, 4}, "B.T.|Dup|Jmp",
         {key("TABBKWD", "Backward tab"), key("DUPLICATE", "Duplicate Key"), key("JUMP", "Jump Key")}},
        {646, {76, 13, 12, 4}, "N.L|Ins|Del",
         {key("NEWLINE", "NewLine Key"), key("INSERT", "Toggle Insert Mode"), key("DELETE", "Delete Key")}},
        {628, {80, 17, 4, 4}, "Up", {key("UP", "Cursor up")}},
        {627, {76, 21, 4, 4}, "<-", {key("LEFT", "Cursor left")}},
        {638, {80, 21, 4, 4}, "Hm", {key("HOME", "Home")}},
        {629, {84, 21, 4, 4}, "->", {key("RIGHT", "Cursor right")}},
        {630, {80, 25, 4, 4}, "Dn", {key("DOWN", "Cursor down")}},
        {631, {90, 9, 16, 4}, "|||", {silent(), silent(), silent(), silent()}},
        {632, {90, 13, 16, 4}, "7|8|9|F-", {character('7'), character('8'), character('9'), key("FIELD-", "Field -")}},
        {633, {90, 17, 16, 4}, "4|5|6|", {character('4'), character('5'), character('6'), silent()}},
        characters(634, {90, 21, 12, 4}, "1|2|3"),
        characters(635, {90, 25, 8, 4}, "0"),
        characters(636, {98, 25, 4, 4}, "."),
        {637, {102, 21, 4, 8}, "F+", {key("FIELD+", "Field +")}},
    });
}
// clang-format on

ui::Area areaOf(const HostKeyboard& keyboard, Cell cell)
{
    // The cell must belong to this keyboard, as the search result is used without a test. Control
    // 602 has 12 keys in 60 units, so each is 5 wide and its third key starts at 14 + 2 * 5 = 24.
    // Host rows have widths that divide evenly; a remainder would leave a strip at the end that
    // belongs to no key.
    const HostRow& row = *std::ranges::find(keyboard.rows, cell.control, &HostRow::control);
    const int width = row.area.width / int(row.keys.size());
    return {row.area.x + (cell.index - 1) * width, row.area.y, width, row.area.height};
}

} // namespace

const PcKeyboard& pcKeyboard(PcType type)
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const PcKeyboard enhanced = enhancedKeyboard(), standard = standardKeyboard();
    return type == PcType::Standard ? standard : enhanced;
}

const HostKeyboard& hostKeyboard(HostType type)
{
    static const HostKeyboard ibm3270 = keyboard3270(), ibm5250 = keyboard5250();
    return type == HostType::Ibm5250 ? ibm5250 : ibm3270;
}

// One of dx and dy must be 0, as the search runs along a single axis. Silent keys are candidates
// too, so the selection can rest on them.
Cell neighbour(const HostKeyboard& keyboard, Cell cell, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return cell;
    // Turned so that the way leads along x.
    const auto turned = [&](Cell each) {
        const ui::Area area = areaOf(keyboard, each);
        return dx ? area : ui::Area{area.y, area.x, area.height, area.width};
    };
    const ui::Area from = turned(cell);
    Cell best = cell;
    std::pair least{INT32_MAX, 0};
    for (const Cell candidate : keyboard.cellsWhere([](const HostKey&) { return true; })) {
        const ui::Area to = turned(candidate);
        // The distance between the facing edges. It is negative for keys that lie behind, and for
        // the cell itself, where it is minus its own width; such keys drop out below.
        const int gap = dx + dy > 0 ? to.x - from.x - from.width : from.x - to.x - to.width;
        const int overlap = std::min(from.y + from.height, to.y + to.height) - std::max(from.y, to.y);
        // A key must share part of the span across the way. The smallest gap wins, then the
        // largest overlap, then the earlier cell. Going up from Q on the 3270, at x 20 to 24, the
        // keys 1 and 2 both have gap 0 and overlap 2, so 1 is chosen.
        if (gap >= 0 && overlap > 0 && std::pair(gap, -overlap) < least) {
            least = {gap, -overlap};
            best = candidate;
        }
    }
    return best;
}

} // namespace glancer::kbdmap
