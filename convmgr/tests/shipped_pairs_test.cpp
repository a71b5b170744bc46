// Every source of the shipped picture profiles into each of their targets, through the real engines.

#include "codec/fax_encoder.h"
#include "codec/packbits.h"
#include "convmgr/core/manager.h"
#include "convmgr/core/profiles.h"
#include "engines/raster/tests/source_files.h"
#include "engines/vector/tests/chart_files.h"
#include "filters/raster/tests/raster_files.h"
#include "platform/registry_profile.h"
#include "platform/text.h"
#include "tests/support/support.h"

#include <fmt/core.h>

namespace glancer::test {
namespace {

using namespace convmgr;

// The raster is black above and white below, and has the shape of a MacPaint page.
constexpr int width = 72, height = 95, rowBytes = width / 8;

/// `encode` writes one row, in which a set bit is black.
Bytes rasterRows(const std::function<void(ByteWriter&, const Bytes&)>& encode, int bytes = rowBytes, int rows = height)
{
    ByteWriter out;
    for (int y = 0; y < rows; ++y)
        encode(out, Bytes(bytes, y < rows / 2 ? 0xFF : 0));
    return out.data();
}

Bytes drawnByImageMagick(const std::string& format)
{
    // Its TARGA files are marked upside down.
    const std::string output = format == "tga" ? "ppm:- | ppmtotga -rgb >drawn" : format + ":drawn";
    shell("convert -size 72x47 gradient:navy-black -background white -extent 72x95 -units PixelsPerInch -density 72"
          " -type TrueColor -depth 8 "
          + output);
    return bytesOf("drawn");
}

Bytes rasterSource(const std::string& id)
{
    const auto inverted = [](ByteWriter& out, const Bytes& row) { out.fill(row.size(), uint8_t(~row[0])); };
    if (id == "mac")
        return Data{zeros(512), rasterRows([](auto& out, auto& row) { packBits(out, row); }, 72, 720)};
    if (id == "pict") {
        const auto packed = [](ByteWriter& out, const Bytes& row) { out.u8(2).u8(1 - rowBytes).u8(row[0]); };
        return Pict().bitmap({width, height, rowBytes, rasterRows(packed)}).file();
    }
    if (id == "eps")
        return epsWithImage("72 95 1 [72 0 0 -95 0 95]",
                            "image\n" + std::string(asText(hexTextOf(rasterRows(inverted)))));
    const Data wpgSize = le16(1200, 1583); // at 72 pixels an inch
    if (id == "wpg") {
        using enum wpg::Record;
        const auto run = [](ByteWriter& out, const Bytes& row) { out.u8(0x80 | rowBytes).u8(~row[0]); };
        return Data{wpgPrefix(1), wpgRecord(Start, {le16(1), wpgSize}),
                    wpgRecord(ColorMap, {le16(0, 2), u8(0, 0, 0, 255, 255, 255)}),
                    wpgRecord(Bitmap, {le16(width, height, 1, 72, 72), rasterRows(run)}), wpgRecord(End)};
    }
    if (id == "wpg2") {
        using enum wpg2::Record;
        return Data{wpgPrefix(2), wpg2Record(Start, {le16(1200, 1200), zeros(5), wpgSize}),
                    wpg2Record(Bitmap, {zeros(6), wpgSize, le16(72, 72)}, 1),
                    wpg2Record(BitmapData, {le16(width, height), u8(1, 0), rasterRows(inverted)}), wpg2Record(End)};
    }
    if (id == "g31") {
        ByteWriter out;
        FaxEncoder encoder(out, FaxCoding::Group3, width);
        rasterRows([&](auto&, const Bytes& row) { encoder.writeRow(row); });
        encoder.finish();
        return odaFile(odaGroup3, width, height, out.view());
    }
    return drawnByImageMagick(id == "bmp" ? "bmp3" : id);
}

Bytes drawingSource(const std::string& id)
{
    const Data wmf = wmfFile({wmfRecord(wmf::Function::SetWindowExt, le16(100, 100)),
                              wmfRecord(wmf::Function::Polyline, le16(2, 10, 10, 90, 90))});
    const std::map<std::string, Bytes> files = {
        {"wmf", wmf},
        {"cgm",
         cgmFile({cgmElement(cgm::Element::BeginPicture, cgmString("")), cgmElement(cgm::Element::BeginPictureBody),
                  cgmElement(cgm::Element::Polyline, be16(100, 100, 30000, 30000))})},
        {"wpg", wpgFile(wpgRecord(wpg::Record::Line, le16(100, 100, 2000, 1000)))},
        {"wpg2", wpg2File(wpg2Record(wpg2::Record::Polyline, le16(0x8000, 2, 100, 100, 2000, 1000)))},
        {"sdw", sdwFile(sdwRecord(2, {zeros(12), le16(500, 100, 9000, 900), u8(40, 0, 1, 0, 0, 0)}))},
        {"hg", harvardPresentation({opRecord(0x1110, u8(0, 0, 0, 0)), opRecord(0x1071, le16(0, 0, 0, 0, 1000, 1500))})},
        {"xl", ExcelChart{{{1, 2}}}.file()},
    };
    return files.at(id);
}

/// A command that prints the file "target" as a picture that ImageMagick reads.
std::string decoderOf(const std::string& id, DocumentClass documentClass, bool isMacPaintSized)
{
    const std::string ghostscript = "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSFitPage -g72x95 -sDEVICE=pgm -o - ";
    // No other program at hand reads CGM, WMF's drawings, or all of WPG.
    if (id == "cgm" || id == "wpg" || (id == "wmf" && documentClass == DocumentClass::VectorGraphic))
        return programPath("probe").native() + " convert " + id + " eps target read.eps && " + ghostscript + "read.eps";
    const std::string columns = isMacPaintSized ? "576" : "72";
    const std::string size = columns + (isMacPaintSized ? "x720" : "x95");
    const std::map<std::string, std::string> decoders = {
        {"eps", ghostscript + "target"},
        {"wmf", "tail -c +151 target | convert dib:- pgm:-"}, // the bitmap of its one drawing record
        {"pcx", "pcxtoppm target"},
        {"tga", "tgatoppm target"},
        {"pict", "convert pict:target pgm:-"},
        {"mac", "macptopbm target"},
        {"g31d", "fax2tiff -M -1 -X " + columns + " -o read.tif target && cat read.tif"},
        {"g4", "fax2tiff -M -4 -X " + columns + " -o read.tif target && cat read.tif"},
        {"raw", "echo P4 " + replaced(size, "x", " ") + " | cat - target"},
    };
    return decoders.contains(id) ? decoders.at(id) : "cat target";
}

std::vector<std::string> idsOf(DocumentClass documentClass, Side side)
{
    std::vector<std::string> ids;
    for (const ConverterListEntry& entry : listConverters(Services(nullptr, readRegistryProfile), documentClass, side))
        ids.emplace_back(entry.id);
    EXPECT_FALSE(ids.empty());
    return ids;
}

bool converts(DocumentClass documentClass, const std::string& from, const std::string& to)
{
    DetectionRecord detection{.documentClass = documentClass};
    copyText(detection.shortCode, toUpper(from));
    char target[] = "target";
    ConvertRequest request{.sourcePath = "source",
                           .detection = &detection,
                           .targetId = to.c_str(),
                           .targetPath = target,
                           .logPath = "log",
                           .profile = readRegistryProfile};
    std::filesystem::remove("log");
    return Manager::instance().convertDocument(request) == ConvertStatus::Succeeded;
}

/// `look` is ImageMagick's options that sum a picture up, and `expected` what they print.
void convertEveryPair(DocumentClass documentClass, Bytes (*sourceOf)(const std::string&), const std::string& look,
                      const std::string& expected)
{
    for (const std::string& from : idsOf(documentClass, Side::Source)) {
        makeFile("source", sourceOf(from));
        for (const std::string& to : idsOf(documentClass, Side::Target)) {
            SCOPED_TRACE(fmt::format("{} to {}", from, to));
            if (!converts(documentClass, from, to)) {
                ADD_FAILURE() << textOf("log");
                continue;
            }
            const RunResult seen =
                shell("(" + decoderOf(to, documentClass, from == "mac") + ") | convert - " + look + " info:");
            EXPECT_EQ(seen.output, expected) << seen.errors;
        }
    }
}

TEST(ShippedPairs, EveryRasterKeepsItsDarkUpperHalf)
{
    convertEveryPair(DocumentClass::RasterImage, rasterSource,
                     "+repage -colorspace gray -scale '1x2!' -format '%[fx:p{0,0} < 0.5] %[fx:p{0,1} > 0.5]'", "1 1");
}

TEST(ShippedPairs, AFaxIsConvertedAsARasterPicture)
{
    ASSERT_EQ(
        shell("convert -size 72x47 xc:black -background white -extent 72x95 -monochrome -compress group4 source.tif"
              " && mv source.tif source")
            .exitCode,
        0);
    for (const std::string to : {"tiff", "g4", "bmp"}) {
        SCOPED_TRACE(to);
        ASSERT_TRUE(converts(DocumentClass::Fax, "tiff", to)) << textOf("log");
        const RunResult seen = shell("(" + decoderOf(to, DocumentClass::RasterImage, false)
                                     + ") | convert - -colorspace gray -scale '1x2!' -format "
                                       "'%[fx:p{0,0} < 0.5] %[fx:p{0,1} > 0.5]' info:");
        EXPECT_EQ(seen.output, "1 1") << seen.errors;
    }
}

TEST(ShippedPairs, EveryDrawingShowsSomething)
{
    convertEveryPair(DocumentClass::VectorGraphic, drawingSource, "-format '%[fx:maxima - minima > 0.2]'", "1");
}

TEST(ShippedPairs, ACorruptSourceLeavesTheTargetAsItWas)
{
    Bytes cutShort = rasterSource("bmp");
    cutShort.resize(cutShort.size() / 2);
    makeFile("source", cutShort);
    makeFile("target", "old");
    EXPECT_FALSE(converts(DocumentClass::RasterImage, "bmp", "tiff"));
    EXPECT_THAT(textOf("log"), testing::AllOf(testing::HasSubstr("It is damaged"),
                                              testing::HasSubstr("\nThe engine's complaint: the data ends early\n")));
    EXPECT_EQ(textOf("target"), "old");
    EXPECT_THAT(filesIn(temporaryDirectory()), testing::IsEmpty());
}

} // namespace
} // namespace glancer::test
