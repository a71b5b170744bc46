/*
 * Carries messages between mailboxes, by a direct call within the process and by one
 * SOCK_SEQPACKET connection per message between processes. A mailbox's address is also the name of
 * its socket in the runtime directory, so senders find it by listing that directory and matching a
 * prefix. deliver() connects and sends one packet; on the other side serveMail() wakes on the
 * shared epoll set, and serveOne() accepts, collects, calls the receiver and answers on the same
 * connection. The list of mailboxes has no lock, so its users must stay on one thread.
 */
#include "platform/messages.h"

#include "platform/text.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fmt/core.h>
#include <mutex>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace glancer {

namespace {

using namespace std::chrono_literals;

struct PostOffice {
    std::vector<Mailbox*> mailboxes;
    FileDescriptor listeners{::epoll_create1(EPOLL_CLOEXEC)};
    void (*pump)() = nullptr;
};

PostOffice& office()
{
    static auto& instance = *new PostOffice; // outlives mailboxes that are static themselves
    return instance;
}

Mailbox* ownMailbox(const Address& address)
{
    const auto found = std::ranges::find(office().mailboxes, address, &Mailbox::address);
    return found == office().mailboxes.end() ? nullptr : *found;
}

std::vector<Address> ownAddresses()
{
    std::vector<Address> addresses;
    for (const Mailbox* mailbox : office().mailboxes)
        addresses.push_back(mailbox->address());
    return addresses;
}

/// FNV-1a, without regard to case.
uint32_t hashOf(std::string_view name)
{
    uint32_t hash = 2166136261;
    for (const char c : name)
        hash = (hash ^ uint8_t(toLower(c))) * 16777619;
    return hash;
}

/// The names in the runtime directory. A broadcast looks them up again and again, so they are read afresh only where
/// the directory may have changed since. A listing is kept while the directory's modification time stays as it was,
/// and only where that time lay further before the reading than any file system's timestamps are coarse: a change
/// that comes later always moves the time on.
std::vector<std::string> runtimeNames()
{
    struct Listing {
        Path directory;
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        std::vector<std::string> names;

        bool isOf(const Path& other, const struct stat& status) const
        {
            return directory == other && device == status.st_dev && inode == status.st_ino
                   && modified.tv_sec == status.st_mtim.tv_sec && modified.tv_nsec == status.st_mtim.tv_nsec;
        }
    };
    constexpr time_t coarsestTimestampSeconds = 2;
    static std::mutex guard;
    static auto& kept = *new Listing;

    struct stat status;
    // The status is taken before the names are read, so a change during the reading leaves the
    // kept time behind the directory's, and the next call reads again.
    const auto directory = runtimeDirectory(&status);
    if (!directory)
        return {};
    const std::lock_guard lock(guard);
    if (kept.isOf(*directory, status))
        return kept.names;

    timespec readAt{};
    ::clock_gettime(CLOCK_REALTIME, &readAt);
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(*directory, error))
        names.push_back(file.path().filename());
    // A directory changed at second 100 and read at 102 is not kept, since 100 + 2 < 102 is false;
    // read at 103, it is.
    const bool settled = status.st_mtim.tv_sec + coarsestTimestampSeconds < readAt.tv_sec;
    kept = settled && !error ? Listing{*directory, status.st_dev, status.st_ino, status.st_mtim, names} : Listing{};
    return names;
}

std::string addressPrefix(std::string_view className)
{
    // The hash makes a class name of any length or characters fit for a file name. Every address
    // starts with "box-", so the empty class matches all of them, while a "new-" draft matches
    // none.
    return className.empty() ? "box-" : fmt::format("box-{:08x}-", hashOf(className));
}

/// Binds or connects a new socket. The directory is reached through a descriptor, since sun_path is short.
FileDescriptor socketAt(std::string_view name, decltype(::connect)* attach)
{
    const auto directory = runtimeDirectory();
    if (!directory || name.find('/') != name.npos)
        return {};
    const FileDescriptor opened(::open(directory->c_str(), O_PATH | O_CLOEXEC));
    sockaddr_un address{.sun_family = AF_UNIX};
    copyText(address.sun_path, fmt::format("/proc/self/fd/{}/{}", opened.get(), name));

    // Nonblocking, so that accepting from an empty queue fails at once, which ends the inner loop
    // of serveMail(), and connecting to a full queue fails instead of waiting.
    FileDescriptor socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (attach(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return socket;
    if (errno == ECONNREFUSED) // left behind by a process that was killed
        ::unlinkat(opened.get(), std::string(name).c_str(), 0);
    return {};
}

std::optional<pid_t> peerOf(const FileDescriptor& connection)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(connection.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return std::nullopt;
    // The kernel gives pid 0 for a peer outside this PID namespace. It becomes -1, because a
    // sender of 0 means this process, and Message::record() would then hand out a foreign pointer.
    return peer.pid ? peer.pid : -1;
}

// A connection carries one message as one packet, and its answer back.
struct PacketHeader {
    // Sent as raw bytes, so both processes must agree on this layout.
    uint32_t id;
    uint32_t replyToLength; // the reply address follows, then the text
    uintptr_t wParam;
    intptr_t lParam;
};

FileDescriptor deliver(const Address& to, const Message& message)
{
    const PacketHeader header{message.id, uint32_t(message.replyTo.size()), message.wParam, message.lParam};
    const auto packet =
        std::string(reinterpret_cast<const char*>(&header), sizeof header) + message.replyTo + message.text;
    FileDescriptor connection = socketAt(to, ::connect);
    if (!connection || ::send(connection.get(), packet.data(), packet.size(), MSG_NOSIGNAL) < 0)
        return {};
    return connection;
}

std::optional<Message> collect(const FileDescriptor& connection)
{
    constexpr int patienceMs = 1000; // between the sender's connecting and its sending
    pollfd ready{connection.get(), POLLIN};
    if (TEMP_FAILURE_RETRY(::poll(&ready, 1, patienceMs)) <= 0)
        return std::nullopt;

    PacketHeader header;
    // MSG_TRUNC returns the packet's whole length and MSG_PEEK leaves it queued, so the buffer
    // below can be made to fit. A peer that connected only to probe, as ownerOf() does, yields 0
    // and is dropped.
    const ssize_t size = ::recv(connection.get(), &header, sizeof header, MSG_PEEK | MSG_TRUNC);
    // The length test comes first because the unsigned subtraction would wrap for a short packet.
    // With a 24-byte header, a 32-byte packet may name a reply address of up to 8 bytes; 5 leaves
    // 3 for the text, and 9 is refused.
    if (size < ssize_t(sizeof header) || header.replyToLength > size - sizeof header)
        return std::nullopt;
    std::string packet(size, '\0');
    const auto sender = peerOf(connection);
    if (::recv(connection.get(), packet.data(), packet.size(), 0) != size || !sender)
        return std::nullopt;
    return Message{.id = header.id,
                   .wParam = header.wParam,
                   .lParam = header.lParam,
                   .text = packet.substr(sizeof header + header.replyToLength),
                   .replyTo = packet.substr(sizeof header, header.replyToLength),
                   .sender = *sender};
}

} // namespace

Mailbox::Mailbox(std::string_view className, Receiver& receiver)
    : m_receiver(receiver)
{
    static int serial = 0;
    m_address = fmt::format("{}{}-{}", addressPrefix(className), ::getpid(), ++serial);
    office().mailboxes.push_back(this);

    // The socket gets its name only once it listens; before that, others would take it for a dead one.
    const std::string draft = "new-" + m_address;
    const auto directory = runtimeDirectory();
    m_listener = socketAt(draft, ::bind);
    // Without a socket the mailbox stays registered and still gets messages from its own process.
    if (!directory || !m_listener)
        return;
    m_socketFile = *directory / m_address;
    ::listen(m_listener.get(), SOMAXCONN);
    ::rename((*directory / draft).c_str(), m_socketFile.c_str());
    // Level-triggered, so mailDescriptor() stays readable until the waiting connections have been
    // accepted.
    epoll_event interest{.events = EPOLLIN};
    ::epoll_ctl(mailDescriptor(), EPOLL_CTL_ADD, m_listener.get(), &interest);
}

Mailbox::~Mailbox()
{
    // Nothing is erased in a forked child that called forgetParentsMessaging(), so destroying an
    // inherited mailbox there leaves the parent's socket file alone.
    if (std::erase(office().mailboxes, this) && m_listener) {
        ::epoll_ctl(mailDescriptor(), EPOLL_CTL_DEL, m_listener.get(), nullptr);
        ::unlink(m_socketFile.c_str());
    }
}

std::unique_ptr<Mailbox> Mailbox::openSole(std::string_view className, Receiver& receiver)
{
    std::optional<FileLock> lock;
    // The lock spans both the search and the opening; otherwise two processes could each find no
    // mailbox and both open one.
    if (const auto directory = runtimeDirectory())
        lock.emplace(*directory / "sole.lock");
    return findMailbox(className) ? nullptr : std::make_unique<Mailbox>(className, receiver);
}

bool Mailbox::serveOne()
{
    const FileDescriptor connection(::accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!connection)
        return false;
    if (const auto message = collect(connection)) {
        const intptr_t answer = m_receiver.receive(*message); // may destroy this mailbox
        ::send(connection.get(), &answer, sizeof answer, MSG_NOSIGNAL);
    }
    // True even when the packet was unusable and got no answer, so that the caller goes on to the
    // next connection.
    return true;
}

uint32_t registerMessage(std::string_view name)
{
    // The top bit is forced on: 0x12345678 becomes 0x92345678. Names whose hashes differ only in
    // that bit share a number.
    return hashOf(name) | 0x8000'0000;
}

std::vector<Address> findMailboxes(std::string_view className)
{
    const std::string prefix = addressPrefix(className);
    std::vector<Address> addresses = ownAddresses();
    std::erase_if(addresses, [&](const Address& address) { return !address.starts_with(prefix); });

    for (const Address& address : runtimeNames()) {
        // A successful connect proves that somebody listens. Own mailboxes are ruled out before
        // it, since they are in the list already and would get an empty connection to serve.
        if (address.starts_with(prefix) && !ownMailbox(address) && socketAt(address, ::connect))
            addresses.push_back(address);
    }
    return addresses;
}

std::optional<Address> findMailbox(std::string_view className)
{
    const auto addresses = findMailboxes(className);
    return addresses.empty() ? std::nullopt : std::optional(addresses.front());
}

std::optional<pid_t> ownerOf(const Address& address)
{
    // After a failed connect the descriptor is -1, getsockopt() fails on it, and the result is
    // empty.
    return ownMailbox(address) ? ::getpid() : peerOf(socketAt(address, ::connect));
}

std::optional<intptr_t> sendMessage(const Address& to, const Message& message, std::chrono::milliseconds patience)
{
    if (const Mailbox* own = ownMailbox(to))
        return own->receiver().receive(message);

    const FileDescriptor connection = deliver(to, message);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (connection && patience > 0ms) {
        // Own mail is watched too, because the receiver may send us a message before it answers;
        // each side would otherwise wait for the other.
        pollfd ready[] = {{connection.get(), POLLIN}, {mailDescriptor(), POLLIN}};
        ::poll(ready, std::size(ready), int(std::min<std::chrono::milliseconds>(patience, 1min).count()));
        // A hang-up counts as well: recv() then returns 0 and the caller gets nothing, without
        // sitting out the deadline.
        if (ready[0].revents) {
            intptr_t answer = 0;
            if (::recv(connection.get(), &answer, sizeof answer, 0) != sizeof answer)
                break;
            return answer;
        }
        serveMail();
        // Rounded up, so that 0.4 ms left becomes 1 ms and not 0, which would end the loop early.
        patience = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    }
    return std::nullopt;
}

bool postMessage(const Address& to, const Message& message)
{
    // The connection closes on return, but the packet stays queued for the receiver, whose answer
    // is then lost.
    return bool(deliver(to, message));
}

void broadcastMessage(const Message& message)
{
    for (const Address& address : findMailboxes()) {
        // Looked up again at each step, since an earlier receiver may have closed this mailbox.
        if (const Mailbox* own = ownMailbox(address))
            own->receiver().receive(message);
        else
            postMessage(address, message);
    }
}

int mailDescriptor()
{
    return office().listeners.get();
}

void serveMail(std::chrono::milliseconds patience)
{
    pollfd ready{mailDescriptor(), POLLIN};
    if (::poll(&ready, 1, int(patience.count())) <= 0)
        return;
    // A receiver may open and close mailboxes, so each is looked up afresh.
    for (const Address& address : ownAddresses()) {
        while (Mailbox* mailbox = ownMailbox(address)) {
            if (!mailbox->serveOne())
                break;
        }
    }
}

void pumpMessages()
{
    if (office().pump)
        office().pump();
}

void setMessagePump(void (*pump)())
{
    office().pump = pump;
}

void idle()
{
    pumpMessages();
    serveMail(10ms);
}

void forgetParentsMessaging()
{
    // The assignment closes only the child's copy of the epoll descriptor. The set behind it is
    // shared across the fork, so the child needs a new one to keep its changes out of the
    // parent's.
    office() = PostOffice();
}

} // namespace glancer
