#include "launch/core/dde_launch.h"

#include "launch/core/settings.h"
#include "platform/dde.h"

#include <algorithm>
#include <fmt/printf.h>

namespace glancer::launch {

namespace {

struct Partner {
    FormatCode format;
    const char* application;
    const char* command;
};

constexpr Partner partners[] = {
    {FormatCode::AmiPro, "AMIPRO", R"([FileOpen("%s" 1 "")])"},
    {FormatCode::WordForWindows, "winword", R"([FileOpen("%s")])"},
    {FormatCode::Rtf, "winword", R"([FileOpen("%s")])"},
    {FormatCode::Excel, "Excel", R"([Open("%s")])"},
};

constexpr std::string_view topic = "System";

/// Inside a string of these commands a quote is written twice; alone, it would end the path and begin a command of the
/// file's own.
std::string quotedText(std::string_view text)
{
    std::string doubled;
    for (const char c : text)
        doubled.append(c == '"' ? 2 : 1, c);
    return doubled;
}

} // namespace

bool launchByDde(FormatCode format, const Path& file, std::chrono::milliseconds patience)
{
    const Partner* partner = std::ranges::find(partners, format, &Partner::format);
    if (partner == std::end(partners) || !numericSetting(generalSection, "TalkDDE"))
        return false;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience;
    dde::Client client;
    if (!client.connect(partner->application, topic)
        || !client.execute(fmt::sprintf(partner->command, quotedText(file.native())),
                           [&] { return Clock::now() < deadline; }))
        return false;

    client.send({WM_SETFOCUS});
    if (numericSetting(generalSection, "MaintainSize"))
        client.send({WM_SYSCOMMAND, SC_MINIMIZE});
    client.send({WM_SYSCOMMAND, SC_RESTORE});
    client.disconnect();
    return true;
}

} // namespace glancer::launch
