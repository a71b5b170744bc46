#include "readers/amipro/layout_sections.h"

namespace glancer::amipro {

namespace {

enum SideFlag { BalancesColumns = 1, RulesColumns = 2 };

} // namespace

void readPageSide(SectionLines& lines, PageSide& side)
{
    const auto [height, width, unit, left, bottom, marginUnit, top, right, flags] = lines.numbers<9>();
    const int count = lines.numbers<6>().back();
    side.setup.width = toWord(width);
    side.setup.height = toWord(height);
    side.setup.margins = {toWord(left), toWord(top), toWord(right), toWord(bottom)};
    side.columns = {};

    int32_t previousEnd = 0;
    for (int column = 0; column < std::min(count, INT16_MAX); ++column) {
        const auto start = lines.number();
        if (!start)
            break;
        const int32_t end = lines.number().value_or(0);
        Ruler ruler = readRuler([&] { return lines.number(); });
        std::erase_if(ruler, [&](const TabStop& tab) { return tab.position >= end; });
        if (column == 0)
            side.ruler = std::move(ruler);
        else
            side.columns = {
                .count = int16_t(column + 1),
                .flags = uint8_t((flags & BalancesColumns ? Balanced : 0) | (flags & RulesColumns ? RuleBetween : 0)),
                .gap = toWord(int64_t(*start) - previousEnd)};
        previousEnd = end;
    }
}

Ruler readRuler(const std::function<std::optional<int32_t>()>& nextNumber)
{
    constexpr size_t maxTabs = 20;
    // The higher bits of a type choose the leader.
    constexpr TabKind kinds[8] = {TabKind::Left, TabKind::Left, TabKind::Center, TabKind::Right, TabKind::Decimal};

    Ruler ruler;
    for (int count = nextNumber().value_or(0); count > 0; --count) {
        const auto type = nextNumber();
        const auto position = nextNumber();
        if (!type || !position)
            break;
        if (ruler.size() < maxTabs)
            ruler.push_back({kinds[*type & 7], toWord(*position)});
    }
    return ruler;
}

} // namespace glancer::amipro
