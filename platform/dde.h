#pragma once

// DDE: a client holds a conversation with a server that it knows by an application name and a topic, which ignore case.
// Each side has one partner at a time, and listens to no other process.

#include "platform/messages.h"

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

    enum MessageId : uint32_t {
        WM_DDE_INITIATE = 0x3E0,  // text: the topic; the result accepts it
        WM_DDE_TERMINATE = 0x3E1, // is answered with another
        WM_DDE_ACK = 0x3E4,       // lParam: the status of a command
        WM_DDE_DATA = 0x3E5,      // text: the item, then its data; wParam: the item's length
        WM_DDE_REQUEST = 0x3E6,   // text: the item
        WM_DDE_EXECUTE = 0x3E8,   // text: the command
    };
    static constexpr intptr_t positiveStatus = 0x8000;

    /// The class of the mailbox that a server of the application listens at.
    static std::string serverClass(std::string_view application);
    /// Who sent it; a message posted within the process carries no sender.
    static pid_t senderOf(const Message& message);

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

} // namespace glancer::dde
