#pragma once

#include "readers/amipro/section_lines.h"
#include "readers/amipro/sections.h"

namespace glancer::amipro {

/// Reads [rght], [lft] or [frmlay]: a page, its margins and its columns.
void readPageSide(SectionLines& lines, PageSide& side);

/// A count, and then a type and a position for each tab.
Ruler readRuler(const std::function<std::optional<int32_t>()>& nextNumber);

} // namespace glancer::amipro
