/*
 * Feeds CGM precision elements, given as hex parameters, to Precisions and checks the widths it
 * then holds and the numbers it reads with them. The elements go in one after another through a
 * shared helper, because a new integer precision changes how many bytes later parameters take.
 * Both ways of narrowing wide numbers are tried on the same bytes, and widths that cannot be used
 * must throw.
 */
#include "codec/cgm_precisions.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using cgm::Element;
using cgm::Precisions;
using testing::ElementsAre;
using enum Precisions::Narrowing;

/// The precisions after these elements, each with its parameters.
Precisions afterElements(Precisions::Narrowing narrowing, const std::vector<std::pair<Element, std::string>>& elements)
{
    Precisions precisions(narrowing);
    for (const auto& [element, parameters] : elements) {
        const Bytes bytes = fromHex(parameters);
        ByteReader in(bytes, ByteOrder::Big);
        EXPECT_TRUE(precisions.read(element, in)) << parameters;
        // Each parameter must be used up to its last byte, so a number read at the wrong width
        // fails here even if its value comes out right.
        EXPECT_TRUE(in.atEnd()) << parameters;
    }
    return precisions;
}

TEST(CgmPrecisions, WidenTheNumbersThatFollowAndNarrowThemAsTheReaderWants)
{
    // The first parameter is still two bytes long. Its 0x20 makes integers 32 bits wide, so the
    // later ones take four bytes: LowWord finds 0x18 in 00000018, TopWord in 00180000, and those
    // 24 bits make 3 index bytes.
    const std::vector<std::pair<Element, std::string>> wide = {
        {Element::IntegerPrecision, "0020"},
        {Element::IndexPrecision, "00000018"},
        {Element::VdcIntegerPrecision, "00000020"},
        {Element::ColorPrecision, "00000010"},
    };
    // The engine reads a precision's number as an integer of the precision that holds.
    const Precisions top = afterElements(TopWord, {{Element::IntegerPrecision, "0020"},
                                                   {Element::IndexPrecision, "00180000"},
                                                   {Element::VdcIntegerPrecision, "00200000"},
                                                   {Element::ColorPrecision, "00100000"}});
    const Precisions low = afterElements(LowWord, wide);
    for (const Precisions& each : {top, low})
        EXPECT_EQ(std::tuple(each.integerBytes, each.indexBytes, each.vdcIntegerBits, each.colorBytes),
                  std::tuple(4, 3, 32, 2));

    const Bytes numbers = fromHex("00010002 FFFE0000 123456");
    ByteReader in(numbers, ByteOrder::Big);
    const auto readAll = [&](const Precisions& precisions) {
        in.seek(0);
        return std::vector<int>{precisions.integer(in), precisions.integer(in), precisions.index(in)};
    };
    // The top words of 00010002 and FFFE0000 are 1 and -2, the low words 2 and 0. The three-byte
    // index 123456 loses its last byte or its first.
    EXPECT_THAT(readAll(top), ElementsAre(1, -2, 0x1234));
    EXPECT_THAT(readAll(low), ElementsAre(2, 0, 0x3456));
}

TEST(CgmPrecisions, LeaveTheReaderToChooseItsRealsAndRefuseOddWidths)
{
    const Precisions precisions = afterElements(LowWord, {{Element::VdcType, "0001"},
                                                          {Element::RealPrecision, "0000 0009 0017"},
                                                          {Element::VdcRealPrecision, "0001 00000020 00000020"}});
    EXPECT_EQ(precisions.vdcType, cgm::VdcType::Real);
    EXPECT_EQ(precisions.real, (cgm::RealPrecision{cgm::RealForm::Floating, 9, 23}));
    EXPECT_EQ(precisions.vdcReal.bits(), 64);

    // Widths of 12 and 40 bits and a VDC type of 2 are refused. Each case starts from new
    // Precisions, so none depends on the one before.
    for (const auto& [element, parameters] : {std::pair(Element::IntegerPrecision, "000C"),
                                              {Element::ColorIndexPrecision, "0028"},
                                              {Element::VdcType, "0002"}}) {
        Precisions any;
        const Bytes bytes = fromHex(parameters);
        ByteReader in(bytes, ByteOrder::Big);
        EXPECT_THROW(any.read(element, in), FormatError) << parameters;
    }
    Precisions any;
    ByteReader none(ByteView{}, ByteOrder::Big);
    EXPECT_FALSE(any.read(Element::ColorValueExtent, none));
}

} // namespace
} // namespace glancer::test
