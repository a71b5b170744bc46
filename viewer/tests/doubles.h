#pragma once

// What the tests and the doubles of the viewer's libraries agree on. It all goes through files, so it works across
// processes.

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <fmt/core.h>
#include <fstream>

namespace glancer::test {

/// The ordinals of the converters in the library double.
enum Converter {
    StreamToLetter = 30, ///< writes `letter`
    PathToLetter,
    PathToPage, ///< writes `webPage`
    Refuses,
    WritesNothing,
    Crashes,
};

constexpr const char* letter = "Dear Zoe,\r\nthis is plain text.\r\n";
constexpr const char* webPage = "<html>\n<head><title>A page</title></head>\n<body>Text</body>\n</html>\n";
constexpr const char* postScript = "%!PS-Adobe-2.0\n%%Pages: 1\nshowpage\n";

inline Path homeFile(const char* name)
{
    return Path(std::getenv("HOME")) / name;
}

template <typename... Arguments>
void noteCall(fmt::format_string<Arguments...> format, Arguments&&... arguments)
{
    std::ofstream(homeFile("calls"), std::ios::app)
        << fmt::format(format, std::forward<Arguments>(arguments)...) << '\n';
}

/// The calls since this was last asked.
inline std::vector<std::string> takeCalls()
{
    const std::string text = readFile(homeFile("calls")).value_or("");
    std::filesystem::remove(homeFile("calls"));
    const auto calls = lines(text);
    return {calls.begin(), calls.end()};
}

inline void setAnswer(std::string_view entry, int answer)
{
    registry::setValue(registry::suiteKey("Doubles", entry), std::to_string(answer));
}

inline int16_t answerOf(std::string_view entry)
{
    return int16_t(leadingNumber(registry::value(registry::suiteKey("Doubles", entry)).value_or("")).value_or(0));
}

} // namespace glancer::test
