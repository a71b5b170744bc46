#pragma once

// Messages between windows. Within a process a message is a call; between processes it goes over a socket in the
// runtime directory. All of it belongs to the main thread.

#include "platform/files.h"

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>

namespace glancer {

/// The name of a mailbox. It means the same in every process.
using Address = std::string;

struct Message {
    uint32_t id = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    std::string text; ///< travels by value, where a pointer cannot
    Address replyTo;
    pid_t sender = 0; ///< as the kernel vouches for it; 0 within a process

    /// What lParam points to. Null when the message came from another process.
    template <typename Record>
    Record* record() const
    {
        return sender ? nullptr : reinterpret_cast<Record*>(lParam);
    }
};

class Receiver {
public:
    virtual ~Receiver() = default;
    virtual intptr_t receive(const Message& message) = 0;
};

/// Makes a receiver a top-level window: it can be found by its class name, and gets broadcasts.
class Mailbox {
public:
    Mailbox(std::string_view className, Receiver& receiver);
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;
    ~Mailbox();

    /// Null when the class has a mailbox already. Of any number of processes that try at once, one succeeds.
    static std::unique_ptr<Mailbox> openSole(std::string_view className, Receiver& receiver);

    const Address& address() const { return m_address; }
    Receiver& receiver() const { return m_receiver; }
    /// Delivers one message from another process, if one is waiting.
    bool serveOne();

private:
    Receiver& m_receiver;
    Address m_address;
    Path m_socketFile;
    FileDescriptor m_listener;
};

/// The same number for the same name in every process, and above all fixed message numbers.
uint32_t registerMessage(std::string_view name);

/// The mailboxes of a class, or of all classes; this process's own come first.
std::vector<Address> findMailboxes(std::string_view className = {});
std::optional<Address> findMailbox(std::string_view className);
/// The process that has the mailbox, as the kernel vouches for it. Nothing when the mailbox is gone.
std::optional<pid_t> ownerOf(const Address& address);

/// The receiver's answer; nothing when it is gone or takes too long. Our own mail is served meanwhile.
std::optional<intptr_t> sendMessage(const Address& to, const Message& message,
                                    std::chrono::milliseconds patience = std::chrono::seconds(30));
/// Queues the message, also for a mailbox of this process. False when the receiver is gone.
bool postMessage(const Address& to, const Message& message);
/// Calls this process's mailboxes, and posts to all others.
void broadcastMessage(const Message& message);

/// Readable while mail is waiting for any mailbox of this process: for an event loop to watch.
int mailDescriptor();
/// Delivers the mail that is waiting, after waiting this long for some.
void serveMail(std::chrono::milliseconds patience = {});

/// Lets the user interface breathe during long work. Without a user interface it does nothing.
void pumpMessages();
void setMessagePump(void (*pump)());
/// One turn of a waiting loop: pumps, then waits a few milliseconds for mail.
void idle();

/// For a forked child: the mailboxes and the pump are its parent's.
void forgetParentsMessaging();

} // namespace glancer
