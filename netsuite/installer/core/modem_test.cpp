#include "netsuite/installer/core/modem_test.h"

#include "platform/text.h"

#include <fcntl.h>
#include <map>
#include <sys/ioctl.h>
#include <unistd.h>

namespace glancer::installer {

namespace {

constexpr std::string_view resetCommand = "ATZ\n\r";
constexpr size_t longestAnswer = 128;

std::optional<std::string> deviceOf(const std::string& port)
{
    if (port.starts_with('/'))
        return port;
    const int64_t number = startsWithIgnoringCase(port, "COM") ? leadingNumber(port.substr(3)).value_or(0) : 0;
    return number >= 1 ? std::optional("/dev/ttyS" + std::to_string(number - 1)) : std::nullopt;
}

Text openingError(int error)
{
    const std::map<int, Text> texts{{EBUSY, Text::PortInUse},   {ENOMEM, Text::NoMemoryForPort},
                                    {ENOENT, Text::NoSuchPort}, {ENODEV, Text::NoSuchPort},
                                    {ENXIO, Text::NoSuchPort},  {EIO, Text::NoSuchPort}};
    return texts.contains(error) ? texts.at(error) : Text::UnknownPortError;
}

/// Eight data bits, no parity, one stop bit and no flow control.
bool makePlain(termios& state, int64_t speed)
{
    // Modems of 14,400 and 28,800 bits a second take the next speed that a port has.
    const std::map<int64_t, speed_t> codes{{110, B110},       {300, B300},      {600, B600},     {1200, B1200},
                                           {2400, B2400},     {4800, B4800},    {9600, B9600},   {14400, B19200},
                                           {19200, B19200},   {28800, B38400},  {38400, B38400}, {57600, B57600},
                                           {115200, B115200}, {230400, B230400}};
    ::cfmakeraw(&state);
    state.c_iflag &= ~(IXOFF | IXANY | INPCK);
    state.c_cflag &= ~(CSTOPB | CRTSCTS);
    state.c_cflag |= CLOCAL | CREAD;
    return codes.contains(speed) && ::cfsetspeed(&state, codes.at(speed)) == 0;
}

/// "OK", or its numeric code.
bool isConsent(std::string_view answer)
{
    const bool inWords = answer.find('O') != answer.npos;
    return answer.find(inWords ? "OK" : "0") != answer.npos;
}

} // namespace

ModemTest::ModemTest(std::string port, int64_t speed)
    : m_port(std::move(port))
{
    m_result = start(speed);
}

ModemTest::~ModemTest()
{
    if (!m_stateBefore)
        return;
    // Closing would wait for what a stuck port has not sent.
    ::tcflush(descriptor(), TCOFLUSH);
    ::tcsetattr(descriptor(), TCSANOW, &*m_stateBefore);
}

std::optional<Text> ModemTest::start(int64_t speed)
{
    const auto device = deviceOf(m_port);
    if (!device)
        return Text::BadPortName;
    const int opened = ::open(device->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return openingError(errno);
    m_device = FileDescriptor(opened);

    termios state{};
    if (::tcgetattr(opened, &state) != 0)
        return Text::CannotReadPortState;
    m_stateBefore = state;
    if (!makePlain(state, speed) || ::tcsetattr(opened, TCSANOW, &state) != 0)
        return Text::CannotSetPortState;
    ::tcflush(opened, TCIFLUSH);

    // Not every port has control lines, or counts its errors.
    const int terminalReady = TIOCM_DTR;
    ::ioctl(opened, TIOCMBIS, &terminalReady);
    ::ioctl(opened, TIOCGICOUNT, &m_errorsBefore);

    if (!m_device.writeAll(resetCommand))
        return errno == EAGAIN ? Text::SendQueueFull : Text::PortInputOutputError;
    return std::nullopt;
}

void ModemTest::receive()
{
    if (m_result)
        return;
    char bytes[longestAnswer];
    const ssize_t count = TEMP_FAILURE_RETRY(::read(descriptor(), bytes, sizeof bytes));
    if (count <= 0) {
        m_result = count < 0 && errno == EAGAIN ? lineError() : Text::PortInputOutputError;
        return;
    }
    m_answer.append(bytes, size_t(count));
    if (isConsent(m_answer))
        m_result = Text::ModemAnswered;
    if (m_answer.size() > longestAnswer)
        m_answer.erase(0, m_answer.size() - longestAnswer);
}

std::optional<Text> ModemTest::lineError() const
{
    using Counters = serial_icounter_struct;
    constexpr std::pair<int Counters::*, Text> errors[] = {{&Counters::brk, Text::LineBreak},
                                                           {&Counters::frame, Text::FramingError},
                                                           {&Counters::overrun, Text::Overrun},
                                                           {&Counters::buf_overrun, Text::ReceiveQueueFull},
                                                           {&Counters::parity, Text::ParityError}};
    Counters now = m_errorsBefore;
    ::ioctl(descriptor(), TIOCGICOUNT, &now);
    for (const auto& [counter, text] : errors) {
        if (now.*counter != m_errorsBefore.*counter)
            return text;
    }
    return std::nullopt;
}

std::string ModemTest::progressLine() const
{
    std::string answer = m_answer;
    std::erase_if(answer, [](char c) { return resetCommand.find(c) != resetCommand.npos; });
    return m_port + ": " + (m_answer.empty() ? "AT" : answer);
}

std::string ModemTest::resultLine() const
{
    return m_port + ": " + scriptText(m_result.value());
}

} // namespace glancer::installer
