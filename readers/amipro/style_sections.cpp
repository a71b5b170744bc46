/*
 * Fills a Style from the sections under a [tag], with one small reader per section that
 * readStyleSection picks by name. The readers share one SectionLines that moves forward as values
 * are taken, so values that end up unused are still read in their turn. Apart from the right
 * indent, which [algn] sets and [nfmt] may replace, no field is written by two readers.
 */
#include "readers/amipro/style_sections.h"

#include "readers/amipro/layout_sections.h"

namespace glancer::amipro {

namespace {

constexpr size_t maxFaceLength = 31;

void readFont(SectionLines& lines, Style& style)
{
    // Three underline flags fold into one: 65 is 64 | 1 and gives bold with Underline.
    constexpr int anyUnderline = 4 | 8 | 64;
    style.face = lines.text(2, maxFaceLength);
    const auto [size, color, flags] = lines.numbers<3>();
    style.font.points = toWord(size / twipsPerPoint);
    style.color = uint32_t(color);
    style.attributes = uint8_t((flags & (Bold | Italic)) | (flags & anyUnderline ? Underline : 0));
}

void readAlignment(SectionLines& lines, Style& style)
{
    constexpr int indentsBothSides = 0x10;
    const auto [flags, unit, all, first, rest] = lines.numbers<5>();
    style.alignmentFlags = uint32_t(flags);
    // A positive first indent equal to the rest marks a hanging line: 360, 360, 360 gives left 720
    // and first line -360. Otherwise 100, 20, 50 gives 150 and -30. The arithmetic is in 64 bits
    // because two large values could overflow an int.
    style.hanging = first == rest && first > 0;
    style.indents = {.left = toWord(int64_t(all) + rest),
                     .right = toWord(flags & indentsBothSides ? all : 0),
                     .firstLine = toWord(style.hanging ? -first : int64_t(first) - rest)};
}

void readSpacing(SectionLines& lines, Style& style)
{
    constexpr int anyLineSpacing = 1 | 2 | 4;
    const auto [flags, height, unit, above, below] = lines.numbers<5>();
    // The lowest set bit chooses the spacing, so 33 gives value 0 and 4 gives 2. With no bit set
    // the count would be 32, hence the test.
    if (flags & anyLineSpacing)
        style.lineSpacing = LineSpacing(std::countr_zero(unsigned(flags)));
    style.spaceAbove = toWord(above);
    style.spaceBelow = toWord(below);
}

void readBreaks(SectionLines& lines, Style& style)
{
    constexpr int ownTabs = 0x20;
    style.usesOwnTabs = lines.number().value_or(0) & ownTabs;
}

/// The pattern is a text with an escape in it, which names a bullet or a kind of numbers.
void readList(SectionLines& lines, Style& style)
{
    constexpr int firstBullet = 8, lastBullet = 25, lastNumbering = 30;
    constexpr int restarts = 2;
    constexpr int cumulative = 8;

    ListFormat list{.level = lines.numbers<2>()[1]};
    const std::string line = readLine(lines.input());
    std::string_view pattern = std::string_view(line).substr(depthOf(line));
    if (pattern.empty())
        return;
    for (size_t open; (open = pattern.find('<')) != pattern.npos;) {
        pattern.remove_prefix(open);
        // A '<' that opens no escape is stepped over, or the loop would find it again for ever.
        if (const auto kind = takeEscape(pattern); !kind)
            pattern.remove_prefix(1);
        else if (*kind >= firstBullet && *kind <= lastNumbering)
            list.bullet = *kind <= lastBullet;
        list.suffix = pattern.substr(0, pattern.starts_with('<') ? 0 : 1);
    }
    const int flags = lines.numbers<5>().back();
    // False only when both bits are set: 2 or 8 alone counts on, 10 does not.
    list.continues = !(flags & restarts) || !(flags & cumulative);
    style.list = list;
}

void readNumberFormat(SectionLines& lines, Style& style)
{
    const auto [flags, format, decimals] = lines.numbers<3>();
    const std::string decimalPoint = lines.text(2, 1);
    style.trimsNumbers = format == 1 && !decimalPoint.empty();
    lines.lineAt(2); // the thousands separator
    lines.lineAt(2); // the currency
    lines.lineAt(1); // the style that follows this one
    style.tabs = readRuler([&] { return lines.number(); });
    if (const auto right = lines.number())
        style.indents.right = toWord(*right);
}

} // namespace

void readStyleSection(std::string_view tag, SectionLines& lines, Style& style)
{
    static constexpr std::pair<std::string_view, void (*)(SectionLines&, Style&)> handlers[] = {
        {"fnt", readFont},   {"algn", readAlignment}, {"spc", readSpacing},
        {"brk", readBreaks}, {"spec", readList},      {"nfmt", readNumberFormat},
    };
    for (const auto& [name, read] : handlers) {
        if (name == tag)
            read(lines, style);
    }
}

} // namespace glancer::amipro
