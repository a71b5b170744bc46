/*
 * Connects the launcher to the network kernel and the KOMLINE module and keeps the line state and
 * the chosen connection. attach() opens the session, reads the configuration and registers for
 * interface switches; the other methods build on what it found. Polling then feeds the kernel's
 * traffic counters and KOMLINE's flags into m_line.
 */
#include "netsuite/launcher/core/network.h"

#include "platform/process.h"

#include <algorithm>
#include <span>
#include <unistd.h>

namespace glancer::launcher {

using namespace ranzaapi;

Network::~Network()
{
    // The callback is withdrawn only if attach() registered it, and before the session is closed.
    auto* unregister = m_komline.entry<decltype(UnRegisterSwitcherCallback)>("UnRegisterSwitcherCallback");
    if (unregister && m_onSwitch)
        unregister(m_onSwitch);
    closeSession();
}

void Network::closeSession()
{
    if (m_session.state)
        KernelCloseSession(&m_session);
}

std::optional<int16_t> Network::query(Query code)
{
    int16_t value = 0, length = sizeof value;
    // A result of 0 means success; any other becomes nullopt.
    return KernelQuery(&m_session, 0, code, 0, &value, &length) == 0 ? std::optional(value) : std::nullopt;
}

std::optional<bool> Network::askWhetherLan()
{
    const auto kind = query(LinkKindQuery);
    // A failed query also differs from UnknownLink and ends here with nullopt. Only a link
    // reported as unknown leads to the second question, about the interface type.
    if (kind != UnknownLink)
        return kind ? std::optional(kind == LanLink) : std::nullopt;
    const auto type = query(InterfaceTypeQuery);
    if (!type)
        return std::nullopt;
    return *type != SlipInterface && *type != PppInterface;
}

// False means just that KOMLINE could not be loaded. True is also returned without a configuration
// or a session, so it does not prove that there is a network.
bool Network::attach(const char* caller, SwitcherCallback onSwitch)
{
    const auto configuration = SuiteConfiguration::find();
    if (!configuration || KernelOpenSession(::getpid(), &m_session, statisticsSession, caller) == failure)
        return true;
    const auto isLan = askWhetherLan();
    const auto interfaces = configuration->interfaces();
    if (!isLan || interfaces.empty()) {
        closeSession();
        return true;
    }

    // The configuration is kept only from here on, so the earlier exits leave the object without
    // one.
    m_configuration = configuration;
    m_severalInterfaces = interfaces.size() > 1;
    // At most the first two interfaces are looked at, and if both are LANs the second gives the
    // name.
    for (const std::string& name : std::span(interfaces).first(m_severalInterfaces ? 2 : 1)) {
        if (const std::string type = configuration->frameType(name); interfaceOf(type) == komline::Lan)
            m_lanName = type;
    }
    if (*isLan)
        m_line.linkName = m_lanName;
    // A LAN as the sole interface needs no KOMLINE, so dial-up stays impossible.
    if (*isLan && !m_severalInterfaces)
        return true;

    m_komline = Module::load(komline::fileName);
    if (!m_komline) {
        closeSession();
        return false;
    }
    m_dialUpPossible = true;
    m_line.isLan = *isLan;

    auto* enrol = m_komline.entry<decltype(RegisterSwitcherCallback)>("RegisterSwitcherCallback");
    // Registering also tells which interface is in use; a module without this entry point counts
    // as having none.
    const int inUse = enrol ? enrol(onSwitch) : int16_t(komline::NoInterface);
    if (inUse == komline::NoInterface)
        return true;
    m_onSwitch = onSwitch;
    // A sole interface is no LAN here, whatever the switcher says.
    if (inUse == komline::Lan && !m_severalInterfaces)
        switchInterface(interfaceOf(configuration->frameType(interfaces[0])) == komline::Ppp ? komline::Ppp
                                                                                             : komline::Slip);
    else
        switchInterface(inUse);
    return true;
}

void Network::switchInterface(int newInterface)
{
    const bool isPpp = newInterface == komline::Ppp;
    m_line.isLan = !isPpp && newInterface != komline::Slip;
    // The protocol is left alone on a LAN, while the seconds of an earlier connection are cleared.
    if (m_line.isLan) {
        m_line.linkName = m_lanName;
        m_line.connectionSeconds = 0;
    } else {
        m_line.linkName = isPpp ? "PPP" : "SLIP";
        m_line.protocol = isPpp ? Protocol::Ppp : Protocol::Slip;
    }
}

void Network::readConnections()
{
    if (!m_dialUpPossible || (m_line.isLan && !m_severalInterfaces))
        return;
    m_connections = configuration().connections();
    if (m_connections.empty()) {
        m_connection.clear();
        return;
    }
    // The present connection is looked for first, or the last one used if there is none yet. A
    // name that is not in the list gives way to the first connection.
    const auto wanted =
        std::ranges::find(m_connections, m_connection.empty() ? configuration().lastConnection() : m_connection);
    m_connection = wanted == m_connections.end() ? m_connections.front() : *wanted;
    m_line.protocol = configuration().protocolOf(m_connection);
}

void Network::chooseConnection(const std::string& name)
{
    // While the line is up the name stays, and the protocol is that of the connection in use.
    if (!m_line.connected)
        m_connection = name;
    m_line.protocol = configuration().protocolOf(m_connection);
}

void Network::pollLine()
{
    constexpr int ticksPerLook = 5;
    if (!m_komline)
        return;
    const KernelStatistics before = m_traffic;
    KernelGetStatistics(&m_session, &m_traffic);
    // The counters are compared with those of the previous poll, so the lights show traffic since
    // then.
    m_line.receiving = m_traffic.received > before.received;
    m_line.sending = m_traffic.sent > before.sent;

    // Traffic is read on every call, but the line flags only on every fifth, when the tick returns
    // to 0.
    m_tick = (m_tick + 1) % ticksPerLook;
    if (auto* states = m_komline.entry<decltype(COM_CurrentStates)>("COM_CurrentStates"); states && m_tick == 0)
        m_line.follow(states());
}

void Network::countSecond()
{
    if (m_line.connected)
        ++m_line.connectionSeconds;
}

std::optional<Path> Network::dialer() const
{
    return isAttached() ? findProgram(configuration().dialer()) : std::nullopt;
}

bool Network::hangUp()
{
    auto* hangUpLine = m_komline.entry<decltype(COM_Hangup)>("COM_Hangup");
    if (!hangUpLine)
        return false;
    hangUpLine();
    // The connection counts as ended at once. The phase and the seconds are reset later, when
    // follow() sees the line drop.
    m_line.connected = false;
    return true;
}

} // namespace glancer::launcher
