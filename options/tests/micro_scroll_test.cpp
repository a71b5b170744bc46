/*
 * Drives a spin control through window messages and mouse events, and checks its replies, its
 * painting and what it reports. A range travels packed in one number, the minimum in the low word
 * and the maximum in the high one. The second and third tests read the reports from the notes that
 * an `Associate` keeps, where order and count matter as much as content.
 */
#include "options/micro_scroll.h"
#include "platform/ui/windows.h"
#include "tests/support/ui.h"

#include <fmt/format.h>

namespace glancer::test {
namespace {

using options::MicroScroll;
using testing::ElementsAre;
using enum MicroScroll::Request;
using enum MicroScroll::Style;

/// Notes each message as "number wParam value".
struct Associate : QWidget, Receiver {
    intptr_t receive(const Message& message) override
    {
        // The message number is in hexadecimal, the other two in decimal. Whatever arrives must
        // carry a `Report`, since its value is read each time.
        heard.push_back(
            fmt::format("{:x} {} {}", message.id, message.wParam, message.record<MicroScroll::Report>()->value));
        return 0;
    }

    std::vector<std::string> heard;
};

TEST(MicroScroll, TakesItsRangeFromItsText)
{
    // A missing number, a stray letter or one too large for a word discards the whole text,
    // leaving 0 to 9 at 5. A position outside a good range costs only itself: 21 is not within 10
    // to 20, so the middle, 15, is taken.
    const std::tuple<const char*, intptr_t, intptr_t> cases[] = {
        {"1,9999,5000", 9999 << 16 | 1, 5000},
        {"10,20,21", 20 << 16 | 10, 15},
        {"1,20,", 9 << 16, 5},
        {"1,2x,3", 9 << 16, 5},
        {"1,70000,3", 9 << 16, 5},
    };
    for (const auto& [text, range, position] : cases) {
        MicroScroll spin(nullptr, 7, RangeInText, text);
        EXPECT_EQ(ui::sendMessage(&spin, GetRange), range) << text;
        EXPECT_EQ(ui::sendMessage(&spin, GetPosition), position) << text;
    }
}

TEST(MicroScroll, TellsItsAssociateOfChangesAndRefusesBadOnes)
{
    // Declared before the control, so that they are destroyed after it.
    Associate parent, other;
    MicroScroll spin(&parent, 7, Horizontal);
    EXPECT_EQ(ui::sendMessage(&spin, SetPosition, 10), -1);
    EXPECT_EQ(ui::sendMessage(&spin, SetPosition, 0), 5);
    EXPECT_EQ(ui::sendMessage(&spin, SetRange, 0, 10 << 16 | 10), -1);
    // The reply is the former range, which shows that the refused 10 to 10 changed nothing.
    // Position 0 would fit the new range too, yet it moves to the middle, 50.
    EXPECT_EQ(ui::sendMessage(&spin, SetRange, 0, 100 << 16), 9 << 16);
    EXPECT_EQ(ui::sendMessage(&spin, SetAssociate, 0), -1);
    ui::sendMessage(&spin, SetAssociate, reinterpret_cast<uintptr_t>(&other));
    EXPECT_THAT(parent.heard, ElementsAre("114 5 0", "111 7 3", "114 5 50", "111 7 2"));
    EXPECT_THAT(other.heard, ElementsAre("111 7 1"));

    // Here 0 is the refusal, unlike the -1 above.
    EXPECT_EQ(ui::sendMessage(&spin, SetColour, MicroScroll::ColourCount, 0xff), 0);
    EXPECT_EQ(ui::sendMessage(&spin, SetColour, MicroScroll::Face, 0xff), -1);
    spin.resize(40, 20);
    EXPECT_EQ(spin.grab().toImage().pixelColor(3, 3), Qt::red);
}

TEST(MicroScroll, StepsAtOnceAndRepeatsWhileHeld)
{
    Associate parent;
    MicroScroll spin(&parent, 7, Vertical | Inverted | RangeInText, "0,6,5");
    spin.resize(20, 20);
    const QPoint upper(10, 3), lower(10, 17);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, upper);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, upper);
    ui::sendMessage(&spin, SetQuietAtLimit, true);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, upper);
    // The first click goes from 5 to 6, the second reports the limit again, and the third is
    // silent.
    EXPECT_THAT(parent.heard, ElementsAre("115 0 6", "115 0 6"));

    QTest::mousePress(&spin, Qt::LeftButton, {}, lower);
    EXPECT_EQ(parent.heard.back(), "115 1 5");
    EXPECT_TRUE(QTest::qWaitFor([&] { return parent.heard.back() == "115 1 0"; }, 20'000));
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, lower);
}

} // namespace
} // namespace glancer::test
