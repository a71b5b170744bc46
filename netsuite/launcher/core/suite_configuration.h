#pragma once

#include "include/komline.h"
#include "platform/profile.h"

namespace glancer::launcher {

enum class Protocol { Unknown, Ppp, Slip };

/// The networking suite's configuration. Other programs change it, so every answer is read afresh.
class SuiteConfiguration {
public:
    /// Nothing unless RANZA is set.
    static std::optional<SuiteConfiguration> find();

    Path directory() const { return m_file.parent_path(); }
    Path dialer() const { return directory() / "phonix.exe"; }

    std::vector<std::string> interfaces() const;
    std::string frameType(const std::string& interface) const;

    std::vector<std::string> connections() const;
    std::string lastConnection() const;
    Protocol protocolOf(const std::string& connection) const;

private:
    Path m_file;
};

komline::Interface interfaceOf(std::string_view frameType);

} // namespace glancer::launcher
