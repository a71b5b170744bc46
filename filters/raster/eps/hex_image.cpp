#include "filters/raster/eps/hex_image.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace glancer {

namespace {

constexpr int64_t searchedBytes = 10270;
constexpr const char* noImage = "the program does not draw one hexadecimal image";

size_t found(size_t position)
{
    require(position != std::string_view::npos, noImage);
    return position;
}

/// Where the line break before a position begins.
size_t breakBefore(std::string_view text, size_t position)
{
    const size_t last = found(text.substr(0, position).find_last_of("\r\n"));
    return text.substr(0, last + 1).ends_with("\r\n") ? last - 1 : last;
}

/// The size and depth precede the matrix: on its line, or on the one before when there is no room for them.
std::string_view operandsIn(std::string_view program)
{
    constexpr size_t shortestOperands = 5;
    const size_t matrix = found(program.rfind('['));
    size_t start = breakBefore(program, matrix);
    if (matrix - program.find_last_of("\r\n", matrix) < shortestOperands)
        start = breakBefore(program, start);
    return program.substr(start);
}

/// Where the operator is first named outside the comment lines, which may name it too: some writers put a line
/// "%ImageData: ... "image"" before the program that calls it.
size_t operatorIn(std::string_view text, std::string_view name, size_t from)
{
    for (size_t at = found(text.find(name, from));; at = found(text.find(name, at + name.size()))) {
        const size_t lineStart = text.find_last_of("\r\n", at);
        if (text[lineStart == std::string_view::npos ? 0 : lineStart + 1] != '%')
            return at;
    }
}

/// The number of colours that the operands before "colorimage" give, where the last of them is a number.
std::optional<int> componentsBefore(std::string_view program)
{
    constexpr std::string_view blanks = " \t\r\n";
    program.remove_suffix(program.size() - program.find_last_not_of(blanks, program.size() - 1) - 1);
    const size_t start = program.find_last_of(blanks) + 1;
    int components = 0;
    const auto [end, error] = std::from_chars(program.data() + start, program.data() + program.size(), components);
    return error == std::errc() && end == program.data() + program.size() ? std::optional(components) : std::nullopt;
}

} // namespace

HexImage HexImage::find(ByteReader& in)
{
    std::string_view text = asText(in.peek(searchedBytes));
    text = text.substr(0, text.find('\0'));
    require(text.starts_with("%!PS-Adobe"), "not a PostScript file");
    constexpr std::string_view imageOperator = "image";
    const std::string_view program =
        text.substr(0, operatorIn(text, imageOperator, found(text.find("%%BoundingBox:"))));

    HexImage image{.color = program.ends_with("color"),
                   .dataPosition = in.position() + std::ssize(program) + std::ssize(imageOperator)};
    const std::string operands(operandsIn(program));
    int yOffset = 0;
    require(std::sscanf(operands.c_str(), "%9d %9d %4d [%*d %*d %*d %*d %*d %9d", &image.width, &image.height,
                        &image.bitsPerPixel, &yOffset)
                == 4,
            noImage);
    found(operands.find("readhexstring", found(operands.find("currentfile"))));

    image.topDown = yOffset != 0;
    if (image.color) {
        constexpr int rgb = 3;
        const std::string_view beforeColor = program.substr(0, program.size() - std::string_view("color").size());
        require(componentsBefore(beforeColor).value_or(rgb) == rgb, "the colour space is not supported");
        require(image.bitsPerPixel == 8, "the depth is not supported");
        image.bitsPerPixel *= 3;
    }
    return image;
}

} // namespace glancer
