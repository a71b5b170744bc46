#pragma once

#include "platform/paths.h"

namespace glancer::launch {

/// Copies a file, and expands one that was compressed for an installation disk (README.TX_ and the like). On failure
/// the target is as it was.
bool copyExpanding(const Path& source, const Path& target);

} // namespace glancer::launch
