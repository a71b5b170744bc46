#pragma once

#include "display/document/document.h"

#include <functional>

namespace glancer::document {

/// Is told each percentage, and answers whether to go on.
using ReadProgress = std::function<bool(int percent)>;

/// Has the Ami Pro reader read the file. Throws when the file cannot be opened or is refused outright.
Document readDocument(const Path& file, const ReadProgress& progress = {});

} // namespace glancer::document
