/*
 * Checks how WindowMapping turns window coordinates into picture coordinates with y upward. The
 * picture's size is settled first, by the extents and fixPictureSize; windows set later are scaled
 * into it.
 */
#include "codec/wmf_mapping.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using wmf::WindowMapping;
using enum WindowMapping::Rescaling;

TEST(WindowMapping, TurnsYUpwardAndScalesLaterWindowsIntoThePicture)
{
    WindowMapping window(OtherExtent);
    window.setExtent({200, 100});
    window.setExtent({0, 50});
    EXPECT_EQ(window.pictureBounds(), (Bounds{0, 0, 200, 100}));
    window.fixPictureSize();
    EXPECT_EQ(window.map(10, 20), (Point{10, 80}));

    // Twice as large, turned over and moved.
    window.setFrame({{400, 200}, {-400, -200}});
    // x is (390 - 400) * 200 / -400 = 5, and y is 100 - 5 = 95.
    EXPECT_EQ(window.map(390, 190), (Point{5, 95}));
    EXPECT_EQ(std::tuple(window.width(10), window.height(10), window.advance(10)), std::tuple(5, 5, -4));
    EXPECT_EQ(window.pictureBounds(), (Bounds{0, 0, 200, 100}));
}

TEST(WindowMapping, RoundsAWindowThatOnlyMovesWhereThatIsRescaled)
{
    // The extent stays the same, so OtherExtent maps 40 - 50 to -10 unscaled. OtherWindow rescales
    // for the new origin too, and its rounding gives -9.
    for (const auto& [rescaling, mapped] : {std::pair(OtherExtent, Point{-10, 100}), {OtherWindow, {-9, 100}}}) {
        WindowMapping window(rescaling);
        window.setExtent({200, 100});
        window.fixPictureSize();
        window.setOrigin({50, 0});
        EXPECT_EQ(window.map(40, 0), mapped);
    }
}

} // namespace
} // namespace glancer::test
