#pragma once

// DDE: a client holds a conversation with a server that it knows by an application name and a topic, which ignore case.
// Each side has one partner at a time, and listens to no other process.

#include "platform/messages.h"

#include <deque>
#include <functional>

namespace glancer::dde {

/// One side of a conversation.
class Party : public Receiver {
public:
    /// Its partner is told that the conversation is over.
    ~Party() override;

    bool isConnected() const { return m_state == State::Talking; }
    /// Sends a message of the two programs' own, and waits until it is handled.
    bool send(Message message);
    /// Ends the conversation, and waits a while for the partner to agree. What it sends meanwhile is dropped.
    void disconnect();

    /// Gets the partner's messages that are not DDE's.
    std::function<void(const Message&)> onMessage;
    /// The partner has ended the conversation, or agreed to its end.
    std::function<void()> onEnded;

protected:
    enum class State { Idle, Talking, Ending };

    explicit Party(std::string_view className);

    intptr_t receive(const Message& message) override;
    /// A message from the partner.
    virtual void hear(const Message& message) = 0;
    void begin(const Address& partner, pid_t process);
    void proposeEnd();
    bool post(Message message);
    /// False, and the conversation is over, when the partner's process is gone.
    bool checkPartner();

    Mailbox m_mailbox;
    Address m_partner;

private:
    State m_state = State::Idle;
    pid_t m_partnerProcess = 0;
};

class Client final : public Party {
public:
    explicit Client(std::string_view className = "DDE client");

    /// Asks the servers that are running now; given a process, only that one's.
    bool connect(std::string_view application, std::string_view topic, pid_t process = 0);

    /// Whether the server has carried the command out. The user interface runs meanwhile, and `whileWaiting` is called
    /// every few milliseconds; false from it gives up.
    bool execute(std::string_view command, const std::function<bool()>& whileWaiting = {});

    // The same in steps. `tag` reaches the server beside the command.
    bool postCommand(std::string_view command, intptr_t tag = 0);
    bool awaitAnswer(const std::function<bool()>& whileWaiting = {});
    /// Ends the conversation as soon as the next answer has come.
    void endAfterAnswer() { m_endsAfterAnswer = true; }

    /// Asks for an item, which then comes as data.
    bool request(std::string_view item);

    std::function<void(std::string_view item, std::string_view text)> onData;

private:
    void hear(const Message& message) override;

    std::optional<bool> m_answer;
    bool m_endsAfterAnswer = false;
};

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
