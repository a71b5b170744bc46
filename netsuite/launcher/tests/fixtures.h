#pragma once

#include "tests/support/support.h"

namespace glancer::test {

constexpr std::string_view pppOnly = "[ranza kernel]\ninterface=lo\n[ranza lo]\nframe-type=PPP\n";
constexpr std::string_view twoConnections = "[ranza dial connections]\nHome=\nHead Office -q=\n"
                                            "[ranza dial]\nlast-connection=Head Office -q\n"
                                            "[ranza dialup Home]\nserial-protocol=CSLIP\n"
                                            "[ranza dialup Head Office -q]\nserial-protocol=PPP\n";

inline Path makeScript(const std::string& name, const std::string& commands)
{
    Path file = makeFile(name, "#!/bin/sh\nIFS='|'; echo \"$*\" >>\"$0.log\"\n" + commands + "\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

/// A program that adds a line with its arguments to NAME.log, and runs for as long as the file "stay" is there.
inline std::string makeProgram(const std::string& name)
{
    return makeScript(name, R"(while [ -e "${0%/*}/stay" ]; do sleep 0.05; done)");
}

/// Makes the suite's configuration, and beside it a dialer that brings up the line double and ends.
inline void configureSuite(std::string_view interfaces, std::string_view connections = {})
{
    ::setenv("RANZA", makeFile("ranza.cfg", std::string(interfaces).append(connections)).c_str(), true);
    makeScript("phonix", "'" + doublePath("line_double").native() + "' &");
}

} // namespace glancer::test
