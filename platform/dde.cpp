/*
 * Holds a conversation between two mailboxes as a small state machine. `begin()` makes a party
 * talk, posting a terminate makes it end, and the partner's own terminate, or the loss of its
 * process, makes it idle. A client sends its initiation and waits for the reply, but posts
 * commands and requests, whose answers come back through `receive()` to `hear()`. What `receive()`
 * lets through depends on the state, so the order in which the state changes matters throughout.
 */
#include "platform/dde.h"

#include "platform/process.h"
#include "platform/waiting.h"

#include <unistd.h>

namespace glancer::dde {

namespace {

using namespace std::chrono_literals;

/// For what a partner answers without doing any work.
constexpr auto patience = 3s;

} // namespace

std::string Party::serverClass(std::string_view application)
{
    return std::string("DDE server ").append(application);
}

pid_t Party::senderOf(const Message& message)
{
    return message.sender ? message.sender : ::getpid();
}

Party::Party(std::string_view className)
    : m_mailbox(className, *this)
{
}

Party::~Party()
{
    proposeEnd();
}

void Party::begin(const Address& partner, pid_t process)
{
    m_partner = partner;
    m_partnerProcess = process;
    m_state = State::Talking;
}

bool Party::post(Message message)
{
    message.replyTo = m_mailbox.address();
    return isConnected() && postMessage(m_partner, message);
}

bool Party::send(Message message)
{
    message.replyTo = m_mailbox.address();
    return isConnected() && sendMessage(m_partner, message).value_or(false);
}

void Party::proposeEnd()
{
    // Only a talking party posts a terminate, so two sides that answer each other's stop after one
    // each. If the post fails no answer can come, and the party is idle at once.
    if (isConnected())
        m_state = post({.id = WM_DDE_TERMINATE}) ? State::Ending : State::Idle;
}

void Party::disconnect()
{
    proposeEnd();
    waitUntil([this] { return m_state != State::Ending || !checkPartner(); }, patience);
    // Also when patience ran out: a terminate that comes later is then ignored.
    m_state = State::Idle;
}

bool Party::checkPartner()
{
    if (isRunning(m_partnerProcess))
        return true;
    // Must come before the state changes, since an idle party drops its mail. An answer posted
    // just before the partner's process ended still reaches `awaitAnswer()` this way.
    serveMail(); // its last words
    m_state = State::Idle;
    return false;
}

intptr_t Party::receive(const Message& message)
{
    if (m_state == State::Idle || message.replyTo != m_partner || senderOf(message) != m_partnerProcess)
        return false;
    if (message.id == WM_DDE_TERMINATE) {
        // Answers a partner that ended first; if this side did, the message is the agreement and
        // nothing more is sent.
        proposeEnd();
        m_state = State::Idle;
        // Called last, so that a conversation which the callback begins is not reset to idle.
        if (onEnded)
            onEnded();
        return true;
    }
    if (!isConnected())
        return false;
    if (message.id >= WM_DDE_INITIATE && message.id <= WM_DDE_EXECUTE)
        hear(message);
    else if (onMessage)
        onMessage(message);
    return true;
}

Client::Client(std::string_view className)
    : Party(className)
{
}

bool Client::connect(std::string_view application, std::string_view topic, pid_t process)
{
    disconnect();
    m_endsAfterAnswer = false;
    // Sent directly, because `post()` and `send()` refuse until `begin()` has run.
    const Message initiation{.id = WM_DDE_INITIATE, .text = std::string(topic), .replyTo = m_mailbox.address()};
    for (const Address& server : findMailboxes(serverClass(application))) {
        const auto owner = ownerOf(server);
        if (owner && (!process || *owner == process) && sendMessage(server, initiation, patience).value_or(false)) {
            begin(server, *owner);
            return true;
        }
    }
    return false;
}

bool Client::execute(std::string_view command, const std::function<bool()>& whileWaiting)
{
    return postCommand(command) && awaitAnswer(whileWaiting);
}

bool Client::postCommand(std::string_view command, intptr_t tag)
{
    // Or the answer to an earlier command would end the next wait at once. An answer does not say
    // which command it is for, so wait for one before posting another.
    m_answer.reset();
    return post({.id = WM_DDE_EXECUTE, .lParam = tag, .text = std::string(command)});
}

bool Client::awaitAnswer(const std::function<bool()>& whileWaiting)
{
    while (!m_answer && isConnected() && checkPartner()) {
        // Giving up withdraws nothing: the conversation goes on, and the server may still carry
        // the command out.
        if (whileWaiting && !whileWaiting())
            return false;
        idle();
    }
    return m_answer.value_or(false);
}

bool Client::request(std::string_view item)
{
    return post({.id = WM_DDE_REQUEST, .text = std::string(item)});
}

void Client::hear(const Message& message)
{
    const std::string_view text = message.text;
    // For data, a `wParam` of 4 splits "Pagetwelve" into "Page" and "twelve". The length is
    // checked first because `substr` throws when it starts past the end.
    if (message.id == WM_DDE_ACK) {
        m_answer = (message.lParam & positiveStatus) != 0;
        if (m_endsAfterAnswer)
            proposeEnd();
    } else if (message.id == WM_DDE_DATA && message.wParam <= text.size() && onData) {
        onData(text.substr(0, message.wParam), text.substr(message.wParam));
    }
}

} // namespace glancer::dde
