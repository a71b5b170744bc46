#pragma once

#include "display/document/document.h"

namespace glancer::document {

/// Has the Ami Pro reader read the file. Throws when the file cannot be opened or is refused outright.
Document readDocument(const Path& file);

} // namespace glancer::document
