#pragma once

#include "display/document/layout.h"

namespace glancer::document {

/// Sets a frame off from what comes before it, and stands for a break that is not made.
constexpr double breakGap = 240;

/// Pours the body into the columns of its pages, of which there is at least one. They have sizes, but no places yet.
std::vector<Page> paginate(Materials& materials, Typesetter& typesetter, const ViewerOptions& options);

} // namespace glancer::document
