#pragma once

#include "tests/support/support.h"
#include "viewer/tests/doubles.h"

namespace glancer::test {

inline void setRegistry(std::string_view section, std::string_view name, std::string_view value)
{
    ASSERT_TRUE(registry::setValue(registry::suiteKey(section, name), value));
}

/// Puts the double into a HOME of the test's own. SERVER stays the real installation.
inline void installDouble(const std::string& library, const std::string& doubleName = "library_double")
{
    std::filesystem::create_directories(homeFile("installation"));
    std::filesystem::create_symlink(doublePath(doubleName + ".so"), homeFile("installation") / (library + ".so"));
    setRegistry("GENERAL", "HOME", homeFile("installation").native());
}

/// Sends a format through a converter of the library double.
inline void setConverter(std::string_view format, std::string_view viewerAndMode, Converter converter)
{
    setRegistry("VAPI", format, fmt::format("{} convert.dll {}", viewerAndMode, int(converter)));
}

} // namespace glancer::test
