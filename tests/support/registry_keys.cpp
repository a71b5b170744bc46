/*
 * Finds the direct children of a key by cutting each deeper entry's key down to the one name that
 * follows it.
 */
#include "tests/support/registry_keys.h"

#include "platform/registry.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer::registry {

std::vector<std::string> subkeys(std::string_view key)
{
    std::vector<std::string> names;
    for (const Entry& entry : entriesFrom(key)) {
        if (entry.key.size() == key.size())
            continue;
        // For key A, both A\B and A\B\C give B, which is kept once.
        const std::string_view name = split(std::string_view(entry.key).substr(key.size() + 1), '\\').front();
        if (std::ranges::none_of(names, [&](const std::string& known) { return equalsIgnoringCase(known, name); }))
            names.emplace_back(name);
    }
    return names;
}

} // namespace glancer::registry
