#pragma once

#include "codec/byte_writer.h"
#include "filterkit/image.h"
#include "filters/vector/lettering.h"
#include "include/filter.h"

#include <fmt/compile.h>
#include <fmt/format.h>

/// Points and colours are printed as the operands that they are.
template <>
struct fmt::formatter<Point> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(Point point, format_context& context) const
    {
        return fmt::format_to(context.out(), FMT_COMPILE("{} {}"), point.x, point.y);
    }
};

template <>
struct fmt::formatter<Rgb> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(Rgb color, format_context& context) const
    {
        return fmt::format_to(context.out(), FMT_COMPILE("{} {} {}"), color.red, color.green, color.blue);
    }
};

namespace glancer::eps {

/// What the prolog calls a font in one of its styles.
std::string fontKey(StandardFont font, int style);

/// Lines end with CR LF, for which the format says "\n".
void printLines(ByteWriter& out, fmt::string_view format, fmt::format_args arguments);

template <typename... Arguments>
void print(ByteWriter& out, fmt::format_string<Arguments...> format, Arguments&&... arguments)
{
    printLines(out, format, fmt::make_format_args(arguments...));
}

/// How the picture lies on the page: its lower left corner at the origin, and each of its units so many points long.
struct Placement {
    Bounds bounds;
    double xPoints, yPoints;
};

/// At the picture's own size; one of abstract units fits a letter page.
Placement placementOf(const ConversionContext& context);

/// The comments, the prolog and the set-up: all that comes before the page's contents, which are in picture units.
void printHead(ByteWriter& out, const Placement& placement, std::string_view creator);
void printTrailer(ByteWriter& out);
/// With its parentheses.
void printString(ByteWriter& out, std::string_view text);
/// In black and white, or in greys.
void printImage(ByteWriter& out, Bounds bounds, const Image& image, const std::function<void()>& afterEachRow);

} // namespace glancer::eps
