#pragma once

// What can be installed: components, their subcomponents, and the INF sections that hold the files of these.

#include "include/instpnl.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace glancer::installer {

/// Bytes for A: to Z:.
using DriveBytes = std::array<int64_t, setup::driveCount>;

struct InstallSection {
    std::string identifier;
    std::string section;
    std::string key; ///< empty for all files of the section
    std::string directory;
    std::string selector;

    DriveBytes bytes{};                     ///< of the files, whether or not they are selected
    std::optional<std::string> measuredFor; ///< the destination for which `bytes` holds
};

struct SetupComponent {
    std::string identifier; ///< also the symbol that says "yes" or "no"
    std::string description;
    std::string selector;
    std::string subcomponentSection;
    std::string installList;
    bool checked = true;
    std::optional<int64_t> cost; ///< as it was last worked out

    /// A component has subcomponents, the first of which holds its own files; a subcomponent has sections.
    std::vector<SetupComponent> subcomponents;
    std::vector<InstallSection> sections;

    void setChecked(bool state);
    bool isChosen() const;
};

using Components = std::vector<SetupComponent>;

/// From the file that VRNCFG has open. Faulty lines are reported, and the reading goes on.
Components readComponents(const std::string& infName);

namespace lists {
constexpr const char* extras = ";LN_ExtrasList";
constexpr const char* costs = ";LN_CostsList";
constexpr const char* needs = ";LN_NeedsList";
} // namespace lists

/// The components of one setup, and what follows from the choice among them.
struct ComponentModel {
    std::string sourceDirectory;
    Components components;

    int64_t subcomponentCost(SetupComponent& subcomponent, instpnl::CostMode mode) const;
    int64_t componentCost(SetupComponent& component, instpnl::CostMode mode) const;
    DriveBytes bytesNeeded(instpnl::CostMode mode);
    /// Leaves in every symbol whether its entry is installed.
    void makeCopyList() const;
    void writeToLog() const;

private:
    DriveBytes sectionBytes(InstallSection& section) const;
    void addToCopyList(const InstallSection& section) const;
};

} // namespace glancer::installer
