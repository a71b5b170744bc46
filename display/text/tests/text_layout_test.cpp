/*
 * Checks how TextLayout cuts a text into rows and pages, with a layout in which a character is one
 * unit wide so that widths can be counted by hand.
 */
#include "display/text/text_layout.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using display::TextLayout;
using testing::ElementsAre;

TextLayout typewriter(size_t rowsPerPage = SIZE_MAX)
{
    TextLayout::Metrics metrics{.tabWidth = 4, .rowWidth = 8, .rowsPerPage = rowsPerPage};
    metrics.advances.fill(1);
    return TextLayout(metrics);
}

std::vector<std::string_view> rowsOf(const TextLayout& layout, std::string_view text)
{
    std::vector<std::string_view> rows;
    for (size_t row = 0; row < layout.rowCount(); ++row)
        rows.push_back(layout.rowText(text, row));
    return rows;
}

TEST(TextLayout, BreaksAlikeHoweverTheTextArrives)
{
    const std::string_view text = "dos\r\nmac\r\runix\none two three\nunbreakable\na\tb\tc";
    // The cut also falls between \r and \n and inside words, so the first call must hold back a
    // row that more text could change.
    for (size_t first = 0; first <= text.size(); ++first) {
        TextLayout layout = typewriter();
        layout.extend(text.substr(0, first), false);
        layout.extend(text, true);
        // "one two " fills the eight units and the next letter breaks the row. The tabs of the
        // last line lead to 4 and 8, so c would end at 9.
        ASSERT_THAT(rowsOf(layout, text),
                    ElementsAre("dos", "mac", "", "unix", "one two ", "three", "unbreaka", "ble", "a\tb\t", "c"));
    }
}

TEST(TextLayout, APageEndsWhenFullOrAtAFormFeed)
{
    TextLayout layout = typewriter(2);
    layout.extend("a\nb\nc\fd\ne\f", true);
    // Row 2 starts a page because two rows fill the first, row 3 because of the form feed. The
    // final form feed opens no page, as no row follows it.
    ASSERT_EQ(layout.pageCount(), 3u);
    EXPECT_THAT((std::array{layout.firstRowOf(1), layout.firstRowOf(2), layout.firstRowOf(3)}), ElementsAre(2, 3, 5));
}

} // namespace
} // namespace glancer::test
