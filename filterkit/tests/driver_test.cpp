/*
 * Drives whole conversions, single filters and the sniffer with small pictures built in memory,
 * and checks results, files and messages. Most pictures come from bitmap(); the filters are real
 * modules loaded by name. The tests that list the directory expect nothing in it but the files
 * they made themselves, so a leftover of a failed conversion shows up.
 */
#include "codec/dib.h"
#include "codec/streams.h"
#include "filterkit/open_picture.h"
#include "filterkit/sniffer.h"
#include "filterkit/writer.h"
#include "include/mrifcnvt.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "tests/support/support.h"

namespace glancer::test {
namespace {

using enum ConversionResult;

// The header takes 14 + 40 = 54 bytes. Rows are written without padding, so the width must be a
// multiple of four: 96 pixels make 288 bytes, which is already a multiple of four as BMP demands.
Bytes bitmap(int width, int height)
{
    ByteWriter out;
    out.text("BM").u32(54 + 3 * width * height).u32(0).u32(54);
    writeDibHeader(out, width, height, 24, {});
    return out.fill(3 * width * height, 0x55).data();
}

TEST(Driver, AFailureHasItsResultAndLeavesBothFilesAlone)
{
    const Bytes whole = bitmap(96, 48);
    makeFile("good", whole);
    // 500 bytes leave 446 for pixels: one row of 288 and a part of the second.
    makeFile("cut", ByteView(whole).first(500));
    const Bytes tall = bitmap(96, 960);
    // Half the file holds 479 whole rows of 960.
    makeFile("cut tall", ByteView(tall).first(tall.size() / 2));
    // A drawing whose records are all of unknown kinds draws nothing.
    makeFile("noise", Bytes{0xFF, 'W', 'P', 'C', 16, 0, 0,  0, 1,    0x16, 1, 0, 0, 0,    0, 0,
                            0x0F, 6,   1,   0,   16, 0, 16, 0, 0x55, 3,    1, 2, 3, 0x10, 0});
    makeFile("target", "old");
    // A second name for the same file. Converting "good" to "same" must be refused, which
    // comparing the paths would not achieve.
    std::filesystem::create_hard_link("good", "same");

    const struct {
        const char *from, *to, *source, *target;
        ConversionResult result;
    } cases[] = {
        {"bmp", "bmp", "missing", "target", NoStream}, {"bmp", "bmp", "good", "no/such/place", NoStream},
        {"bmp", "bmp", "good", "same", NoStream},      {"BMP", "bmp", "good", "target", NoReader},
        {"?", "bmp", "target", "new", NoReader},       {"note", "bmp", "good", "target", NoReader},
        {"bmp", "dump", "good", "target", NoWriter},   {"bmp", nullptr, "good", "target", NoWriter},
        {"bmp", "bmp", "cut", "target", WriteFailed},  {"bmp", "bmp", "good", "/dev/full", WriteFailed},
        {"wpg", "eps", "noise", "target", ReadFailed},
    };
    // The address difference is the index of the case, printed when it fails.
    for (const auto& each : cases)
        EXPECT_EQ(MRIFCONVERT(each.from, each.to, each.source, each.target, nullptr), each.result) << &each - cases;
    // Cut where a writer that puts the rows down from the file's end has written several of them.
    for (const char* target : {"target", "new"})
        EXPECT_EQ(MRIFCONVERT("bmp", "tiff", "cut tall", target, nullptr), WriteFailed) << target;
    {
        // The copy is as long as its source, so this limit falls one byte short of it.
        const FullDisk full(whole.size() - 1);
        EXPECT_EQ(MRIFCONVERT("bmp", "bmp", "good", "target", nullptr), WriteFailed);
    }
    const ProgressProc stop = [](WriterHandle*) { return false; };
    EXPECT_EQ(MRVECONVERT(nullptr, nullptr, "bmp", "bmp", "good", "target", nullptr, stop), Cancelled);

    // Checked once, after all the failures above: the old target survives, and neither "new" nor a
    // half-written file remains.
    EXPECT_EQ(textOf("target"), "old");
    EXPECT_EQ(bytesOf("good"), whole);
    EXPECT_THAT(filesIn("."), testing::ElementsAre("cut", "cut tall", "good", "noise", "same", "target"));
}

/// Takes the rows itself, as a writer may, and says only that it gave up when they stop.
class RowTaker final : public FirstRasterWriter {
    TargetFormat targetFormat() const override { return {WriterTag::Bmp, FilterFormatId::Bmp}; }

    void writeRaster(ByteWriter&, RasterBody& raster) override
    {
        Bytes row(raster.bytesPerRow);
        for (int y = 0; y < raster.height; ++y)
            require(raster.scanline(&raster, row.data()) != RasterBody::noRow, "the writer gives up");
    }
};

TEST(Driver, AWriterThatGivesUpAfterItsReaderKeepsTheReadersComplaint)
{
    const Bytes whole = bitmap(96, 48);
    // The data ends within the second row, so the reader fails while the writer is already pulling
    // rows.
    MemoryStream source(Bytes(whole.begin(), whole.begin() + 500));
    OpenPicture picture("bmp", source);
    ObjectPtr raster = picture.next();
    // Other objects may come before the raster, and this test has no use for them.
    while (raster->type != OT_RASTER)
        raster = picture.next();

    MemoryStream target;
    ConversionContext context = picture.context();
    WriterHandle* writer = Writer::start<RowTaker>(target.io(), &context, nullptr);
    ASSERT_NE(writer, nullptr);
    // The object goes to the writer with the call, so the test must not delete it as well.
    EXPECT_EQ(writer->put(writer, raster.release()), PutResult::Failed);
    writer->shutdown(writer);
    // Two exceptions were thrown: the reader's, which deliverRow() turned into noRow, and then the
    // writer's own "the writer gives up". The first one tells the cause and has to stay.
    EXPECT_EQ(lastComplaint(), "the data ends early");
}

TEST(Driver, MemoryThatRunsOutIsNoFaultOfTheFile)
{
    if (!ScarceMemory::isPossible())
        GTEST_SKIP();
    // Made before the memory becomes scarce, as the limit below is for the conversion alone.
    makeFile("large", largestBitmap());

    // The GIF writer holds the whole picture, a gigabyte, before it writes any of it.
    const ScarceMemory scarce(256 << 20);
    EXPECT_EQ(MRIFCONVERT("bmp", "gif", "large", "target", nullptr), NoMemory);
    EXPECT_THAT(filesIn("."), testing::ElementsAre("large"));
}

TEST(Driver, SniffsConvertsAndTellsEveryWindow)
{
    struct : Receiver {
        // Adds one for a message whose lParam has 5 in its high word and 0 in its low word, and
        // nothing for others.
        intptr_t receive(const Message& message) override { return count += message.lParam == 5 << 16; }
        int count = 0;
    } window;
    const Mailbox mailbox("window", window);

    makeFile("source", bitmap(96, 48));
    PictureInfo info{};
    // Without a source format the driver has to sniff it. The "4" must lead to the bmp writer, as
    // the target comes out equal to the source.
    ASSERT_EQ(MRIFCONVERT(nullptr, "4", "source", "target", &info), Done);
    EXPECT_EQ(bytesOf("target"), bytesOf("source"));
    // 48 rows at 96 to the inch.
    EXPECT_EQ(info.height, 0.5);
    EXPECT_GT(window.count, 1);
}

TEST(Driver, MeasuresAPictureWithTheCallersLoader)
{
    std::string asked;
    // The names are appended, so the comparison below also proves that the loader was asked just
    // once. release() leaves the module loaded for the caller.
    const FilterLoader loader = [](void* context, const char* name, ModuleHandle* module) {
        *static_cast<std::string*>(context) += name;
        return bool(*module = Module::load(name).release());
    };
    MemoryStream source(bitmap(96, 48));
    int32_t width = 1, height = 1;
    EXPECT_EQ(MRPICTSIZE(&asked, loader, "0", source.io(), &width, &height), Done);
    // The sizes are in twentieths of a point, 1440 to the inch: 96 pixels are one inch and 48 are
    // half of one.
    EXPECT_EQ(std::tuple(asked, width, height), std::tuple("mrbmprdr.dll", 1440, 720));
    EXPECT_EQ(MRPICTSIZE(&asked, loader, "bmp", "missing", &width, &height), NoStream);
    // Still 1440 from the call before, had the failure not reset it.
    EXPECT_EQ(width, 0);
}

TEST(Driver, FindsOtherFiltersThroughItsProfile)
{
    // The bmp writer under the name of the dump writer, in a directory that only the profile's
    // SERVER entry names. Elsewhere the format "dump" gives NoWriter, so Done means that the entry
    // was followed.
    const Path server = makeFile("server/mrdmpwrt.so", bytesOf(Module::fileOf("mrbmpwrt.dll"))).parent_path();
    makeFile(settingsDirectory() / "GLANCER.INI", "[GENERAL]\nHOME=/nowhere\nSERVER=" + server.native());
    makeFile("source", bitmap(4, 4));
    EXPECT_EQ(MRIFCONVERT("bmp", "dump", "source", "target", nullptr), Done);
}

TEST(Filters, ThatRefuseTheirFileCloseItsStream)
{
    // Every open of the stream is counted, and every close.
    static int openings, closings;
    // Static, because the stream takes plain function pointers and a lambda that captures cannot
    // become one. counted() may therefore serve only one living stream at a time.
    static bool (*open)(IoObject*), (*close)(IoObject*);
    const auto counted = [](MemoryStream& stream) {
        open = std::exchange(stream.open, [](IoObject* io) { return ++openings, open(io); });
        close = std::exchange(stream.close, [](IoObject* io) { return ++closings, close(io); });
    };

    const Bytes whole = bitmap(8, 8);
    // One file stops within its 54 header bytes, the other after four bytes.
    for (const Bytes& file : {Bytes(whole.begin(), whole.begin() + 40), fromHex("42 4D 00 00")}) {
        MemoryStream source(file);
        counted(source);
        ConversionContext context{};
        EXPECT_FALSE(startReader(Module::load("mrbmprdr.dll"), source, context));
        // Equal counts are not enough: one opening and one closing also rule out a second close
        // after the refusal.
        EXPECT_EQ(std::pair(openings, closings), std::pair(1, 1));
        openings = closings = 0;
    }

    // JPEG is written through a file of its own, which a target without a name cannot have.
    MemoryStream target;
    counted(target);
    ConversionContext context{};
    EXPECT_FALSE(startWriter(Module::load("mrjpgwrt.dll"), target, context));
    EXPECT_EQ(std::pair(openings, closings), std::pair(1, 1));
}

TEST(Sniffer, NamesFormatsInItsOrder)
{
    const std::string macPaintHeader(1024, '0');
    // The strings are hex digits, two to a byte. In the pcx cases 8 + 122 digits put the last byte
    // at offset 65, where 01 is accepted and 03 is not. The third "?" from the top of the cgm
    // cases' kind, 003F 7FFF FF7FFF, claims 32767 bytes and so sends the test far past its data.
    // B800 makes a MacPaint row of 73 bytes, one too many.
    const std::pair<std::string_view, std::string> cases[] = {
        {"wmf", "010009000003"},
        {"wg2", "FF575043 0000000000 16 02"},
        {"wpg", "0F060100"},
        {"siif", "534949462056455253494F4E"},
        {"g32", "BCABADEDEDADABBC"},
        {"pcx", "0A050108" + std::string(122, '0') + "01"},
        {"?", "0A050108" + std::string(122, '0') + "03"},
        {"targa", "000002 000000000000000000 0100 0100 18"},
        {"cgm", "0023 02 4142"},
        {"cgm", "0024 FF0001 41 1022 0001"},
        {"?", "003F 7FFF FF7FFF"},
        {"macpaint", macPaintHeader + "B900 B900 B900 B900 B900"},
        {"macpaint",
         "003F" + std::string(128, '4') + std::string(124, '0') + macPaintHeader + "B900 B900 B900 B900 B900"},
        {"?", macPaintHeader + "B900 B800 B900 B900 B900"},
        {"?", std::string(4000, '0')},
        {"?", ""},
    };
    for (const auto& [format, head] : cases) {
        MemoryStream stream(fromHex(head));
        EXPECT_EQ(FormatSniffer(stream), format) << head.substr(0, 60);
    }
}

} // namespace
} // namespace glancer::test
