#include "codec/byte_writer.h"
#include "platform/text.h"
#include "tests/fuzz/fuzz.h"
#include "tests/support/dde_server.h"

#include <sys/socket.h>
#include <sys/un.h>

namespace glancer::fuzz {

namespace {

// An input is a row of packets with this between them. They all go to both sides of a conversation.
constexpr char separator = '\xA5';
/// Stands for the other side's address, which is new in every run.
constexpr std::string_view partnerMark = "@";

void sendPacket(const Address& to, std::string_view packet)
{
    sockaddr_un address{.sun_family = AF_UNIX};
    copyText(address.sun_path, to);
    const FileDescriptor connection(::socket(AF_UNIX, SOCK_SEQPACKET, 0));
    if (::connect(connection.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("the mailbox cannot be reached");
    ::send(connection.get(), packet.data(), packet.size(), MSG_NOSIGNAL);
}

/// Where the reply address is the mark, it becomes the partner's.
std::string addressed(std::string_view packet, const Address& partner)
{
    constexpr size_t lengthOffset = 4, headerBytes = 24;
    std::string result(packet);
    if (packet.size() > headerBytes && packet.substr(headerBytes).starts_with(partnerMark)) {
        result.replace(headerBytes, partnerMark.size(), partner);
        result[lengthOffset] = char(partner.size());
    }
    return result;
}

void intrude(ByteView input)
{
    std::filesystem::current_path(runtimeDirectory().value()); // since a socket's path must be short
    dde::Server server("server", {"topic"});
    dde::Client client("client");
    server.onExecute = [](const std::string& command, intptr_t) { return command.empty(); };
    server.onRequest = [&](const std::string& item) { server.sendData(item, "data"); };
    client.onData = [](std::string_view, std::string_view) {};
    client.connect("server", "topic");

    const Address serverAddress = findMailbox("DDE server server").value();
    const Address clientAddress = findMailbox("client").value();
    for (const std::string_view packet : split(asText(input), separator)) {
        sendPacket(serverAddress, addressed(packet, clientAddress));
        sendPacket(clientAddress, addressed(packet, serverAddress));
        serveMail();
    }
}

} // namespace

Targets socketTargets()
{
    constexpr int firstDdeMessage = 0x3E0, lastDdeMessage = 0x3E8;
    ByteWriter packets;
    for (int id = lastDdeMessage; id >= firstDdeMessage; --id)
        packets.u32(id).u32(1).fill(16).text(partnerMark).text("topic").u8(separator);
    return {{"socket", intrude, {packets.data()}}};
}

} // namespace glancer::fuzz
