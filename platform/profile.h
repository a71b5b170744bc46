#pragma once

#include "platform/paths.h"

#include <functional>
#include <string>
#include <string_view>

namespace glancer {

/// An INI file. Sections and keys ignore case, and the first of a name counts. Order, comments and lines that mean
/// nothing here are written back as they were read.
class Profile {
public:
    struct Entry {
        std::string key;
        std::string value;
    };

    Profile() = default;
    explicit Profile(std::string_view text);

    /// A bare name is a file in the settings directory. A file that cannot be read is an empty profile.
    static Profile load(const Path& name);
    /// Reads, changes and replaces the file, while other writers wait.
    static bool update(const Path& name, const std::function<void(Profile&)>& change);

    std::vector<std::string> sections() const;
    /// In the file's order, with the values as they stand.
    std::vector<Entry> entries(std::string_view section) const;
    /// Without the quotes, where a pair encloses it.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::optional<int64_t> number(std::string_view section, std::string_view key) const;

    /// Line ends in the value become blanks.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    void remove(std::string_view section, std::string_view key);

    std::string text() const;

private:
    struct Section {
        std::string name;
        std::vector<std::string> lines; ///< the heading too; the first section has none
    };

    std::optional<size_t> indexOf(std::string_view section) const;

    std::vector<Section> m_sections{1};
    std::string m_lineEnd = "\n";
};

} // namespace glancer
