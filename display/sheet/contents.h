#pragma once

// A reader opens one sheet, and cannot say why it has none to give. So the host walks the file's records itself.

#include "include/io_object.h"

#include <optional>
#include <string>
#include <vector>

namespace glancer::display::sheet {

struct SheetEntry {
    std::string name; ///< UTF-8
    int32_t selector = 0;
    std::optional<int> codePage; ///< of the sheet's texts, where the file names one
    bool hasContent = false;
    bool isWhole = false; ///< its records go on to their end mark
};

// Both take an open file, and throw for a password, an unknown version or a file without worksheets.
std::vector<SheetEntry> excelSheets(IoObject& file);
std::vector<SheetEntry> lotusSheets(IoObject& file);

} // namespace glancer::display::sheet
