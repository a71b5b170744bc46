/*
 * Learns from the dialer's state file and the lock on it whether the line is held, and by that or
 * by the configuration which interface is in use. Both functions consult the environment and the
 * files at each call and keep nothing.
 */
#include "netsuite/launcher/standins/line_file.h"

#include "platform/files.h"
#include "platform/text.h"

#include <fcntl.h>

namespace glancer::launcher {

std::optional<HeldLine> heldLine()
{
    const auto configuration = SuiteConfiguration::find();
    if (!configuration)
        return std::nullopt;
    const Path file = configuration->directory() / komline::stateFileName;
    // A read lock conflicts only with a write lock, so F_GETLK reports just that kind. Start and
    // length are 0, which covers the whole file.
    struct flock lock = {.l_type = F_RDLCK, .l_whence = SEEK_SET};
    if (::fcntl(openForReading(file).get(), F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK)
        return std::nullopt;
    const auto numbers = leadingNumbers(readFile(file).value_or(""));
    // Fewer than two numbers, or a first one that is neither protocol, count as no held line.
    if (numbers.size() < 2 || (numbers[0] != komline::Ppp && numbers[0] != komline::Slip))
        return std::nullopt;
    return HeldLine{lock.l_pid, komline::Interface(numbers[0]), uint16_t(numbers[1])};
}

komline::Interface interfaceInUse()
{
    if (const auto line = heldLine())
        return line->interface;
    const auto configuration = SuiteConfiguration::find();
    const auto names = configuration ? configuration->interfaces() : std::vector<std::string>();
    return names.empty() ? komline::NoInterface : interfaceOf(configuration->frameType(names.front()));
}

} // namespace glancer::launcher
