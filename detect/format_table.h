#pragma once

#include "include/detection.h"

#include <string_view>

namespace glancer::detect {

struct FormatRow {
    FormatCode code;
    std::string_view longName;
    DocumentClass documentClass; ///< None where the file's contents decide
    std::string_view shortCode;
};

/// Null for a number that is no format's.
const FormatRow* findFormat(FormatCode code);

} // namespace glancer::detect
