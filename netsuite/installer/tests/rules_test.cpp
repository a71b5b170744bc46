/*
 * Checks the setup's rules without windows: text and number parsing, selector expressions, network
 * addresses, ranges of card settings and the judging of a modem's answer. Symbols, strings and
 * lists are put into the shared session first, where the functions under test look them up.
 */
#include "netsuite/installer/core/addresses.h"
#include "netsuite/installer/core/card_list.h"
#include "netsuite/installer/core/modem_test.h"
#include "netsuite/installer/core/selector.h"
#include "netsuite/installer/core/texts.h"
#include "netsuite/installer/tests/fake_modem.h"
#include "netsuite/installer/tests/sample_setup.h"
#include "tests/support/support.h"

namespace glancer::installer {

using testing::ElementsAre;
using testing::ExitedWithCode;

TEST(SetupTexts, Numbers)
{
    // Numbers are decimal unless 0x leads, so 017 is 17 and not octal. Reading stops at the first
    // other character, and a number that does not fit gives 0.
    const std::pair<const char*, int64_t> cases[] = {{"0x1F", 31}, {"  017", 17}, {"1f", 1},
                                                     {"", 0},      {"0", 0},      {"99999999999", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(numberFrom(text), number) << text;
}

TEST(SetupTexts, ExpandSymbolsOfAnyLength)
{
    setSymbol("ver", "4");
    setSymbol("long", std::string(5000, 'x'));
    EXPECT_EQ(expandSymbols("Version @ver@x"), "Version 4");
    // A dot belongs to the name: ver. is unknown and yields nothing, while a lone @ stays.
    EXPECT_EQ(expandSymbols("(@ver) @ver\\bin @ver. @"), "(4) 4\\bin  @");
    EXPECT_EQ(expandSymbols("@long,@long").size(), 10001u);
}

TEST(SetupTexts, FieldsAndPaths)
{
    EXPECT_THAT(splitFields("a ,\t\"b,c\" x, 'd',, e "), ElementsAre("a", "b,c", "d", "", "e "));
    EXPECT_THAT(splitFields("a,b,c", 2), ElementsAre("a", "b"));
    EXPECT_THAT(splitFields(""), ElementsAre());
    EXPECT_EXIT(splitFields("a, \"b"), ExitedWithCode(1), "");

    EXPECT_EQ(joinPath("C:\\", "x"), "C:\\x");
    EXPECT_EQ(joinPath("C:", "x"), "C:\\x");
    EXPECT_EQ(joinPath("/opt", "x"), "/opt/x");
    EXPECT_EQ(joinPath("", "x"), "x");
}

TEST(SetupTexts, TheScriptsFormatsAreNotTrusted)
{
    session().strings = {{1098, "%c: %ld K"}, {1058, "%s %s %n"}};
    EXPECT_EQ(scriptText(Text::DriveTooSmall, 'D', int64_t(12)), "D: 12 K");
    // The format asks for more than the one argument given, so it comes back as it is instead of
    // being filled in.
    EXPECT_EQ(scriptText(Text::CannotOpenFile, "x"), "%s %s %n");
    EXPECT_EXIT(scriptText(Text::Version), ExitedWithCode(1), "StringTable member 1168 not found! Aborting");
}

TEST(Selectors, Evaluate)
{
    setSymbol("A", "yes");
    // And binds tighter than or: y|n&n is y|(n&n), which holds, where (y|n)&n below does not. A
    // missing closing parenthesis is forgiven, a surplus one is not.
    for (const char* text : {"yes", "y|n&n", "~n", "(y", "((y", "(y n", "@A&~@B", " ~ ( n | n ) & y"})
        EXPECT_TRUE(isTrue(text)) << text;
    for (const char* text :
         {"no", "Yes", "1", "", "(y|n)&n", "~~y", "y n", "y&", "y)", "y)|(y", "(", "~", "&y", "@A&@B"})
        EXPECT_FALSE(isTrue(text)) << text;
}

TEST(Addresses, FollowTheRules)
{
    using enum AddressError;
    EXPECT_EQ(defaultMask("10.1.2.3"), "255.0.0.0");
    EXPECT_EQ(defaultMask("191.0.0.1"), "255.255.0.0");
    EXPECT_EQ(defaultMask("223.0.0.1"), "255.255.255.0");
    EXPECT_EQ(checkAddress("224.0.0.1"), Class);
    for (const char* text : {"1.2.3", "1.2.3.4.", "256.1.1.1", "1..2.3", " 1.2.3.4", "1.2.3.+4"})
        EXPECT_EQ(checkAddress(text), Syntax) << text;

    // The ones need not be contiguous. Two host bits are the least allowed, so 252 passes and 254
    // fails, as does a first byte below 255.
    EXPECT_EQ(checkMask("255.255.0.255"), None);
    EXPECT_EQ(checkMask("255.255.255.252"), None);
    for (const char* text : {"255.255.255.255", "255.255.255.254", "254.0.0.0"})
        EXPECT_EQ(checkMask(text), Mask) << text;

    EXPECT_EQ(checkRouter("192.168.2.1", "192.168.1.5", "255.255.255.0"), Subnet);
    EXPECT_EQ(checkRouter("192.168.2.1", "192.168.1.5", "255.255.0.0"), None);
    EXPECT_EQ(checkRouter("192.168.2.1", "192.168.1.5", ""), None);
}

TEST(CardEntries, RangesEnd)
{
    // Eight items make an entry. The hex range runs from 736 to 800 by 32, giving 736, 768 and
    // 800; the step 0 of the second counts as 1, giving 3, 4 and 5.
    session().lists["card"] = {"io",  "", "", "hex", "0x2E0, 800, 0x20", "", "", "",
                               "irq", "", "", "int", "3, 5, 0",          "", "", ""};
    const auto entries = CardEntry::allOf("card");
    EXPECT_THAT(entries.at(0).choices(),
                ElementsAre(Choice{"0x2E0", "0x2E0"}, Choice{"0x300", "0x300"}, Choice{"0x320", "0x320"}));
    EXPECT_EQ(entries[0].indexOf("768"), 1);
    EXPECT_EQ(entries.at(1).choices().size(), 3u);
}

TEST(ModemTests, JudgeTheWholeAnswer)
{
    const std::pair<std::vector<const char*>, Text> cases[] = {
        {{"ATZ\r\r\nOK\r\n"}, Text::ModemAnswered},
        {{"\r\nO", "K"}, Text::ModemAnswered},
        {{"0"}, Text::ModemAnswered},
        {{"ERROR", " 10"}, Text::NoAnswer},
        {{}, Text::NoAnswer},
    };
    for (const auto& [pieces, result] : cases) {
        const test::FakeModem modem;
        ModemTest test(modem.port(), 9600);
        EXPECT_EQ(modem.hear(5), "ATZ\n\r");
        for (const char* piece : pieces) {
            EXPECT_FALSE(test.result());
            modem.say(piece);
            ASSERT_TRUE(test::FakeModem::becomesReadable(test.descriptor()));
            test.receive();
        }
        // Settles what is still open, as when no piece came at all.
        test.timeOut();
        EXPECT_EQ(test.result(), result) << test.progressLine();
    }
}

TEST(ModemTests, SayWhyAPortCannotBeUsed)
{
    const Path file = test::makeFile("letter", "Dear Sir");
    EXPECT_EQ(ModemTest("LPT1", 9600).result(), Text::BadPortName);
    EXPECT_EQ(ModemTest("COM9999", 9600).result(), Text::NoSuchPort);
    // The file is refused before anything is written to it, so its text stays whole.
    EXPECT_EQ(ModemTest(file, 9600).result(), Text::CannotReadPortState);
    EXPECT_EQ(test::textOf(file), "Dear Sir");
    const test::FakeModem modem;
    EXPECT_EQ(ModemTest(modem.port(), 1234).result(), Text::CannotSetPortState);
}

} // namespace glancer::installer
