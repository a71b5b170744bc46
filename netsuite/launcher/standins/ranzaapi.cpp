// The kernel is the system's own, and the configured interfaces are its interfaces of those names.

#include "include/ranzaapi.h"

#include "netsuite/launcher/standins/line_file.h"
#include "platform/text.h"

#include <algorithm>
#include <fstream>
#include <utility>

using namespace glancer;
using namespace glancer::launcher;
using namespace ranzaapi;

namespace {

using Interfaces = std::vector<std::string>;

const Interfaces& interfacesOf(const KernelSession* session)
{
    return *static_cast<const Interfaces*>(session->state);
}

} // namespace

int16_t KernelOpenSession(int32_t, KernelSession* session, int16_t, const char*)
{
    const auto configuration = SuiteConfiguration::find();
    session->state = configuration ? new Interfaces(configuration->interfaces()) : nullptr;
    return session->state ? 0 : failure;
}

int16_t KernelQuery(KernelSession* session, int16_t, int16_t query, int16_t, int16_t* value, int16_t* length)
{
    const komline::Interface inUse = interfaceInUse();
    if (!session->state || inUse == komline::NoInterface || *length < int16_t(sizeof *value))
        return failure;
    if (query == LinkKindQuery)
        *value = interfacesOf(session).size() < 2 ? UnknownLink : inUse == komline::Lan ? LanLink : DialUpLink;
    else if (query == InterfaceTypeQuery)
        *value = inUse == komline::Lan ? EthernetInterface : inUse == komline::Ppp ? PppInterface : SlipInterface;
    else
        return failure;
    *length = sizeof *value;
    return 0;
}

int16_t KernelGetStatistics(KernelSession* session, KernelStatistics* statistics)
{
    constexpr size_t receivedColumn = 0, sentColumn = 8;
    *statistics = {};
    std::ifstream counters("/proc/net/dev");
    if (!session->state || !counters)
        return failure;
    for (std::string row; std::getline(counters, row);) {
        const auto fields = split(row, ':');
        if (fields.size() != 2 || std::ranges::count(interfacesOf(session), trimmed(fields[0])) == 0)
            continue;
        if (const auto columns = leadingNumbers(fields[1]); columns.size() > sentColumn) {
            statistics->received += uint32_t(columns[receivedColumn]);
            statistics->sent += uint32_t(columns[sentColumn]);
        }
    }
    return 0;
}

int16_t KernelCloseSession(KernelSession* session)
{
    delete static_cast<Interfaces*>(std::exchange(session->state, nullptr));
    return 0;
}
