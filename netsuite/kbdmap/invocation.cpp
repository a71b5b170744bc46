#include "netsuite/kbdmap/invocation.h"

#include <fmt/format.h>

namespace glancer::kbdmap {

namespace {

using namespace std::string_view_literals;

HostType hostOf(std::string_view connection)
{
    const auto occursIn = [&](std::string_view known) { return known.find(connection) != known.npos; };
    return occursIn(",COAX,GATEW,R3270,TIC") ? HostType::Ibm3270
           : occursIn("R5250")               ? HostType::Ibm5250
                                             : HostType::Other;
}

} // namespace

std::optional<Invocation> Invocation::parse(std::span<const char* const> arguments)
{
    if (arguments.size() < 2 || arguments[0] != "SKERY"sv)
        return std::nullopt;
    const bool online = arguments[1] == "ONLINE"sv && arguments.size() > 2;
    if (!online && arguments[1] != "OFFLINE"sv)
        return std::nullopt;
    const Path file = fmt::to_string(fmt::join(arguments.subspan(online ? 3 : 2), " "));
    return Invocation{online ? hostOf(arguments[2]) : HostType::Unknown, file.has_filename() ? file : Path()};
}

} // namespace glancer::kbdmap
