#pragma once

#include "include/sheet_reader.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer {

enum class SheetFace { Times, Courier };

inline SheetFont sheetFont(SheetFace face, int points)
{
    constexpr uint8_t timesFamily = 18, courierFamily = 17;
    const bool times = face == SheetFace::Times;
    SheetFont font{.present = 1, .points = int16_t(points), .family = times ? timesFamily : courierFamily};
    copyText(font.name, times ? "Times" : "Courier");
    return font;
}

/// What holds until a file says otherwise.
inline SheetLayout defaultLayout()
{
    return {.printHeadings = 1,
            .printGridlines = 1,
            .columnWidth = 960,
            .rowHeight = 255,
            .leftMargin = 576,
            .rightMargin = 576,
            .topMargin = 480,
            .bottomMargin = 480,
            .font = sheetFont(SheetFace::Times, 10),
            .fill = sheet_color::none};
}

/// A length or count for a record: cut toward zero, and held within what its field can say.
inline int16_t saturated(double value)
{
    return value > 0 ? int16_t(std::min<double>(value, INT16_MAX)) : 0;
}

} // namespace glancer
