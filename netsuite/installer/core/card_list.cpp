#include "netsuite/installer/core/card_list.h"

#include "netsuite/installer/core/script.h"
#include "netsuite/installer/core/texts.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer::installer {

namespace {

std::vector<Choice> range(std::vector<std::string> fields, const char* format)
{
    enum Field { First, Last, Step, FieldCount };
    constexpr size_t mostChoices = INT16_MAX;
    fields.resize(FieldCount);
    const int64_t last = numberFrom(fields[Last]);
    const int64_t step = std::max<int64_t>(numberFrom(fields[Step]), 1);
    std::vector<Choice> choices;
    for (int64_t value = numberFrom(fields[First]); value <= last && choices.size() < mostChoices; value += step) {
        const std::string text = fmt::sprintf(format, value);
        choices.push_back({text, text});
    }
    return choices;
}

} // namespace

std::vector<CardEntry> CardEntry::allOf(const std::string& list)
{
    std::vector<CardEntry> entries;
    for (int before = 0; before < StepListLength(list.c_str()); before += ItemCount)
        entries.push_back({list, before});
    return entries;
}

std::string CardEntry::get(Item item) const
{
    return listItem(m_list, m_itemsBefore + item);
}

void CardEntry::set(Item item, const std::string& text) const
{
    StepReplaceListItem(m_list.c_str(), uint16_t(m_itemsBefore + item), text.c_str());
}

bool CardEntry::hasType(std::string_view type) const
{
    return equalsIgnoringCase(get(Type), type);
}

bool CardEntry::mayBeAbsent() const
{
    constexpr int optionalFlag = 2;
    return numberFrom(get(Flags)) & optionalFlag;
}

std::vector<Choice> CardEntry::choices() const
{
    const auto fields = splitFields(get(Choices));
    if (isNumeric())
        return range(fields, hasType("hex") ? "0x%lX" : "%ld");
    const size_t fieldsEach = hasType("enum") ? 2 : 1;
    std::vector<Choice> choices;
    for (size_t first = 0; first + fieldsEach <= fields.size(); first += fieldsEach)
        choices.push_back({fields[first], fields[first + fieldsEach - 1]});
    return choices;
}

int CardEntry::indexOf(const std::string& value) const
{
    const auto all = choices();
    const auto found = std::ranges::find_if(all, [&, numeric = isNumeric()](const Choice& choice) {
        return numeric ? numberFrom(choice.stored) == numberFrom(value) : choice.stored == value;
    });
    return value.empty() || found == all.end() ? -1 : int(found - all.begin());
}

} // namespace glancer::installer
