#include "netsuite/installer/core/components.h"

#include "netsuite/installer/core/script.h"
#include "netsuite/installer/core/selector.h"
#include "netsuite/installer/core/texts.h"
#include "platform/text.h"

#include <algorithm>
#include <numeric>

namespace glancer::installer {

using instpnl::CostMode;

namespace {

constexpr int firstHardDisk = 'C' - 'A';
/// Room for what the setup writes besides the files.
constexpr int systemDriveReserve = 16384;
constexpr int destinationReserve = 10240;

std::string defaultDestination()
{
    return expandSymbols(symbol("destdir"));
}

std::string destinationOf(const InstallSection& section)
{
    const std::string directory = expandSymbols(section.directory);
    return directory.empty() ? defaultDestination() : directory;
}

int64_t total(const DriveBytes& bytes)
{
    return std::reduce(bytes.begin(), bytes.end());
}

bool counts(const SetupComponent& subcomponent, CostMode mode)
{
    return mode == CostMode::Everything || subcomponent.isChosen();
}

void logLine(const char* prefix, const std::string& identifier, bool checked, const std::string& selector,
             const std::array<std::string, 3>& details, std::optional<int64_t> cost)
{
    writeLog(fmt::sprintf("%s<%s=%d> %d <%s=%d> <%s> <%s> <%s> <%d> <%6ld KB>", prefix, identifier,
                          isTrue(symbol(identifier)), checked, selector, isTrue(selector), details[0], details[1],
                          details[2], cost.has_value(), cost.value_or(0) / 1024));
}

void logEntry(const char* prefix, const SetupComponent& entry)
{
    logLine(prefix, entry.identifier, entry.checked, entry.selector,
            {entry.installList, entry.subcomponentSection, entry.description}, entry.cost);
    for (const InstallSection& section : entry.sections) {
        logLine("InstSect:  ", section.identifier, true, section.selector,
                {section.section, section.key, destinationOf(section)},
                section.measuredFor ? std::optional(total(section.bytes)) : std::nullopt);
    }
    for (const SetupComponent& subcomponent : entry.subcomponents)
        logEntry("SubComp:   ", subcomponent);
}

} // namespace

void SetupComponent::setChecked(bool state)
{
    checked = state;
    setYesOrNo(identifier, state);
}

bool SetupComponent::isChosen() const
{
    return checked && isTrue(selector);
}

void ComponentModel::addToCopyList(const InstallSection& section) const
{
    ADDFILESTOCOPYLIST(section.section.c_str(), section.key.c_str(), sourceDirectory.c_str(),
                       destinationOf(section).c_str());
}

/// Only the size of the files is remembered: a selector may change with any symbol.
DriveBytes ComponentModel::sectionBytes(InstallSection& section) const
{
    if (!isTrue(section.selector))
        return {};
    if (const std::string destination = expandSymbols(destinationOf(section)); section.measuredFor != destination) {
        section.measuredFor = destination;
        RESETCOPYLIST();
        addToCopyList(section);
        StepCopyListCost(lists::extras, lists::costs, lists::needs);
        for (int drive = firstHardDisk; drive < setup::driveCount; ++drive)
            section.bytes[drive] = leadingNumber(listItem(lists::costs, drive + 1)).value_or(0);
    }
    return section.bytes;
}

int64_t ComponentModel::subcomponentCost(SetupComponent& subcomponent, CostMode mode) const
{
    int64_t cost = 0;
    for (InstallSection& section : subcomponent.sections)
        cost += total(sectionBytes(section));
    subcomponent.cost = cost;
    return counts(subcomponent, mode) ? cost : 0;
}

int64_t ComponentModel::componentCost(SetupComponent& component, CostMode mode) const
{
    int64_t cost = 0;
    for (SetupComponent& subcomponent : component.subcomponents)
        cost += subcomponentCost(subcomponent, mode);
    component.cost = cost;
    return component.checked || mode == CostMode::Everything || mode == CostMode::AsIfChecked ? cost : 0;
}

DriveBytes ComponentModel::bytesNeeded(CostMode mode)
{
    DriveBytes needed{};
    for (SetupComponent& component : components) {
        if (!isTrue(component.selector) || !(component.checked || mode == CostMode::Everything))
            continue;
        componentCost(component, mode);
        for (SetupComponent& subcomponent : component.subcomponents) {
            if (!counts(subcomponent, mode))
                continue;
            for (InstallSection& section : subcomponent.sections)
                std::ranges::transform(needed, sectionBytes(section), needed.begin(), std::plus());
        }
    }
    needed[firstHardDisk] += systemDriveReserve;
    if (const char drive = StepDriveOf(defaultDestination().c_str()))
        needed[drive - 'A'] += destinationReserve;
    return needed;
}

void ComponentModel::makeCopyList() const
{
    RESETCOPYLIST();
    for (const SetupComponent& component : components) {
        const bool componentChosen = component.isChosen();
        setYesOrNo(component.identifier, componentChosen);
        for (const SetupComponent& subcomponent : component.subcomponents) {
            const bool chosen = componentChosen && subcomponent.isChosen();
            setYesOrNo(subcomponent.identifier, chosen);
            for (const InstallSection& section : subcomponent.sections) {
                const bool copied = chosen && isTrue(section.selector);
                if (copied)
                    addToCopyList(section);
                if (!equalsIgnoringCase(section.identifier, "files")) {
                    setYesOrNo(section.identifier, copied);
                    StepAddListItem("RemSymsList", section.identifier.c_str());
                }
            }
        }
    }
}

void ComponentModel::writeToLog() const
{
    writeLog("\nComponent: <ident=value> Checked <Selector=value> <InstSect> <SubComp> <Description> <CostKnown> "
             "<Cost KB>");
    writeLog("SubComt:   <ident=value> Checked <Selector=value> <InstSect> <SubComp> <Description> <CostKnown> "
             "<Cost KB>");
    writeLog("InstSect:  <ident=value> Checked <Selector=value> <Section>  <Key>     <DestDir>     <CostKnown> "
             "<TotalCostKB>\n");
    for (const SetupComponent& component : components)
        logEntry("Comp:      ", component);
}

} // namespace glancer::installer
