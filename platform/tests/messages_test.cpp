#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "tests/support/support.h"

#include <csignal>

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

/// How many messages a mailbox opened in another process gets from this one's broadcasts, after one broadcast before
/// it was there. The directory's modification time is set to `modified` first, and again before each broadcast where
/// `keepsTime` is true.
int broadcastsReachingALaterMailbox(std::filesystem::file_time_type modified, bool keepsTime)
{
    const Path directory = runtimeDirectory().value();
    std::filesystem::last_write_time(directory, modified);
    broadcastMessage({.id = 1});
    return runTrapped(
               [] {
                   Recorder late;
                   const Mailbox mailbox("late", late);
                   for (int round = 0; round < 300 && late.received.empty(); ++round)
                       serveMail(std::chrono::milliseconds(10));
                   return int(late.received.size());
               },
               [&] {
                   if (keepsTime)
                       std::filesystem::last_write_time(directory, modified);
                   broadcastMessage({.id = 2});
                   return true;
               })
        .value_or(-1);
}

TEST(Messages, ABroadcastReachesAMailboxOpenedSinceTheLastOne)
{
    const auto now = std::filesystem::file_time_type::clock::now();
    // A directory long unchanged is read again once it changes.
    EXPECT_EQ(broadcastsReachingALaterMailbox(now - std::chrono::hours(1), false), 1);
    // One that had just changed when it was read may change again within the tick of its timestamps.
    EXPECT_EQ(broadcastsReachingALaterMailbox(now, true), 1);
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
