#pragma once

#include "display/document/box.h"

namespace glancer::document {

/// Fills lines of that width with a paragraph's pieces, which have no places yet. The face is an empty paragraph's.
Box breakIntoLines(const std::vector<Piece>& pieces, const ParagraphFormat& format, const Typeface& emptyFace,
                   qsizetype offset, double width);

} // namespace glancer::document
