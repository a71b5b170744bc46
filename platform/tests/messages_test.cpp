#include "platform/messages.h"
#include "platform/process.h"
#include "tests/support/support.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace glancer::test {
namespace {

struct Recorder : Receiver {
    intptr_t receive(const Message& message) override
    {
        received.push_back(message);
        return message.lParam + 1;
    }

    std::vector<Message> received;
};

bool keepServing()
{
    serveMail();
    return true;
}

TEST(Messages, ReachAnotherProcessAndBringItsAnswerBack)
{
    Recorder recorder;
    const Mailbox mailbox("Glancer CLASS", recorder);
    const auto answer = runTrapped(
        [] {
            const Message message{registerMessage("Hello"), 7, 41, std::string(5000, 'x'), "me"};
            return int(sendMessage(findMailbox("glancer class").value(), message).value());
        },
        keepServing);

    EXPECT_EQ(answer, 42);
    ASSERT_EQ(recorder.received.size(), 1u);
    const Message& message = recorder.received[0];
    EXPECT_EQ(message.id, registerMessage("hello"));
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_EQ(message.text, std::string(5000, 'x'));
    EXPECT_EQ(message.replyTo, "me");
    EXPECT_EQ(message.record<int>(), nullptr) << "another process's number is no pointer";
}

TEST(Messages, ABroadcastReachesEveryMailbox)
{
    Recorder first, second;
    const Mailbox firstBox("first", first), secondBox("second", second);
    broadcastMessage({.id = 1});
    runTrapped([] {
        broadcastMessage({.id = 2});
        return 0;
    });
    serveMail();
    EXPECT_EQ(first.received.size(), 2u);
    EXPECT_EQ(second.received.size(), 2u);
}

TEST(Messages, ABroadcastReachesAMailboxOpenedBetweenTwo)
{
    // A conversion broadcasts all the time, and a window that opens meanwhile must hear the next one.
    constexpr auto settled = std::chrono::milliseconds(150);
    std::this_thread::sleep_for(settled);
    broadcastMessage({.id = 1});
    const auto heard = runTrapped(
        [] {
            Recorder late;
            const Mailbox mailbox("late", late);
            for (int round = 0; round < 200 && late.received.empty(); ++round)
                serveMail(std::chrono::milliseconds(10));
            return late.received.empty() ? 0 : int(late.received[0].id);
        },
        [] {
            broadcastMessage({.id = 2});
            return true;
        });
    EXPECT_EQ(heard, 2);
}

TEST(Messages, AClassHasOneSoleMailboxAndAKilledOwnerLetsGo)
{
    Recorder recorder;
    runTrapped([&] {
        const auto doomed = Mailbox::openSole("sole", recorder);
        return std::raise(SIGKILL);
    });
    const auto mailbox = Mailbox::openSole("sole", recorder);
    ASSERT_TRUE(mailbox);
    EXPECT_EQ(runTrapped([&] { return Mailbox::openSole("sole", recorder) == nullptr; }), 1);
}

TEST(Messages, ASenderDoesNotWaitForEver)
{
    Recorder recorder;
    const Mailbox deaf("deaf", recorder);
    EXPECT_EQ(runTrapped([&] { return sendMessage(deaf.address(), {}, std::chrono::milliseconds(20)).has_value(); }),
              0);
    EXPECT_FALSE(sendMessage("box-gone", {}));
}

} // namespace
} // namespace glancer::test
