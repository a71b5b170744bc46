#pragma once

// A reader opens one sheet, and cannot say why it has none to give. So the host walks the file's records itself.

#include "include/io_object.h"

#include <string>
#include <vector>

namespace glancer::display::sheet {

struct SheetEntry {
    std::string name; ///< ANSI
    int32_t selector = 0;
    bool hasContent = false;
    bool isWhole = false; ///< its records go on to their end mark
};

// Both take an open file, and throw for a password, an unknown version or a file without worksheets.
std::vector<SheetEntry> excelSheets(IoObject& file);
std::vector<SheetEntry> lotusSheets(IoObject& file);

} // namespace glancer::display::sheet
