/*
 * Starts real programs and runs functions in a trapped child, checking the arguments, directory,
 * exit status and signal that come back.
 */
#include "platform/process.h"
#include "tests/support/support.h"

#include <csignal>

namespace glancer::test {
namespace {

TEST(Process, GetsItsArgumentsAndDirectoryUntouched)
{
    std::filesystem::create_directory("other place");
    // Were a shell involved, it would split or expand this name; the file it creates must bear it
    // letter for letter.
    auto touch = Process::start({"TOUCH.EXE", "a b; $(c) \"d\""}, "other place");
    ASSERT_TRUE(touch);
    EXPECT_TRUE(touch->wait().succeeded());
    EXPECT_THAT(filesIn("other place"), testing::ElementsAre("a b; $(c) \"d\""));
    EXPECT_FALSE(Process::start({"no such program"}));
}

TEST(Process, IsWatchedUntilItEnds)
{
    auto sleeper = Process::start({"sleep", "100"});
    EXPECT_FALSE(sleeper->exitStatus());
    sleeper->kill();
    EXPECT_EQ(sleeper->exitStatus()->signal, SIGKILL);
}

TEST(FaultTrap, ReportsACrashAndTheCallerLives)
{
    EXPECT_EQ(runTrapped([] { return -1234; }), -1234);
    EXPECT_EQ(runTrapped([] { return std::raise(SIGSEGV); }), std::nullopt);
    EXPECT_EQ(runTrapped([]() -> int { throw std::bad_alloc(); }), std::nullopt);
    // `pause()` would not return by itself; the second function's `false` ends the waiting,
    // without a result.
    EXPECT_EQ(runTrapped([] { return ::pause(); }, [] { return false; }), std::nullopt);
}

} // namespace
} // namespace glancer::test
