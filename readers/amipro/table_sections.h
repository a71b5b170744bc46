#pragma once

#include "readers/amipro/section_lines.h"
#include "readers/amipro/sections.h"

namespace glancer::amipro {

/// Reads [tbl] or one of the sections under it. One that it does not know is left unread.
void readTableSection(std::string_view tag, SectionLines& lines, Table& table);

} // namespace glancer::amipro
