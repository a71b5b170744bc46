#pragma once

#include "netsuite/installer/core/script.h"
#include "platform/files.h"

#include <chrono>
#include <linux/serial.h>
#include <termios.h>

namespace glancer::installer {

/// Resets the modem on a serial port and listens for its answer. It never waits: until there is a result, its owner
/// calls receive() when the descriptor is readable, and timeOut() when its patience has run out.
class ModemTest {
public:
    static constexpr std::chrono::milliseconds patience{2000};

    /// The port is "COM1" and so on, or the path of a device.
    ModemTest(std::string port, int64_t speed);
    ModemTest(const ModemTest&) = delete;
    ~ModemTest();

    int descriptor() const { return m_device.get(); }
    void receive();
    void timeOut() { m_result = m_result.value_or(Text::NoAnswer); }

    std::optional<Text> result() const { return m_result; }
    /// The port's name, and what it has said so far.
    std::string progressLine() const;
    std::string resultLine() const;

private:
    std::optional<Text> start(int64_t speed);
    std::optional<Text> lineError() const;

    std::string m_port;
    FileDescriptor m_device;
    std::optional<termios> m_stateBefore;
    serial_icounter_struct m_errorsBefore{};
    std::string m_answer;
    std::optional<Text> m_result;
};

} // namespace glancer::installer
