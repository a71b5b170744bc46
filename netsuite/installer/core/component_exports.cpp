#include "include/vrncfg.h"
#include "netsuite/installer/core/components.h"
#include "netsuite/installer/core/script.h"
#include "netsuite/installer/core/selector.h"
#include "netsuite/installer/core/texts.h"
#include "platform/files.h"
#include "platform/text.h"

using namespace glancer;
using namespace glancer::installer;
using instpnl::CostMode;

namespace {

// The library keeps these from COMPSINIT to COMPSCLEANUP.
ComponentModel model;
std::array<instpnl::DriveCost, setup::driveCount> driveCosts;

SetupComponent* entryAt(Components& entries, int index)
{
    return index >= 0 && index < std::ssize(entries) ? &entries[index] : nullptr;
}

SetupComponent* find(int component)
{
    return entryAt(model.components, component);
}

SetupComponent* find(int component, int subcomponent)
{
    SetupComponent* owner = find(component);
    return owner ? entryAt(owner->subcomponents, subcomponent - instpnl::baseSubcomponent) : nullptr;
}

char* copyField(const SetupComponent* entry, std::string SetupComponent::*field, char* buffer, int16_t length)
{
    if (length >= 0)
        copyText({buffer, size_t(length) + 1}, entry ? entry->*field : "");
    return buffer;
}

bool isChecked(const SetupComponent* entry)
{
    return entry && entry->checked;
}

bool isSelected(const SetupComponent* entry)
{
    return entry && isTrue(entry->selector);
}

int32_t saturated(int64_t bytes)
{
    return int32_t(std::min<int64_t>(bytes, INT32_MAX));
}

} // namespace

int16_t COMPSINIT(const char* infFile)
{
    if (const uint16_t length = StepListLength(lists::extras))
        return int16_t(length);
    for (int drive = 0; drive < setup::driveCount; ++drive) {
        for (const char* list : {lists::extras, lists::costs, lists::needs})
            StepAddListItem(list, "0");
    }
    if (!CfgOpen(systemPath(infFile).c_str(), 0)) {
        showMessage(scriptText(Text::CannotOpenFile, infFile));
        FATALERROR(instpnl::Failed);
    }
    model = {symbol("STF_SRCDIR"), readComponents(infFile)};
    return CfgClose(0);
}

int16_t COMPSCLEANUP()
{
    DUMPCOMPS();
    model = {};
    return 0;
}

int16_t DUMPCOMPS()
{
    model.writeToLog();
    return 0;
}

int16_t GETNUMCOMPS()
{
    return int16_t(model.components.size());
}

int16_t GETNUMSUBCOMPS(int16_t component)
{
    const SetupComponent* entry = find(component);
    return int16_t(entry ? entry->subcomponents.size() - 1 : 0);
}

char* GETCOMPIDENT(int16_t component, char* buffer, int16_t length)
{
    return copyField(find(component), &SetupComponent::identifier, buffer, length);
}

char* GETCOMPDESC(int16_t component, char* buffer, int16_t length)
{
    return copyField(find(component), &SetupComponent::description, buffer, length);
}

char* GETSUBCOMPDESC(int16_t component, int16_t subcomponent, char* buffer, int16_t length)
{
    return copyField(find(component, subcomponent), &SetupComponent::description, buffer, length);
}

int16_t ISCOMPCHECKED(int16_t component)
{
    return isChecked(find(component));
}

int16_t ISSUBCOMPCHECKED(int16_t component, int16_t subcomponent)
{
    return isChecked(find(component, subcomponent));
}

void SETCOMPCHECKED(int16_t component, int16_t checked)
{
    if (SetupComponent* entry = find(component))
        entry->setChecked(checked);
}

void SETSUBCOMPCHECKED(int16_t component, int16_t subcomponent, int16_t checked)
{
    if (SetupComponent* entry = find(component, subcomponent))
        entry->setChecked(checked);
}

int16_t ISCOMPSELECTED(int16_t component)
{
    return isSelected(find(component));
}

int16_t ISSUBCOMPSELECTED(int16_t component, int16_t subcomponent)
{
    return isSelected(find(component, subcomponent));
}

int16_t UNCHECKALL()
{
    for (int16_t component = 0; component < GETNUMCOMPS() - instpnl::pseudoComponentCount; ++component)
        SETCOMPCHECKED(component, false);
    return 0;
}

int32_t GETCOMPCOST(int16_t component, CostMode mode)
{
    SetupComponent* entry = find(component);
    return entry ? saturated(model.componentCost(*entry, mode)) : 0;
}

int32_t GETSUBCOMPCOST(int16_t component, int16_t subcomponent, CostMode mode)
{
    SetupComponent* entry = find(component, subcomponent);
    return entry ? saturated(model.subcomponentCost(*entry, mode)) : 0;
}

const instpnl::DriveCost* GETCHECKEDCOSTS(CostMode mode)
{
    const DriveBytes needed = model.bytesNeeded(mode);
    std::string complaint;
    for (int index = 0; index < setup::driveCount; ++index) {
        const char drive[] = {char('A' + index), ':', 0};
        const int64_t free = needed[index] ? StepDriveFreeSpace(drive) : 0;
        driveCosts[index] = {saturated(needed[index]), saturated(free)};
        if (needed[index] > free)
            complaint += scriptText(Text::DriveTooSmall, drive[0], (needed[index] - free) / 1024);
    }
    constexpr const char* complaintSymbol = "DiskSpaceNeeded";
    if (complaint.empty())
        StepRemoveSymbol(complaintSymbol);
    else
        setSymbol(complaintSymbol, complaint);
    return driveCosts.data();
}

int16_t MAKECOPYLIST()
{
    if (model.sourceDirectory.empty())
        model.sourceDirectory = symbol("STF_SRCDIR");
    GETCHECKEDCOSTS(CostMode::ForCopying);
    model.makeCopyList();
    return 0;
}

int16_t ADDFILESTOCOPYLIST(const char* section, const char* key, const char* source, const char* destination)
{
    std::string directory = expandSymbols(destination);
    if (setup::startsAtDrive(directory) && directory.size() == 2)
        directory += '\\';
    if (isSameFile(systemPath(directory), systemPath(source)))
        return 0;
    if (!FISDIRWRITABLE(directory.c_str()))
        return showMessage(scriptText(Text::CannotWriteDestination, section, key, directory));
    return *key ? StepAddSectionKeyFile(section, key, source, directory.c_str())
                : StepAddSectionFiles(section, source, directory.c_str());
}

int16_t COMPARESYMBOLVALUE(const char* text, const char* value)
{
    return equalsIgnoringCase(expandSymbols(text), value);
}
