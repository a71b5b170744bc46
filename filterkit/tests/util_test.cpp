/*
 * Exercises the exported helper functions through their C-style interface: streams, lists,
 * palettes, font aliases, flattening and RTF pictures. Returned blocks are mostly held in Owned,
 * while the alias list is released by its own reset function. Expected counts and bytes are exact,
 * so a change in rounding or layout shows up here.
 */
#include "codec/byte_writer.h"
#include "codec/streams.h"
#include "tests/support/pictures.h"
#include "tests/support/support.h"

#include <cmath>

namespace glancer::test {
namespace {

TEST(IoObject, BehavesAlikeInMemoryAndOnFile)
{
    // 128 bytes of header and 6 of content make 134, so a limit of 134 permits the memory copy and
    // 133 does not. "junk" has no leading number and selects the default limit.
    const Path file = makeFile("data", std::string(128, '-') + "abcdef");
    for (const auto& [limit, mode] :
         {std::pair{"134", IoMode::Memory}, {"133", IoMode::File}, {"junk", IoMode::Memory}}) {
        SCOPED_TRACE(limit);
        ::setenv("MRIFMAXINMEMSIZE", limit, true);
        const Owned<IoObject> owner(MRCREATEIOOBJECT(file.c_str(), "rb"));
        IoObject* io = owner.get();
        io->flags = IoObject::hidesHeader;
        ASSERT_TRUE(MRISIOOBJ(io) && io->open(io));
        EXPECT_EQ(io->mode, mode);
        EXPECT_EQ(io->size, 134);

        char text[8]{};
        // Two bytes before the end is offset 132 in the file, which tell reports as 4 because the
        // 128 hidden bytes do not count.
        EXPECT_TRUE(io->seek(io, -2, SeekOrigin::End));
        EXPECT_EQ(io->tell(io), 4);
        EXPECT_EQ(io->read(io, text, 7), 2);
        // fseek accepts a position beyond the end, whereas the memory copy refuses it.
        EXPECT_EQ(io->seek(io, 1, SeekOrigin::End), mode == IoMode::File);
        // Reopening moves back to the first byte after the hidden header.
        EXPECT_TRUE(io->close(io) && io->open(io));
        EXPECT_EQ(io->read(io, text, 7), 6);
        EXPECT_STREQ(text, "abcdef");
    }
    EXPECT_FALSE(MRCREATEIOOBJECT("missing", "rb"));
    EXPECT_FALSE(MRISIOOBJ(""));
}

TEST(IoObject, CloseReportsBytesThatWereLost)
{
    const Owned<IoObject> io(MRCREATEIOOBJECT("/dev/full", "wb"));
    // The write succeeds because the bytes only reach a buffer; the device refuses them when
    // closing flushes it.
    ASSERT_TRUE(openStream(*io) && writeTo(*io, asBytes("buffered")));
    EXPECT_FALSE(closeStream(*io));
}

TEST(Lists, HaveTheirLimits)
{
    EXPECT_TRUE(Owned<PointList>(MRCREATEPTSLIST(8192)));
    EXPECT_FALSE(MRCREATEPTSLIST(8193));
    EXPECT_FALSE(MRCREATEPTSLIST(-1));
    EXPECT_FALSE(MRCREATECTABLE(-1));
}

TEST(Palette, NumbersColoursAsTheyAppearAndFallsBackToGrey)
{
    Bytes few = fromHex("FF0000 0000FF FF0000");
    uint8_t* row = few.data();
    const Owned<ColorTable> small(MRRGBTOPALETTE(&row, 3, 1, false));
    EXPECT_THAT(std::span(few).first(3), testing::ElementsAre(0, 1, 0));
    ASSERT_EQ(small->count, 16);
    // Two colours were found, so entry 2 is the first to come from the grey table.
    EXPECT_THAT(colorsOf(small.get()).first(3), testing::ElementsAre(Rgb{255, 0, 0}, Rgb{0, 0, 255}, Rgb{2, 2, 2}));

    ByteWriter ramp;
    for (int i = 0; i < 257; ++i)
        ramp.u8(200).u16(i);
    Bytes many = ramp.data();
    row = many.data();
    EXPECT_FALSE(MRRGBTOPALETTE(&row, 257, 1, false));
    // A refused conversion must leave the pixels as they were, since the next call converts the
    // same rows.
    EXPECT_EQ(many, ramp.data());
    const Owned<ColorTable> grey(MRRGBTOPALETTE(&row, 257, 1, true));
    EXPECT_EQ(grey->entries[many[100]], (Rgb{119, 119, 119}));
}

TEST(AliasNames, TheLastLineOfTheSectionWins)
{
    // The heading is followed by a carriage return, the first Helv precedes the section and the
    // last Tms follows it.
    const Path file =
        makeFile("fonts", "Helv=No\n[CGMALIASFONTNAMES]\r\nHelv=Helvetica\r\n;Tms=No\nHelv=Arial\r\n[Next]\nTms=No");
    AliasNameList* list = MRSETALIASFNAME(file.c_str(), "CGM");
    EXPECT_STREQ(MRGETALIASFNAME(list, "Helv"), "Arial");
    for (const char* name : {"helv", "Tms", ";Tms"})
        EXPECT_EQ(MRGETALIASFNAME(list, name), nullptr);
    MRRESETALIASFNAME(list);
}

TEST(Flattening, Arcs)
{
    const Owned<PointList> whole(MRARCTOPOLYLINES({10, 20}, 0, 1000, 500, 0, 0));
    EXPECT_EQ(pointsOf(whole.get()).front(), (Point{1010, 20}));
    EXPECT_EQ(pointsOf(whole.get()).back(), (Point{1010, 20}));
    EXPECT_EQ(whole->count, 721);

    const Owned<PointList> throughZero(MRARCTOPOLYLINES({}, 90, 1000, 1000, 350, 370));
    // From 350 to 370 degrees is 20 degrees in half-degree steps, hence 41 points with zero
    // degrees at index 20.
    ASSERT_EQ(throughZero->count, 41);
    EXPECT_EQ(throughZero->points[20], (Point{0, 1000}));

    EXPECT_TRUE(Owned<PointList>(MRARCTOPOLYLINES({}, 0, 10, 10, 1e300, -1e300)));
    EXPECT_FALSE(MRARCTOPOLYLINES({}, 0, 10, 10, INFINITY, NAN));
}

TEST(Flattening, Curves)
{
    const std::vector<Point> controls{{0, 0}, {0, 8000}, {8000, 8000}, {8000, 0}};
    const Owned<PointList> curve(MRCURVETOPOLYLINES(makePointList(controls).get()));
    // Four halvings give 16 pieces of four points that share their ends: 16 * 3 + 1 = 49.
    ASSERT_EQ(curve->count, 49);
    EXPECT_EQ(curve->points[24], (Point{4000, 6000}));
    for (const size_t count : {0, 3})
        EXPECT_FALSE(MRCURVETOPOLYLINES(makePointList(std::span(controls).first(count)).get()));
}

TEST(PictureToRtf, WrapsABitmapInAMetafileOfWholeWords)
{
    // Twelve header bytes and 29 of filling make 41, an odd size that needs a padding byte.
    const Bytes bitmap = ByteWriter().u32(40).u32(3).u32(2).fill(29, 0xAB).data();
    const PictureBlock block{bitmap.data(), 41};
    uint32_t length = 0;
    const Owned<char> text(PICTURETORTF(&block, 41, 100, 200, false, &length, true, nullptr));
    EXPECT_THAT(text.get(), testing::StartsWith("{\\rtf1\\ansi\n{\\pict\\wmetafile8\\picwgoal100\\pichgoal200\n"
                                                "010009000003380000000100230000000000050000000c0202000300"));
    EXPECT_THAT(text.get(), testing::EndsWith("\nabab00030000000000\n}\n}\n"));
    EXPECT_EQ(length, std::string_view(text.get()).size() + 1);

    const PictureBlock* metafile = nullptr;
    EXPECT_TRUE(Owned<char>(PICTURETORTF(&block, 0, 1, 1, true, nullptr, false, &metafile)));
    EXPECT_EQ(metafile, &block);
}

} // namespace
} // namespace glancer::test
