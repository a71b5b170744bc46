/*
 * Checks how a typed quantity becomes a stored word and then text again, and how it steps, for
 * margins held in twentieths of a point and for percentages.
 */
#include "options/quantity.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using namespace options;

TEST(Quantity, ReadsAndShowsWhatTheUserTypes)
{
    // A refused text still yields a word. 101 mm is 5725.98 units, cut to 5725, which shows as 101
    // again because showing rounds; 46 inches would be 66240, so the word stops at 32767, shown as
    // 22.8.
    const struct {
        Quantity quantity;
        const char* typed;
        bool accepted;
        int16_t word;
        const char* shown;
    } cases[] = {
        {metricMargin, "25", true, 1417, " 25mm"},   {metricMargin, "100mm", true, 5669, "100mm"},
        {metricMargin, "101", false, 5725, "101mm"}, {inchMargin, "1.5\"", true, 2160, "1.5\""},
        {inchMargin, ".7", true, 1008, "0.7\""},     {inchMargin, "", true, 0, "0.0\""},
        {inchMargin, "-1", false, -1440, "-1.0\""},  {inchMargin, "46", false, INT16_MAX, "22.8\""},
        {pageZoom, " 10%", true, 10, " 10%"},        {pageZoom, "201", false, 201, "201%"},
        {pictureScale, "+400", true, 400, "400%"},   {pictureScale, "1e2", false, 1, "  1%"},
        {pictureScale, "nan", false, 0, "  0%"},
    };
    for (const auto& [quantity, typed, accepted, word, shown] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(quantity.accepts(typed), accepted);
        EXPECT_EQ(quantity.wordOf(typed), word);
        EXPECT_EQ(quantity.textOf(word), shown);
    }
}

TEST(Quantity, StepsUpToItsLimitsAndNoFurther)
{
    EXPECT_EQ(pageZoom.stepped("10", false), " 10%");
    EXPECT_EQ(pageZoom.stepped("10", true), " 20%");
    // A step that would pass the limit is not shortened: 205 is too much, so 195 stays.
    EXPECT_EQ(pageZoom.stepped("195", true), "195%");
    EXPECT_EQ(inchMargin.stepped("3.9\"", true), "4.0\"");
    EXPECT_EQ(inchMargin.stepped("0.1\"", false), "0.0\"");
}

} // namespace
} // namespace glancer::test
