/*
 * Checks the parts of the key mapper that need no window: key names, key files, the host keyboards
 * and the command line. The key file tests pass text() back into a KeyFile or compare it with a
 * written-out text, so a change to the format shows at once. Expected lines are exact to the space
 * and line end.
 */
#include "netsuite/kbdmap/invocation.h"
#include "netsuite/kbdmap/key_file.h"
#include "platform/text.h"
#include "tests/support/support.h"

#include <set>

namespace glancer::kbdmap {
namespace {

using testing::ElementsAre;

TEST(KeyNames, AreRead)
{
    // A name that cannot be read gives 0, as does an empty one. A last dash may be left without a
    // key: "C-" is the letter C (0x02E), whereas "C--" is Ctrl and the minus key, 0x2400 + 0x00C =
    // 0x240C.
    const std::pair<std::string_view, KeyCode> cases[] = {
        {"lc-a", 0x041E}, {"LCtrl-A", 0}, {"ESC", 0x001}, {"ESCA", 0},      {"B", 0x030},      {"C--", 0x240C},
        {"-", 0x00C},     {"C-", 0x02E},  {"LC", 0x0400}, {"C-X-", 0x242D}, {"CS-F1", 0xB43B}, {"", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(keyCodeOf(name), code) << name;
    EXPECT_EQ(keyName(0x341C), "C-LS-ENTER");
    EXPECT_EQ(keyName(0x00E), "BACKSPACE");
    EXPECT_EQ(keyName(leftCtrl), "LC");
}

TEST(KeyFile, GivesBackEveryKeystrokeOfBothKeyboards)
{
    for (const auto& [type, count] : {std::pair{PcType::Enhanced, 101u}, {PcType::Standard, 83u}}) {
        // A set, so the count is of different key codes; a code entered twice in place of another
        // would make it fall short.
        std::set<KeyCode> keys;
        for (const auto& row : pcKeyboard(type).rows)
            keys.insert(row.keys.begin(), row.keys.end());
        EXPECT_EQ(keys.size(), count);
        for (const KeyCode key : keys) {
            const KeyCode code = key & keyBits ? key | leftCtrl | rightAlt | leftShift : key;
            KeyFile file(HostType::Other);
            file.assign(code, std::string(500, 'x'));
            const KeyFile again(HostType::Other, file.text(), {});
            ASSERT_TRUE(again.find(code)) << keyName(code);
            EXPECT_EQ(again.find(code)->text.size(), 500u);
        }
    }
}

TEST(KeyFile, IsReadAndWrittenWithItsHabits)
{
    const std::string text = "* first\r\n\n*" + std::string(79, '=')
                             + "\nrbutton\tKEY A\n$ENTER x\n$OTHER y\n* late\nC-F1 old\nALT LC-F1 new ;*note\n5250\n"
                               "F2 gone\nF2\nnonsense here\nF3 never read\n";
    std::vector<int> badLines;
    const KeyFile file(HostType::Other, text, [&](int number, std::string_view) {
        badLines.push_back(number);
        return badLines.size() == 1;
    });
    EXPECT_THAT(badLines, ElementsAre(10, 13));
    // LC-F1 has displaced C-F1, the bare F2 has taken back its assignment, and $ENTER comes before
    // RBUTTON though it was read after it.
    EXPECT_EQ(file.text(), "* first\r\n*" + std::string(79, '=')
                               + "\r\n*\r\nALT     LC-F1            new ;*note\r\n$ENTER x\r\nRBUTTON KEY A\r\n");
}

TEST(KeyFile, IsSavedUnchangedAsItWasRead)
{
    const std::string full = std::string(79, '=');
    const std::pair<HostType, std::string> files[] = {
        {HostType::Ibm3270, KeyFile(HostType::Ibm3270).text()},
        {HostType::Other, KeyFile(HostType::Ibm3270).text()},
        {HostType::Ibm5250, KeyFile(HostType::Ibm5250).text()},
        {HostType::Other,
         "* keys\r\n*\r\n3270    F1               KEY PF1 ;*F1 Key\r\n        C-A              KEY X  \r\n"
         "$ENTER KEY ENTER\r\nLBUTTON KEY A\r\n"},
        {HostType::Other, "*" + full + "\r\n*\r\n*" + full + "\r\n*more\r\n5250    F2               KEY HELP\r\n"},
        {HostType::Ibm3270, KeyFile(HostType::Ibm3270).text() + "        C-A              KEY X\r\n"},
        {HostType::Other, "        C-A              KEY X\r\n"},
    };
    for (const auto& [host, text] : files)
        EXPECT_EQ(KeyFile(host, text, {}).text(), text);

    // A new assignment for F1 replaces the old line and goes to the end, without the 3270 column,
    // while F2 keeps its own.
    KeyFile changed(HostType::Other, KeyFile(HostType::Ibm3270).text(), {});
    changed.assign(keyCodeOf("F1"), "KEY HELP");
    EXPECT_THAT(changed.text(), testing::HasSubstr("\r\n3270    F2               KEY PF2 ;*F2 Key\r\n"));
    EXPECT_THAT(changed.text(), testing::EndsWith("\r\n        F1               KEY HELP\r\n"));
}

TEST(KeyFile, LinesLieOverTheHostsDefaults)
{
    const KeyFile file(HostType::Ibm5250, "3270 F1 KEY HELP", {});
    const auto written = file.text();
    EXPECT_THAT(written, testing::StartsWith("5250    ENTER            KEY ENTER ;*Enter Key\r\n"));
    EXPECT_THAT(written, testing::EndsWith("KEY F12 ;*F12 Key\r\n3270    F1               KEY HELP\r\n"));
    // The line for the other host is added after the 5250 defaults and leaves them in force.
    EXPECT_EQ(file.find(keyCodeOf("RC-HOME"))->comment(), "Clear Key");
}

TEST(HostKeyboards, HaveAKeyForEveryLabelAndArrowsReachThemAll)
{
    for (const HostType type : {HostType::Ibm3270, HostType::Ibm5250}) {
        const HostKeyboard& keyboard = hostKeyboard(type);
        for (const auto& row : keyboard.rows)
            EXPECT_EQ(split(row.labels, '|').size(), row.keys.size()) << row.control;
        // The vector is queue and visited list in one: the loop runs by index because it grows
        // meanwhile, and ends once the arrows lead to no new cell. It starts from the cell Picker
        // starts from.
        std::vector<Cell> reached{{keyboard.rows[0].control, 1}};
        for (size_t next = 0; next < reached.size(); ++next) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (const Cell cell = neighbour(keyboard, reached[next], dx, dy); !std::ranges::count(reached, cell))
                    reached.push_back(cell);
            }
        }
        EXPECT_EQ(reached.size(), keyboard.cellsWhere([](const HostKey&) { return true; }).size());
    }
}

TEST(Invocation, IsTheEmulators)
{
    const auto parse = [](std::vector<const char*> words) { return Invocation::parse(words); };
    EXPECT_FALSE(parse({}) || parse({"skery", "OFFLINE"}) || parse({"SKERY", "ONLINE"}));
    EXPECT_EQ(parse({"SKERY", "ONLINE", "GATEW"})->host, HostType::Ibm3270);
    EXPECT_EQ(parse({"SKERY", "ONLINE", "5250"})->host, HostType::Ibm5250);
    // A path ending in a slash names a folder, so no file is taken from it.
    EXPECT_EQ(parse({"SKERY", "ONLINE", "VT100", "keys/"})->file, "");
    EXPECT_EQ(parse({"SKERY", "OFFLINE", "my", "file.key"})->file, "my file.key");
}

} // namespace
} // namespace glancer::kbdmap
