/*
 * Answers questions about the networking suite's setup. An instance keeps just the path that find
 * takes from the environment; the Profile-based methods load that file at each call, whereas
 * interfaces goes through the Cfg calls. The names that interfaces and connections return serve as
 * arguments for frameType and protocolOf, which build section names from them.
 */
#include "netsuite/launcher/core/suite_configuration.h"

#include "include/ranzaapi.h"
#include "include/vrncfg.h"
#include "platform/text.h"

namespace glancer::launcher {

std::optional<SuiteConfiguration> SuiteConfiguration::find()
{
    const char* file = std::getenv(ranzaapi::configurationVariable);
    if (!file || !*file)
        return std::nullopt;
    SuiteConfiguration found;
    std::error_code error;
    // A bare file name has an empty parent path, so directory() needs the absolute form.
    found.m_file = std::filesystem::absolute(file, error);
    return found;
}

std::vector<std::string> SuiteConfiguration::interfaces() const
{
    std::vector<std::string> names;
    if (!CfgOpen(nullptr, 0))
        return names;
    char key[] = "interface";
    char name[260];
    if (CfgFindSection("ranza", "kernel", nullptr, 0)) {
        // The number of names so far is the index to ask for next: 0, 1, 2, until a call fails.
        while (CfgGetEntry(key, int16_t(names.size()), name, sizeof name, 0))
            names.emplace_back(name);
    }
    CfgClose(0);
    return names;
}

std::string SuiteConfiguration::frameType(const std::string& interface) const
{
    return Profile::load(m_file).value("ranza " + interface, "frame-type").value_or("");
}

std::vector<std::string> SuiteConfiguration::connections() const
{
    std::vector<std::string> names;
    for (const Profile::Entry& entry : Profile::load(m_file).entries("ranza dial connections"))
        names.push_back(entry.key);
    return names;
}

std::string SuiteConfiguration::lastConnection() const
{
    return Profile::load(m_file).value("ranza dial", "last-connection").value_or("");
}

Protocol SuiteConfiguration::protocolOf(const std::string& connection) const
{
    const auto name = Profile::load(m_file).value("ranza dialup " + connection, "serial-protocol").value_or("");
    if (name.empty())
        return Protocol::Unknown;
    // A name other than PPP counts as SLIP here, even one that interfaceOf takes for a LAN.
    return interfaceOf(name) == komline::Ppp ? Protocol::Ppp : Protocol::Slip;
}

komline::Interface interfaceOf(std::string_view frameType)
{
    if (equalsIgnoringCase(frameType, "PPP"))
        return komline::Ppp;
    return equalsIgnoringCase(frameType, "SLIP") ? komline::Slip : komline::Lan;
}

} // namespace glancer::launcher
