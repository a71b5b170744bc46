/*
 * Answers a client's initiation when its topic is on the list, and then hands the client's
 * commands and requests to the callbacks. Commands pass through a queue and are acknowledged one
 * by one; a request gets no answer here unless onRequest sends one.
 */
#include "tests/support/dde_server.h"

#include "platform/text.h"

#include <algorithm>

namespace glancer::dde {

Server::Server(std::string_view application, std::vector<std::string> topics)
    : Party(serverClass(application))
    , m_topics(std::move(topics))
{
}

bool Server::sendData(std::string_view item, std::string_view text)
{
    // Item and text travel as one string, and wParam tells where the text begins: "A1" and "57" go
    // as "A157" with 2.
    return send({.id = WM_DDE_DATA, .wParam = item.size(), .text = std::string(item).append(text)});
}

intptr_t Server::receive(const Message& message)
{
    return message.id == WM_DDE_INITIATE ? accept(message) : Party::receive(message);
}

bool Server::accept(const Message& initiation)
{
    const auto topic = std::ranges::find_if(
        m_topics, [&](const std::string& each) { return equalsIgnoringCase(each, initiation.text); });
    // A client that lost its patience asks again, or has gone away.
    const bool isTaken = isConnected() && m_partner != initiation.replyTo && ownerOf(m_partner);
    if (topic == m_topics.end() || isTaken)
        return false;
    m_topic = *topic;
    begin(initiation.replyTo, senderOf(initiation));
    return true;
}

void Server::hear(const Message& message)
{
    if (message.id == WM_DDE_EXECUTE)
        executeInTurn(message);
    else if (message.id == WM_DDE_REQUEST && onRequest)
        onRequest(message.text);
}

void Server::executeInTurn(const Message& command)
{
    // onExecute may serve mail and so bring in another command before it returns. That one is only
    // queued, and the loop of the outer call carries it out, so acknowledgements keep the order of
    // arrival.
    m_commands.push_back(command);
    if (m_commands.size() > 1)
        return;
    for (; !m_commands.empty(); m_commands.pop_front()) {
        // The reference survives a push_back during onExecute, as a deque does not move its
        // elements then. The command is popped only after its answer, which keeps the size above 1
        // for newcomers.
        const Message& next = m_commands.front();
        const bool done = isConnected() && onExecute && onExecute(next.text, next.lParam);
        post({.id = WM_DDE_ACK, .lParam = done ? positiveStatus : 0});
    }
}

} // namespace glancer::dde
