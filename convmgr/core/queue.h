#pragma once

#include "platform/messages.h"

#include <functional>

namespace glancer::convmgr {

/// Lets the requests of all of the user's programs through one at a time, in the order of their coming.
///
/// A process holds its place by a mailbox, which a crash gives up as well. Its own requests share that place: one that
/// was made while another waits is further up the same stack, and has to go first.
class RequestQueue final : Receiver {
public:
    /// Waits for the turn while the user interface runs. False when the queue is full, or the application quits.
    bool enter(const std::function<bool()>& isQuitting);
    /// Ends a turn.
    void leave();
    /// Looks which of the processes ahead are done.
    void tick();

private:
    intptr_t receive(const Message&) override { return 0; }
    void takePlace();
    void releaseUnusedPlace();

    std::optional<Mailbox> m_place;
    std::vector<Address> m_ahead;
    size_t m_waiting = 0;
    bool m_busy = false;
};

} // namespace glancer::convmgr
