#pragma once

// What the status bar and the title say.

#include "netsuite/launcher/core/line.h"

#include <array>
#include <ctime>

namespace glancer::launcher {

constexpr int statusBarHeight = 24;

struct StatusPane {
    enum Colours { BlackOnGrey, WhiteOnBlue, WhiteOnGreen, WhiteOnRed };
    enum Bitmap { NoBitmap = 0, ConnectedBitmap = 108, NotConnectedBitmap = 109 };

    int width = 0;
    std::string text;
    Colours colours = BlackOnGrey;
    Bitmap bitmap = NoBitmap;
    int x = 0;
};

enum PaneIndex { LinkPane, PhasePane, ClockPane, ReceivePane, SendPane, PicturePane, PaneCount };

std::array<StatusPane, PaneCount> statusPanes(const LineState& line, const std::tm& now, int barWidth);
/// The time connected, or else the time of day.
std::string clockText(const LineState& line, const std::tm& now);
std::string minimizedTitle(const std::string& title, const LineState& line, const std::tm& now);

} // namespace glancer::launcher
