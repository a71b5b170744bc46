#include "include/vrncfg.h"
#include "netsuite/installer/core/components.h"
#include "netsuite/installer/core/script.h"
#include "netsuite/installer/core/selector.h"
#include "netsuite/installer/core/texts.h"
#include "platform/text.h"

namespace glancer::installer {

namespace {

struct Line {
    std::string key;
    std::string value;

    void complain() const { showMessage(scriptText(Text::FaultyLine, key, value)); }
};

/// Nothing, after a message, when the section is missing.
std::optional<std::vector<Line>> readSection(const std::string& infName, const std::string& section)
{
    if (!CfgFindSection(section.c_str(), nullptr, nullptr, 0)) {
        showMessage(scriptText(Text::SectionMissing, infName, section));
        return std::nullopt;
    }
    std::vector<Line> lines;
    std::vector<char> key(UINT16_MAX);
    std::vector<char> value(UINT16_MAX);
    while (CfgGetEntry(key.data(), vrncfg::anyIndex, value.data(), UINT16_MAX, vrncfg::nextEntry))
        lines.push_back({key.data(), value.data()});
    return lines;
}

void appendEntries(Components& entries, const std::vector<Line>& lines)
{
    enum Field { Description, InitialState, Selector, SubcomponentSection, InstallList, FieldCount };
    for (const Line& line : lines) {
        auto fields = splitFields(line.value, FieldCount);
        if (fields.size() <= SubcomponentSection) {
            line.complain();
            continue;
        }
        fields.resize(FieldCount);
        entries.push_back(
            {line.key, fields[Description], fields[Selector], fields[SubcomponentSection], fields[InstallList]});
        entries.back().setChecked(isTrue(fields[InitialState]));
        const bool leadsNowhere = fields[SubcomponentSection].empty() && fields[InstallList].empty();
        if (line.key.empty() || fields[Selector].empty() || (leadsNowhere && !fields[Description].empty()))
            line.complain();
    }
}

void readSubcomponents(const std::string& infName, SetupComponent& component)
{
    component.subcomponents.push_back(
        {.identifier = ";CompBase", .selector = "yes", .installList = std::exchange(component.installList, {})});
    if (component.subcomponentSection.empty())
        return;
    if (const auto lines = readSection(infName, component.subcomponentSection))
        appendEntries(component.subcomponents, *lines);
    else
        component.subcomponents.front().installList.clear();
}

void readInstallSections(const std::string& infName, SetupComponent& entry)
{
    if (entry.installList.empty()) {
        if (!entry.description.empty())
            showMessage(scriptText(Text::NoInstallSections, entry.description));
        return;
    }
    enum Field { Section, Key, Directory, Selector, FieldCount };
    for (const Line& line : readSection(infName, entry.installList).value_or(std::vector<Line>())) {
        auto fields = splitFields(line.value, FieldCount);
        if (fields.size() <= Directory)
            continue;
        fields.resize(FieldCount);
        entry.sections.push_back({line.key, fields[Section], fields[Key], fields[Directory], fields[Selector]});
        if (fields[Section].empty() || fields[Directory].empty() || fields[Selector].empty())
            line.complain();
    }
}

} // namespace

Components readComponents(const std::string& infName)
{
    const auto lines = readSection(infName, "components");
    if (!lines)
        FATALERROR(instpnl::Failed);
    Components components;
    appendEntries(components, *lines);
    for (const auto& [name, selector] : {std::pair{"install", "yes"}, {"installnew", "~@;SN_bReinstallAddFlag"}}) {
        components.push_back({.identifier = name, .selector = selector, .installList = name});
        components.back().setChecked(true);
    }

    for (SetupComponent& component : components)
        readSubcomponents(infName, component);
    for (SetupComponent& component : components) {
        if (equalsIgnoringCase(component.identifier, "blank"))
            continue;
        for (SetupComponent& subcomponent : component.subcomponents)
            readInstallSections(infName, subcomponent);
    }
    return components;
}

} // namespace glancer::installer
