#pragma once

// The registration database: a tree of keys, each with one text value. A key is named by its path, with backslashes
// and in any case. The user's changes lie over the defaults in the installation's "defaults" folder, and every call
// sees what other processes have written.

#include "platform/profile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glancer::registry {

/// A key below the suite's own root.
std::string suiteKey(std::string_view section, std::string_view name = {});

/// Nothing for a missing key; empty for one that only holds other keys.
std::optional<std::string> value(std::string_view key);
using Entry = Profile::Entry;

/// The key and all below it, the shipped ones first. Of two entries with one name, the later holds.
std::vector<Entry> entriesFrom(std::string_view root);

/// Makes the key if it is missing.
bool setValue(std::string_view key, std::string_view value);
/// Removes the key with all that is below it, shipped or not.
bool remove(std::string_view key);

} // namespace glancer::registry
