#pragma once

#include "display/document/document.h"
#include "include/document_reader.h"

namespace glancer::document {

/// Has the Ami Pro reader read the file. Throws when the file cannot be opened or is refused outright.
Document readDocument(const Path& file);
/// The same through a reader already at hand, such as one whose streams a test counts.
Document readDocument(const Path& file, const ReaderInterface& reader);

} // namespace glancer::document
