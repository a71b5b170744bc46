#pragma once

#include "codec/code_page.h"
#include "include/sheet_reader.h"

#include <map>

namespace glancer::display::sheet {

/// Turns the texts of one workbook to UTF-8. Its code page holds where it names one other than Windows-1252; else a
/// text is in the letters of its font's character set. Windows-1252 stands in for a code page that cannot be read.
class Script {
public:
    explicit Script(std::optional<int> workbookCodePage = std::nullopt);

    std::string toUtf8(std::string_view text, const SheetFont& font);

private:
    const std::optional<CodePage>& opened(int number);
    const CodePage& codePage(int number);

    CodePage m_western;
    std::optional<int> m_workbook;
    std::map<int, std::optional<CodePage>> m_opened;
};

} // namespace glancer::display::sheet
