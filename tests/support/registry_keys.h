#pragma once

// What the tests ask of the registration database beyond what the suite asks of it.

#include <string>
#include <string_view>
#include <vector>

namespace glancer::registry {

/// The names of the keys directly below, the shipped ones first.
std::vector<std::string> subkeys(std::string_view key);

} // namespace glancer::registry
