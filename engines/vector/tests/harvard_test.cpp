/*
 * Assembles presentations, charts and symbol files from raw records, runs them through phase one
 * as hg and checks the listed metafile elements, or that nothing is written for damaged input. The
 * two shapes defined first serve as building blocks in several tests, so changing their numbers
 * changes expectations throughout.
 */
#include "engines/vector/tests/chart_files.h"
#include "engines/vector/tests/listing.h"

namespace glancer::test {
namespace {

const Data circle = opRecord(0x1021, le16(500, 400, 100, 100));
const Data triangle = le16(0, 0, 10, 0, 0, 10);

TEST(HarvardGraphics, DrawsAPresentationAcrossItsRecords)
{
    // The colour and pattern records after the circle end the first list, yet they govern the arc
    // that opens the second: drawing state must carry over. The arc has radii 100 and 50 and runs
    // from 0 to 90 degrees, hence its ends 600 400 and 500 450. The line record counts two points,
    // so the triangle's third is left out.
    const Bytes file = throughPhase(
        1, "hg",
        harvardPresentation(
            {opRecord(0x1110, u8(4, 0, 0, 0)), circle, opRecord(0x1110, u8(255, 0, 0, 0)), opRecord(0x112E, u8(2))},
            {opRecord(0x1047, le16(500, 400, 100, 50, 1, 0, 90)), opRecord(0x1020, le16(1, 1, 0, 5)),
             opRecord(0x1023, zeros(1)), opRecord(0x1060, {le16(3, 1, 99), triangle}),
             opRecord(0x1050, {le16(0, 2, 2, 1), triangle}), opRecord(0x10A0, {le16(3), triangle, le16(20, 9, 0)}),
             harvardText(le16(100, 900, 300, 800), 10, 2, "Title")}));
    EXPECT_THAT(listing(file, {"VDC E", "F ", "HATCH", "CIRC", "ELLIP", "POLY", "MARKER T", "CHARACTER", "AT"}),
                ElementsAre("VDC EXTENT 0 0 2000 1500", "F 170 0 0 2", "HATCH INDEX 1", "CIRCLE 500 400 100",
                            "F 0 0 0 0", "HATCH INDEX 175",
                            "ELLIPTICAL ARC CLOSE 500 400 600 400 500 450 600 400 500 450 0", "F 0 0 0 0",
                            "HATCH INDEX 1", "POLYGON 0 0 10 0 0 10", "POLYLINE 0 0 10 0", "MARKER TYPE 4",
                            "POLYMARKER 0 0 10 0 0 10", "CHARACTER HEIGHT 150", "CHARACTER ORIENTATION 0 360 600 0",
                            "AT 200 900 Title"));
}

TEST(HarvardGraphics, DrawsTheElementsOfChartsAndSymbols)
{
    const Data elements{le16(18), harvardElement(1, {le16(5, 1, 8, 0, 0), u8(1), "abc"}),
                        harvardElement(3, {le16(5, 1, 21, 3, 3, 3, 1), triangle}),
                        harvardElement(6, {le16(22, 1, 2, 1, 24, 3, 0), triangle})};
    // The same elements must draw alike from a chart and from symbol 1 of a symbol file. The names
    // are matched as prefixes, so "LINE WIDTH 1" lets 15 through.
    for (const Bytes& file :
         {throughPhase(1, "hg", harvardChart(elements)), throughPhase(1, "hg", harvardSymbols(elements), 1)}) {
        EXPECT_THAT(listing(file, {"L ", "LINE WIDTH 1", "POLY", "EDGE V", "F "}),
                    ElementsAre("L 0 0 170 2", "LINE WIDTH 15", "POLYLINE 0 0 10 0 0 10 0 0", "EDGE VISIBILITY 0",
                                "F 0 170 0 3", "POLYGON 0 0 10 0 0 10"));
    }
    for (const int missing : {-1, 0, 60})
        EXPECT_THAT(throughPhase(1, "hg", harvardSymbols(elements), missing), IsEmpty());
}

TEST(HarvardGraphics, RefusesDamage)
{
    const Data whole = harvardPresentation(circle);
    // Among these are a circle that breaks off after its first number and a record of four bytes
    // that announces 9000.
    for (const Data& bad : {padded(whole, whole.size() - 8), harvardPresentation(le16(0x1021, 500)),
                            harvardPresentation(opRecord(0x1061, le16(9000, 0))),
                            harvardPresentation(opRecord(0x10B0, padded(le16(999, 999), 60))),
                            Data{"Falc", opRecord(0)}, harvardChart(le16(77)), harvardChart(le16(20, 0, 3))})
        EXPECT_THAT(throughPhase(1, "hg", bad), IsEmpty());
}

} // namespace
} // namespace glancer::test
