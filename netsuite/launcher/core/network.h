#pragma once

#include "include/ranzaapi.h"
#include "netsuite/launcher/core/line.h"
#include "platform/module.h"

namespace glancer::launcher {

/// The launcher's attachment to the networking kernel and to the dial-up line.
class Network {
public:
    Network() = default;
    Network(const Network&) = delete;
    ~Network();

    /// A kernel that is not there leaves it unattached. False when KOMLINE is needed and missing.
    bool attach(const char* caller, SwitcherCallback onSwitch);

    bool isAttached() const { return m_configuration.has_value(); }
    bool watchesLine() const { return bool(m_komline); }
    bool dialUpPossible() const { return m_dialUpPossible; }
    /// Only while attached.
    const SuiteConfiguration& configuration() const { return m_configuration.value(); }
    /// Where the suite installs it. Nothing while unattached, or when it is not there.
    std::optional<Path> dialer() const;
    const LineState& line() const { return m_line; }

    const std::vector<std::string>& connections() const { return m_connections; }
    /// The one that is dialled next, or that the line is connected to. Empty when there are none.
    const std::string& connection() const { return m_connection; }
    void readConnections();
    /// While connected, the connection stays as it is.
    void chooseConnection(const std::string& name);

    void switchInterface(int newInterface);
    /// Every 100 milliseconds.
    void pollLine();
    void countSecond();
    /// False when KOMLINE cannot.
    bool hangUp();

private:
    std::optional<int16_t> query(ranzaapi::Query code);
    std::optional<bool> askWhetherLan();
    void closeSession();

    KernelSession m_session{};
    std::optional<SuiteConfiguration> m_configuration;
    Module m_komline;
    SwitcherCallback m_onSwitch = nullptr;

    bool m_dialUpPossible = false;
    bool m_severalInterfaces = false;
    std::string m_lanName;
    LineState m_line;
    KernelStatistics m_traffic{};
    int m_tick = 0;

    std::vector<std::string> m_connections;
    std::string m_connection;
};

} // namespace glancer::launcher
