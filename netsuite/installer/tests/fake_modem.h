/*
 * Plays the modem for the tests by holding one end of a pseudo-terminal; port names the other end,
 * which the code under test opens. The constructor unlocks it first.
 */
#pragma once

#include "platform/files.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace glancer::test {

/// The far end of a pseudo-terminal.
class FakeModem {
public:
    FakeModem() { ::unlockpt(m_line.get()); }

    std::string port() const { return ::ptsname(m_line.get()); }
    void say(std::string_view text) const { m_line.writeAll(text); }

    /// Waits for that many bytes.
    std::string hear(size_t count) const
    {
        std::string bytes;
        // Ends early when 20 seconds bring no byte, and then returns what has arrived.
        for (char c = 0; bytes.size() < count && becomesReadable(m_line.get()) && ::read(m_line.get(), &c, 1) == 1;)
            bytes += c;
        return bytes;
    }

    static bool becomesReadable(int descriptor)
    {
        pollfd wanted{descriptor, POLLIN};
        return ::poll(&wanted, 1, 20'000) == 1;
    }

private:
    FileDescriptor m_line{::posix_openpt(O_RDWR | O_NOCTTY)};
};

} // namespace glancer::test
