#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glancer::installer {

/// Decimal, or hexadecimal after "0x". 0 when there is no number of 32 bits.
int64_t numberFrom(std::string_view text);

/// Replaces each "@name" by that symbol's value, or by `whenEmpty`.
std::string expandSymbols(std::string_view text, std::string_view whenEmpty = {});

/// The fields between the commas of a configuration value, without their quotes. A quote that is not closed ends the
/// setup.
std::vector<std::string> splitFields(std::string_view value, size_t maximum = SIZE_MAX);

std::string joinPath(const std::string& directory, const std::string& name);

} // namespace glancer::installer
