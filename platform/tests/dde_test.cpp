/*
 * Tests the DDE client against a real server, first within one process, then with the server in a
 * child that dies while a command is pending.
 */
#include "platform/process.h"
#include "tests/support/dde_server.h"
#include "tests/support/support.h"

#include <csignal>
#include <unistd.h>

namespace glancer::test {
namespace {

using testing::ElementsAre;

TEST(Dde, AClientHasItsCommandsAnsweredAndGetsData)
{
    dde::Server server("Excel", {"System"});
    std::vector<std::string> heard;
    server.onExecute = [&](const std::string& command, intptr_t) {
        // The data is sent before the verdict, so "echo=bad" is heard although that command is
        // refused.
        return server.sendData("echo", command) && command == "good";
    };
    server.onRequest = [&](const std::string& item) { server.sendData(item, "asked for"); };
    server.onEnded = [&] { heard.push_back("ended"); };

    dde::Client client;
    client.onData = [&](auto item, auto text) { heard.push_back(std::string(item).append("=").append(text)); };
    EXPECT_FALSE(client.connect("winword", "System"));
    EXPECT_FALSE(client.connect("Excel", "Sheet1"));
    EXPECT_FALSE(client.connect("Excel", "System", ::getppid())) << "only the named process may answer";
    ASSERT_TRUE(client.connect("EXCEL", "system"));
    // The temporary client fails only because another is connected; the last line of the test
    // shows that the server is free again after the disconnect.
    EXPECT_FALSE(dde::Client().connect("Excel", "System")) << "the server is taken";

    client.request("item");
    EXPECT_TRUE(client.execute("good"));
    EXPECT_FALSE(client.execute("bad"));
    client.disconnect();
    EXPECT_THAT(heard, ElementsAre("item=asked for", "echo=good", "echo=bad", "ended"));
    EXPECT_TRUE(dde::Client().connect("Excel", "System"));
}

TEST(Dde, AServerThatDiesEndsTheWait)
{
    dde::Client client;
    bool asked = false;
    runTrapped(
        [] {
            dde::Server server("doomed", {"System"});
            // The server dies inside the handler, so the client's command gets no reply.
            server.onExecute = [](const std::string&, intptr_t) { return std::raise(SIGKILL); };
            while (true)
                idle();
            return 0;
        },
        [&] {
            // The child may not have its server up yet, so each call tries again until one
            // connects. Returning false then ends runTrapped().
            asked = client.connect("doomed", "System");
            EXPECT_FALSE(client.execute("anything"));
            return !asked;
        });
    // Without this, the test could pass with no connection made, since execute() is expected to
    // fail anyway.
    EXPECT_TRUE(asked);
    EXPECT_FALSE(client.isConnected());
}

} // namespace
} // namespace glancer::test
