/*
 * Checks the text form in which the viewer's options are stored, one registry value for each kind
 * of document. The options are filled with their own word indexes, so a number in a stored text
 * tells which word of the structure it came from, and a field that reading left alone still shows
 * its index. Both tests write to the same suite key, so each sets or removes the values that it
 * depends on.
 */
#include "include/glreg.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tests/support/support.h"

#include <array>
#include <bit>
#include <cstring>
#include <numeric>

namespace glancer::test {
namespace {

std::string key(std::string_view kind = {})
{
    return registry::suiteKey("Options", kind);
}

/// Each word holds its own index.
ViewerOptions numberedOptions()
{
    std::array<int16_t, sizeof(ViewerOptions) / 2> words;
    std::iota(words.begin(), words.end(), 0);
    auto options = std::bit_cast<ViewerOptions>(words);
    // Clears the indexes behind the name's end as well, which the stored text does not carry and
    // the bytewise comparison would notice.
    std::ranges::fill(options.textFaceName, 0);
    copyText(options.textFaceName, "Old Face");
    return options;
}

TEST(OptionsStore, WritesEachWordInItsPlaceAndReadsItBack)
{
    ASSERT_TRUE(registry::remove(key()));
    ViewerOptions written = numberedOptions();
    // An index of 0 would look the same as a word never read, since `read` starts as zeros.
    written.generalFlag = -1;
    ASSERT_TRUE(WRITEOPTIONS(&written));

    // The order within a text is not always that of the structure, as 34 32 35 33 shows. Words 16
    // to 31 are the face name's 32 bytes.
    const std::pair<const char*, const char*> stored[] = {
        {"General", "-1 54 55"},
        {"WordProcessor", "1 2 3 4 5 6 7"},
        {"TextFiles", "11 12 13 14 34 32 35 33 15 'Old Face'"},
        {"RasterImages", "36 37 38 39 40 41"},
        {"VectorGraphics", "42 43 44 45 46"},
        {"Fax", "47 48 49 50 51 52"},
        {"SpreadSheet", "8 9 10"},
        {"CompressedFiles", "0"},
    };
    for (const auto& [kind, text] : stored)
        EXPECT_EQ(registry::value(key(kind)), text);

    ViewerOptions read{};
    ASSERT_TRUE(READOPTIONS(&read));
    EXPECT_EQ(std::memcmp(&read, &written, offsetof(ViewerOptions, saveOnExit)), 0);
    EXPECT_EQ(read.saveOnExit, 0);
}

TEST(OptionsStore, KeepsWhatItCannotRead)
{
    // Reading stops at the x, so the 2 behind it is not used and `ssGridlines` keeps its index,
    // 10.
    registry::setValue(key("SpreadSheet"), " +1\t0 x 2");
    registry::setValue(key("General"), "0 70000 0");
    registry::setValue(key("TextFiles"), "720 'Unclosed");
    registry::remove(key("WordProcessor"));

    ViewerOptions options = numberedOptions();
    EXPECT_FALSE(READOPTIONS(&options));
    EXPECT_EQ(options.ssHeadings, SheetSwitch::Off);
    EXPECT_EQ(int(options.ssGridlines), 10);
    EXPECT_EQ(int(options.windowArrangement), 54);
    EXPECT_EQ(options.textMarginLeft, 720);
    EXPECT_STREQ(options.textFaceName, "Old Face");
    EXPECT_EQ(options.wpZoomPercent, 7);
    // The fax words were numbered 47 to 52, so 100 can only have been read.
    EXPECT_EQ(options.faxScalePercent, 100) << "the kinds after a missing one are still read";

    // The name is found without the nine numbers that normally precede it, and is cut to 31
    // letters to leave room for the terminator.
    registry::setValue(key("TextFiles"), "'" + std::string(40, 'F') + "'");
    READOPTIONS(&options);
    EXPECT_EQ(options.textFaceName, std::string(31, 'F'));
}

} // namespace
} // namespace glancer::test
