/*
 * Translates between the text that names a keystroke, its packed KeyCode and the scan codes of the
 * window system. Two constant tables carry the names: keyName() goes through them from code to
 * text, and keyCodeOf() takes the way back through lookUp(). A code holds the key in its low nine
 * bits and the modifiers above them. The result 0 stands for no keystroke, so no entry of the
 * tables may have that code.
 */
#include "netsuite/kbdmap/key_names.h"

#include "platform/text.h"

#include <algorithm>
#include <fmt/ranges.h>
#include <vector>

namespace glancer::kbdmap {

namespace {

struct Name {
    std::string_view text;
    KeyCode code;
    // Length of the prefix that is also accepted, 0 for none. With 3, ENTER is read from ENT as
    // well, but not from ENTE.
    size_t abbreviation = 0;
};

// clang-format off
constexpr Name keys[] = {
    {"F1", 0x03B}, {"F2", 0x03C}, {"F3", 0x03D}, {"F4", 0x03E}, {"F5", 0x03F}, {"F6", 0x040},
    {"F7", 0x041}, {"F8", 0x042}, {"F9", 0x043}, {"F10", 0x044}, {"F11", 0x057}, {"F12", 0x058},
    {"ENTER", 0x01C, 3}, {"INSERT", 0x152, 3}, {"HOME", 0x147, 3}, {"PGUP", 0x149},
    {"DELETE", 0x153, 3}, {"END", 0x14F}, {"PGDN", 0x151},
    {"LEFT", 0x14B}, {"DOWN", 0x150}, {"RIGHT", 0x14D}, {"UP", 0x148},
    {"PRTSC", printScreenKey}, {"SCRL", 0x046}, {"PAUSE", 0x045},
    {"NUMLOCK", 0x145}, {"N/", 0x135}, {"N*", 0x037}, {"NM", 0x04A}, {"N+", 0x04E},
    {"N7", 0x047}, {"N8", 0x048}, {"N9", 0x049}, {"N4", 0x04B}, {"N5", 0x04C}, {"N6", 0x04D},
    {"N1", 0x04F}, {"N2", 0x050}, {"N3", 0x051}, {"N0", 0x052}, {"N.", 0x053}, {"NE", 0x11C},
    {"ESCAPE", 0x001, 3}, {"TAB", tabKey}, {"CAPS", 0x03A}, {"SP", 0x039}, {"BACKSPACE", 0x00E, 6}, {"BS", 0x00E},
    {"`", 0x029}, {"1", 0x002}, {"2", 0x003}, {"3", 0x004}, {"4", 0x005}, {"5", 0x006}, {"6", 0x007},
    {"7", 0x008}, {"8", 0x009}, {"9", 0x00A}, {"0", 0x00B}, {"-", 0x00C}, {"=", 0x00D},
    {"Q", 0x010}, {"W", 0x011}, {"E", 0x012}, {"R", 0x013}, {"T", 0x014}, {"Y", 0x015}, {"U", 0x016},
    {"I", 0x017}, {"O", 0x018}, {"P", 0x019}, {"[", 0x01A}, {"]", 0x01B}, {"\\", 0x02B},
    {"A", 0x01E}, {"S", 0x01F}, {"D", 0x020}, {"F", 0x021}, {"G", 0x022}, {"H", 0x023},
    {"J", 0x024}, {"K", 0x025}, {"L", 0x026}, {";", 0x027}, {"'", 0x028},
    {"Z", 0x02C}, {"X", 0x02D}, {"C", 0x02E}, {"V", 0x02F}, {"B", 0x030},
    {"N", 0x031}, {"M", 0x032}, {",", 0x033}, {".", 0x034}, {"/", 0x035},
};

/// In the order in which a name lists them.
constexpr Name modifiers[] = {
    {"C", anyCtrl}, {"A", anyAlt}, {"S", anyShift},
    {"LC", leftCtrl}, {"RC", rightCtrl}, {"LA", leftAlt}, {"RA", rightAlt}, {"LS", leftShift}, {"RS", rightShift},
};

/// The kernel's key numbers are the PC's scan codes, except for these.
constexpr std::pair<uint32_t, KeyCode> renumberedKeys[] = {
    {29, leftCtrl}, {42, leftShift}, {54, rightShift}, {56, leftAlt}, {97, rightCtrl}, {100, rightAlt},
    {69, 0x145}, {96, 0x11C}, {98, 0x135}, {99, printScreenKey}, {102, 0x147}, {103, 0x148}, {104, 0x149},
    {105, 0x14B}, {106, 0x14D}, {107, 0x14F}, {108, 0x150}, {109, 0x151}, {110, 0x152}, {111, 0x153}, {119, 0x045},
};
// clang-format on

KeyCode lookUp(std::span<const Name> table, std::string_view text)
{
    const auto found = std::ranges::find_if(table, [&](const Name& name) {
        return equalsIgnoringCase(name.text, text)
               || (name.abbreviation && equalsIgnoringCase(name.text.substr(0, name.abbreviation), text));
    });
    return found == table.end() ? 0 : found->code;
}

} // namespace

std::string keyName(KeyCode code)
{
    std::vector<std::string_view> parts;
    for (const Name& modifier : modifiers) {
        // C, A and S need both bits of their pair, stand first in the table and are cleared once
        // named. So 0x240F becomes C-TAB, not LC-RC-TAB, while 0x040F becomes LC-TAB.
        if ((code & modifier.code) == modifier.code) {
            parts.push_back(modifier.text);
            code &= ~modifier.code;
        }
    }
    if (const auto key = std::ranges::find(keys, code & keyBits, &Name::code); key != std::end(keys))
        parts.push_back(key->text);
    return fmt::format("{}", fmt::join(parts, "-"));
}

KeyCode keyCodeOf(std::string_view name)
{
    KeyCode code = 0;
    for (;;) {
        // A part's first character is its own, even when that is a dash.
        const std::string_view part = name.substr(0, name.find('-', 1));
        name.remove_prefix(std::min(part.size() + 1, name.size()));
        if (name.empty()) {
            // Keys are tried before modifiers, as C, A and S are letters too: S-S is Shift with
            // the letter S, while LS alone is the left Shift key.
            const KeyCode last = lookUp(keys, part) ? lookUp(keys, part) : lookUp(modifiers, part);
            return last ? code | last : 0;
        }
        // CS-F1 thus gives 0xB43B, the same code as C-S-F1, which is how keyName() writes it.
        const KeyCode bits = equalsIgnoringCase(part, "CS") ? anyCtrl | anyShift : lookUp(modifiers, part);
        if (!bits)
            return 0;
        code |= bits;
    }
}

KeyCode eitherSide(KeyCode code)
{
    for (const KeyCode pair : {anyCtrl, anyAlt, anyShift})
        code |= code & pair ? pair : 0;
    return code;
}

KeyCode keyOfNativeScanCode(uint32_t native)
{
    constexpr uint32_t nativeOffset = 8, lastMainKey = 0x58;
    // A number below the offset wraps round to a huge one, which matches no entry and fails the
    // range test, so the result is 0.
    const uint32_t number = native - nativeOffset;
    // The exceptions come first, because their numbers can lie within the main range: native 77 is
    // number 69, which must become 0x145 and not 0x045.
    for (const auto& [renumbered, code] : renumberedKeys) {
        if (number == renumbered)
            return code;
    }
    return number <= lastMainKey ? KeyCode(number) : 0;
}

FocusToggle::Match FocusToggle::test(KeyCode held) const
{
    // One shared modifier bit is enough, so either side's key will do. For Ctrl + Tab, 0x0400
    // alone gives Modifier and 0x040F gives Whole; further modifiers held do not matter.
    if (!(held & code & ~keyBits))
        return Match::None;
    return (held & keyBits) == (code & keyBits) ? Match::Whole : Match::Modifier;
}

} // namespace glancer::kbdmap
