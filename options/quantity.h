#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glancer::options {

/// What a numeric field measures: how its text stands for a word of the record, and which values it accepts.
struct Quantity {
    double minimum, maximum, step;
    const char* format;
    int longestText;
    double wordsPerUnit = 1;

    std::string textOf(int16_t word) const;
    /// The fraction is dropped. A number beyond a word's reach gives the nearest word, which is out of range too.
    int16_t wordOf(std::string_view text) const;
    bool accepts(std::string_view text) const;
    /// One step up or down, unless that passes the limit on that side.
    std::string stepped(std::string_view text, bool up) const;
};

constexpr double twipsPerInch = 1440;

constexpr Quantity pageZoom{10, 200, 10, "%3.0f%%", 4};
constexpr Quantity pictureScale{10, 400, 10, "%3.0f%%", 4};
constexpr Quantity inchMargin{0, 4, 0.1, "%1.1f\"", 4, twipsPerInch};
constexpr Quantity metricMargin{0, 100, 5, "%3.0fmm", 5, twipsPerInch / 25.4};

} // namespace glancer::options
