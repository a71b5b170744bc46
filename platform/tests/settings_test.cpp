/*
 * Checks the two stores of settings: the text of a profile, edited in place, and the registry,
 * where changes lie over defaults. The registry tests then run a child process beside the parent,
 * first to let both write at once, then to kill a writer in the middle of its work.
 */
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "tests/support/registry_keys.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using testing::ElementsAre;

TEST(Profile, ChangesOnlyWhatItIsAskedTo)
{
    Profile profile("; top\r\n[One]\r\n a = \"quoted \" \r\nstray line\r\n;b=1\r\nb=12 mm\r\n\r\n[Two]\r\nc=3\r\n");
    EXPECT_EQ(profile.value("ONE", "A"), "quoted ");
    EXPECT_EQ(profile.number("one", "b"), 12);
    EXPECT_EQ(profile.value("one", "c"), std::nullopt);

    // A line break in a value could open a section of its own, so it is stored as a space.
    profile.setValue("one", "b", "x\n[Evil]");
    profile.setValue("one", "new", "y");
    // Removing the last entry of a section leaves its heading standing.
    profile.remove("two", "c");
    profile.setValue("Three", "d", "4");
    EXPECT_EQ(profile.text(),
              "; top\r\n[One]\r\n a = \"quoted \" \r\nstray line\r\n;b=1\r\nb=x [Evil]\r\nnew=y\r\n\r\n[Two]\r\n"
              "[Three]\r\nd=4\r\n");
}

TEST(Registry, LaysTheUsersChangesOverTheDefaults)
{
    const std::string home = registry::suiteKey("general", "home");
    EXPECT_EQ(registry::value(home), installationDirectory());
    // A key that exists without a value gives an empty string, while a mere prefix of its name
    // gives nothing.
    EXPECT_EQ(registry::value("Software\\VRN"), "");
    EXPECT_EQ(registry::value("Software\\VR"), std::nullopt);

    const std::string awkward = " \"a=b\";\n[100%41] ";
    ASSERT_TRUE(registry::setValue(home, awkward));
    ASSERT_TRUE(registry::setValue(registry::suiteKey("GENERAL", "x=y\\deep"), "1"));
    EXPECT_EQ(registry::value(home), awkward);
    EXPECT_THAT(registry::subkeys(registry::suiteKey("General")), ElementsAre("HOME", "SERVER", "x=y"));

    // Removal hides the defaults too: setting `home` again brings back that key alone, spelled as
    // it is now given.
    ASSERT_TRUE(registry::remove(registry::suiteKey("General")));
    EXPECT_EQ(registry::value(home), std::nullopt);
    ASSERT_TRUE(registry::setValue(home, "back"));
    EXPECT_THAT(registry::subkeys(registry::suiteKey("General")), ElementsAre("home"));
}

TEST(Registry, TwoWritersAtOnceLoseNothing)
{
    constexpr int keysEach = 100;
    const auto write = [](const std::string& writer, int index) {
        return registry::setValue("Race\\" + writer + std::to_string(index), "x");
    };
    const auto writeAll = [&](const std::string& writer) {
        for (int index = 0; index < keysEach; ++index)
            write(writer, index);
        return 0;
    };
    bool written = false;
    runTrapped(
        [&] {
            // The child waits for the parent's first key, so that the two loops overlap.
            eventually([] { return registry::value("Race").has_value(); });
            // The parent's function may be called many times; `written` makes it write on the
            // first call and merely return true afterwards.
            return writeAll("child");
        },
        [&] { return std::exchange(written, true) || writeAll("parent") == 0; });
    EXPECT_EQ(registry::subkeys("Race").size(), 2u * keysEach);
}

TEST(Registry, AWriterThatIsKilledLeavesItWhole)
{
    const std::string large(200'000, 'x');
    ASSERT_TRUE(registry::setValue("Large", large));
    for (int round = 0; round < 5; ++round) {
        // Killed as soon as its first change of this round is seen: it is in the middle of the next one.
        const std::string mark = std::to_string(round);
        runTrapped(
            [&] {
                while (registry::setValue("Busy", mark)) {}
                return 0;
            },
            [&] { return registry::value("Busy") != mark; });
        // Compared outside the macro, so that a failure does not print 200,000 characters.
        ASSERT_TRUE(registry::value("Large") == large);
    }
    EXPECT_TRUE(registry::setValue("After", "x")) << "the lock died with its holder";
}

} // namespace
} // namespace glancer::test
