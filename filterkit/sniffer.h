#pragma once

#include "include/io_object.h"

#include <string_view>

namespace glancer {

/// Names a picture's format from its first kilobyte, as the filter table spells it, or "?". The filter kit's own
/// recognition, which owes nothing to the detector.
std::string_view FormatSniffer(IoObject& source);

} // namespace glancer
