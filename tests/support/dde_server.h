#pragma once

// The server's side of a conversation. The suite only ever talks to servers, so this is for the tests, which play
// the translators and applications that it talks to.

#include "platform/dde.h"

#include <deque>

namespace glancer::dde {

/// Works while the process serves its mail.
class Server final : public Party {
public:
    Server(std::string_view application, std::vector<std::string> topics);

    /// The topic that the client chose.
    const std::string& topic() const { return m_topic; }
    /// Waits until the client has taken it.
    bool sendData(std::string_view item, std::string_view text);

    /// Its result is the answer. Commands come one after the other.
    std::function<bool(const std::string& command, intptr_t tag)> onExecute;
    std::function<void(const std::string& item)> onRequest;

private:
    intptr_t receive(const Message& message) override;
    void hear(const Message& message) override;
    bool accept(const Message& initiation);
    void executeInTurn(const Message& command);

    std::vector<std::string> m_topics;
    std::string m_topic;
    std::deque<Message> m_commands; ///< the first is being carried out
};

} // namespace glancer::dde
