/*
 * Picks a code page for each text and decodes with it. The constructor settles whether the
 * workbook's page overrules the fonts, and pages are opened on first use and kept.
 */
#include "display/sheet/script.h"

namespace glancer::display::sheet {

namespace {

constexpr int windowsWestern = 1252;

} // namespace

Script::Script(std::optional<int> workbookCodePage)
    : m_western(*CodePage::open(windowsWestern))
{
    if (!workbookCodePage)
        return;
    // Excel's own number for Windows-1252 leaves the fonts their say, as 1252 does.
    const std::optional<CodePage>& page = opened(*workbookCodePage);
    if (!page || page->number() != windowsWestern)
        m_workbook = workbookCodePage;
}

std::string Script::toUtf8(std::string_view text, const SheetFont& font)
{
    const std::optional<int> own = font.present ? codePageOfCharacterSet(font.characterSet) : std::nullopt;
    if (const std::optional<int> number = m_workbook ? m_workbook : own)
        return codePage(*number).toUtf8(text);
    return m_western.toUtf8(text);
}

const std::optional<CodePage>& Script::opened(int number)
{
    // An empty entry records a page that could not be opened, so it is not tried again. A map's
    // elements stay in place when others are added, so references returned earlier remain valid.
    auto found = m_opened.find(number);
    if (found == m_opened.end())
        found = m_opened.emplace(number, CodePage::open(number)).first;
    return found->second;
}

const CodePage& Script::codePage(int number)
{
    const std::optional<CodePage>& page = opened(number);
    return page ? *page : m_western;
}

} // namespace glancer::display::sheet
