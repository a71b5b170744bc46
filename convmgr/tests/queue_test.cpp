#include "convmgr/tests/fixture.h"

namespace glancer::test {
namespace {

TEST(Queue, LetsOneThroughAtATimeAndAQuitLetsNoneThrough)
{
    RequestQueue first, second;
    ASSERT_TRUE(first.enter({}));
    EXPECT_FALSE(second.enter([] { return true; }));

    int turnsWaited = 0;
    EXPECT_TRUE(second.enter([&] {
        if (++turnsWaited == 30)
            first.leave();
        return false;
    }));
    EXPECT_GE(turnsWaited, 30);
}

TEST(Queue, RefusesTheFortiethWaitingRequest)
{
    RequestQueue queue;
    ASSERT_TRUE(queue.enter({}));
    int waiting = 0;
    std::function<bool()> requestAnother = [&] {
        ++waiting;
        EXPECT_FALSE(queue.enter(requestAnother));
        return true;
    };
    EXPECT_FALSE(queue.enter(requestAnother));
    EXPECT_EQ(waiting, 39);
}

} // namespace
} // namespace glancer::test
