#pragma once

// What the viewer keeps in the registry. data/defaults/viewer.reg describes the values.

#include "platform/paths.h"

#include <string>
#include <string_view>

namespace glancer::viewer {

std::optional<std::string> ReadRegString(std::string_view section, std::string_view name);
std::optional<int> readRegNumber(std::string_view section, std::string_view name);
/// Changes a value under SETTINGS, and never makes one.
bool WriteRegString(std::string_view name, std::string_view text);

class RecentFiles {
public:
    static constexpr size_t capacity = 4;

    /// Drops the files that are gone, from the registry too.
    void load();
    void save() const;

    void add(const Path& file);
    /// The latest comes first.
    const std::vector<Path>& files() const { return m_files; }

private:
    std::vector<Path> m_files;
};

struct ToolbarSpec {
    static constexpr int separator = 0;

    int pictures; ///< the id of a strip in QBRES
    std::vector<int> commands;

    /// Nothing when the value is missing or incomplete.
    static std::optional<ToolbarSpec> read(std::string_view viewerName);
};

struct Placement {
    enum class State { Normal = 1, Minimized, Maximized };

    State state;
    int left, top, right, bottom; ///< in the normal state

    static std::optional<Placement> read();
    void write() const;
};

void restoreWorkingDirectory();
void saveWorkingDirectory();

} // namespace glancer::viewer
