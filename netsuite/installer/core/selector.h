#pragma once

#include <string_view>

namespace glancer::installer {

/// Evaluates a selector expression such as "@tcp & ~(@dos | @upgrade)". An operand is true when it begins with "y",
/// and a malformed expression is false.
bool isTrue(std::string_view selector);

} // namespace glancer::installer
