/*
 * Turns a LineState, the time and the bar's width into what the status bar and the minimized title
 * show. Both take their clock from clockText, so they agree on the time. Nothing is kept between
 * calls.
 */
#include "netsuite/launcher/core/status.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::launcher {

std::array<StatusPane, PaneCount> statusPanes(const LineState& line, const std::tm& now, int barWidth)
{
    using enum StatusPane::Colours;
    // The five fixed panes take 86 + 80 + 28 + 28 + 47 = 269, and six gaps of 3 add 18, which
    // makes 287. A change to a width or to the number of panes must change this sum too.
    constexpr int gap = 3, otherPanesAndGaps = 287;
    constexpr size_t longestText = 79;
    std::array<StatusPane, PaneCount> panes{{
        {86, line.linkName.empty() ? "OTHER " : line.linkName.substr(0, longestText), WhiteOnBlue},
        {std::max(barWidth - otherPanesAndGaps, 0)},
        {80, clockText(line, now)},
        {28, "RD", line.receiving ? WhiteOnRed : BlackOnGrey},
        {28, "SD", line.sending ? WhiteOnRed : BlackOnGrey},
        {47},
    }};
    if (!line.isLan) {
        panes[PhasePane].text = text(line.phase);
        panes[PhasePane].colours = line.phaseLit ? WhiteOnGreen : BlackOnGrey;
        panes[PicturePane].bitmap = line.connected ? StatusPane::ConnectedBitmap : StatusPane::NotConnectedBitmap;
    }
    int x = gap;
    for (StatusPane& pane : panes) {
        pane.x = x;
        x += pane.width + gap;
    }
    return panes;
}

std::string clockText(const LineState& line, const std::tm& now)
{
    // 3725 seconds give 1:02:05. The hours start again at 0 after a day.
    if (const int seconds = line.connectionSeconds; line.connected)
        return fmt::format("   {}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    // Hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
    return fmt::format("   {}:{:02} {}", (now.tm_hour + 11) % 12 + 1, now.tm_min,
                       text(now.tm_hour < 12 ? Text::Am : Text::Pm));
}

std::string minimizedTitle(const std::string& title, const LineState& line, const std::tm& now)
{
    if (line.isLan)
        return title + "\n" + clockText(line, now);
    return fmt::format("{} ({}) {}", title, text(line.connected ? Text::Connected : Text::Disconnected),
                       clockText(line, now));
}

} // namespace glancer::launcher
