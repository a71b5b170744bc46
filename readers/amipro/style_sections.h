#pragma once

#include "readers/amipro/section_lines.h"
#include "readers/amipro/sections.h"

namespace glancer::amipro {

/// Reads one of the sections under [tag]. One that it does not know is left unread.
void readStyleSection(std::string_view tag, SectionLines& lines, Style& style);

} // namespace glancer::amipro
