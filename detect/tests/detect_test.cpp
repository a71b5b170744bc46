#include "codec/streams.h"
#include "detect/tests/file_builder.h"
#include "detect/tests/sample_files.h"
#include "include/detection.h"
#include "platform/module.h"
#include "tests/support/support.h"

#include <cstring>
#include <sys/stat.h>

namespace glancer::test {

namespace {

using enum DocumentClass;
constexpr FormatCode noFormat = FormatCode::None;

/// Starts from a record full of rubbish, as a caller may.
DetectionRecord detect(const char* fileName, IoObject* stream = nullptr, FormatCode code = Zip)
{
    static auto* const entry = Module::load(qbad::fileName).entry<decltype(QBAUTODET)>(qbad::detectOrdinal);
    DetectionRecord record;
    std::memset(&record, 0x55, sizeof record);
    record.fileName = fileName;
    record.stream = stream;
    record.formatCode = code;
    const DocumentClass result = entry(&record);
    EXPECT_EQ(result, record.documentClass);
    return record;
}

DetectionRecord detect(const Bytes& contents)
{
    MemoryStream stream(contents);
    return detect(qbad::useStream, &stream);
}

auto forksOf(const DetectionRecord& record)
{
    return std::tuple(record.containerKind, record.dataForkOffset, record.dataForkLength, record.resourceForkOffset,
                      record.resourceForkLength);
}

TEST(Formats, EachIsRecognisedWithItsVersionAndVariant)
{
    for (const SampleFile& sample : sampleFiles) {
        const DetectionRecord record = detect(layOut(sample.terms));
        EXPECT_EQ(int(record.formatCode), int(sample.format)) << sample.terms;
        EXPECT_EQ(record.versionText, sample.version) << sample.terms;
        EXPECT_EQ(record.subKind, sample.subKind) << sample.terms;
        EXPECT_EQ(record.documentClass == Unrecognised, sample.format == noFormat) << sample.terms;
    }
}

TEST(Formats, FilesCutShortGetAnAnswer)
{
    std::vector<Bytes> files{inAppleSingle(layOut("'GIF89a'")), compoundFile("WordDocument")};
    for (const SampleFile& sample : sampleFiles)
        files.push_back(layOut(sample.terms));
    for (Bytes& file : files) {
        for (; !file.empty(); file.resize(file.size() * 7 / 8))
            ASSERT_LE(detect(file).formatCode, lastFormatCode);
    }
}

TEST(Formats, PicturesAreClassedByWhatTheyHold)
{
    const std::string pict2 = "@522 00 11 02 FF 0C 00 @552 ";
    const std::string wpg1 = "FF 'WPC' 10 @8 01 16 01 @16 0F 00 00*6 0E 00 00 00 02 00 07*6 ";
    const std::string wpg2 = "FF 'WPC' 1A @8 01 16 02 @26 ";
    const std::pair<std::string, DocumentClass> cases[] = {
        {pict2 + "00 01 00 0A 20*8 00 28 20*4 02 'hi' 00 00 98 @600", RasterImage},
        {pict2 + "00 31 00*8 00 98 @600", VectorGraphic},
        {pict2 + "00 A1 00 C0 00 0A '%!PS-Adobe' @600", DocumentClass::None},
        {"@522 11 01 A0 20 20 90 @600", RasterImage},
        // The walk reads CF with a 32-bit length and FE with a word, unlike the picture readers.
        {"@522 11 01 CF 00 00 00 02 20 20 90 @600", RasterImage},
        {"@522 11 01 FE 20 20 90 @600", RasterImage},
        {wpg1 + "0B FF 01 80 10 00 07*65552 10 00", RasterImage},
        {wpg1 + "0B 01 07 0B 01 07 10 00", VectorGraphic},
        {wpg1 + "0B 01 07 05 01 07 10 00", VectorGraphic},
        {wpg2 + "01 01 00 02 07 07 04 1B 01 FF 00 08 07*2048 01 02 00 00", RasterImage},
        {wpg2 + "04 1B 00 00 01 02 00 00", VectorGraphic},
        {"'II*' 00 00 08 @2048 02 00 00 01 @2062 03 01 03 00 01 00 00 00 04 00 00 00", Fax},
        {"'MM' 00 '*' 00 00 00 08 00 01 01 03 00 04 00 00 00 01 00 00 00 03", Fax},
        {"'MM' 00 '*' 00 00 00 08 00 01 01 03 00 03 00 00 00 01 00 05 00 03", RasterImage},
        {"'II*' 00 FF*4", RasterImage},
        {"C5 D0 D3 C6 @30 '%!PS-Adobe-2.0 EPSF-1.2'", RasterImage},
    };
    for (const auto& [terms, expected] : cases) {
        EXPECT_EQ(detect(layOut(terms)).documentClass, expected) << terms;
        EXPECT_EQ(detect(inAppleSingle(layOut(terms))).documentClass, expected) << "wrapped: " << terms;
    }
}

TEST(Formats, TheReaderClassesEpsWithoutAPreview)
{
    const auto classOf = [](const std::string& program) {
        const std::string header = "%!PS-Adobe-2.0 EPSF-1.2\n%%BoundingBox: 0 0 2 1\n";
        return detect(makeFile("picture", header + program).c_str()).documentClass;
    };
    const bool hasReader = bool(Module::load("mrepsrdr.dll"));
    EXPECT_EQ(classOf("/row 2 string def\n2 1 8 [2 0 0 -1 0 1]\n{currentfile row readhexstring pop} image\n00FF\n"),
              hasReader ? RasterImage : WordProcessing);
    EXPECT_EQ(classOf("0 0 moveto 2 1 lineto stroke\n"), hasReader ? VectorGraphic : WordProcessing);
}

TEST(Formats, PasswordsAreReported)
{
    for (const char* terms :
         {"'[encrypt]'", "DB A5 @11 01", "FF 'WPC' @9 16 01 00 7F", "09 02 06 00 00 00 10 00 00 00 2F 00 02 00 12 34"})
        EXPECT_EQ(detect(layOut(terms)).passwordProtected, 1) << terms;
    EXPECT_EQ(detect(layOut("09 02 06 00 00 00 10 00 2F 00 0A 00 00 00")).passwordProtected, 0);
    EXPECT_EQ(detect(compoundFile("WordDocument", layOut("@11 01"))).passwordProtected, 1);
    EXPECT_EQ(detect(compoundFile("WordDocument", layOut("@11 02"))).passwordProtected, 0);
}

TEST(CompoundFiles, AreNamedByTheirEntriesOrTheirClass)
{
    const auto compObj = [](const std::string& id, const std::string& name) {
        return compoundFile("\001CompObj", layOut("@12 " + id + " 02 00 @20 C0 @27 46 10 @32 " + name));
    };
    Bytes circular = compoundFile("Other");
    std::ranges::copy(fromHex("04 00 00 00"), circular.begin() + 512 + 4);
    const std::tuple<Bytes, FormatCode, std::string> cases[] = {
        {compoundFile("WordDocument"), Word6, "6.0"},
        {compoundFile("Book", {}, true), Excel5, "5.0"},
        {inMacBinary(compoundFile("PP40")), PowerPoint, "4.0"},
        {compoundFile("PowerPoint Document"), PowerPoint95, "5.0"},
        {compObj("00 09", "'Word 7.1 Text'"), Word6, "7.1"},
        {compObj("10 08", "'Sheet'"), Excel5, "5.0"},
        {compObj("20 08", "'Excel 8.0'"), CompoundFile, "3.62"},
        {circular, CompoundFile, "3.62"},
    };
    for (const auto& [file, format, version] : cases) {
        const DetectionRecord record = detect(file);
        EXPECT_EQ(std::pair(record.formatCode, std::string(record.versionText)), std::pair(format, version));
    }
}

TEST(Containers, TheDataForkIsExaminedAndTheForksAreReported)
{
    using enum ContainerKind;
    const Bytes gif = layOut("'GIF89a' @300");
    const Bytes pdf = layOut("'%PDF' @1994 '%%EOF\r'");
    const std::tuple<Bytes, FormatCode, decltype(forksOf({}))> cases[] = {
        {inMacBinary(gif, Bytes(10)), Gif, {MacBinary, 128, 300, 512, 10}},
        {inAppleSingle(pdf), Pdf, {AppleSingle, 50, 2000, 2050, 40}},
        {layOut("'REF LIST' @14 01 @18 01 @2048 'GIF89a'"), Gif, {RefList, 2048, 6, 0, 0}},
        {layOut("00 05 16 07 @25 01 @29 02 @33 26 @37 04 'fork'"), noFormat, {AppleDouble, 0, 0, 38, 4}},
        {inMacBinary(Bytes(5)), noFormat, {MacBinary, 128, 5, 0, 0}},
        // Only looks like MacBinary.
        {layOut("00 01 'x' @86 05 @522 11 01 FF @600"), Pict, {}},
        // Forks beyond the end, and of a negative length.
        {layOut("00 05 16 00 @25 01 @29 01 @33 26 @37 40 'GIF89a'"), noFormat, {}},
        {layOut("00 05 16 00 @25 01 @29 01 @33 26 FF*4 'GIF89a'"), noFormat, {}},
    };
    for (const auto& [file, format, forks] : cases) {
        const DetectionRecord record = detect(file);
        EXPECT_EQ(std::pair(record.formatCode, forksOf(record)), std::pair(format, forks));
    }
}

TEST(Record, DescribesAFormatCodeWithoutAFile)
{
    const DetectionRecord gif = detect(nullptr, nullptr, Gif);
    EXPECT_EQ(std::tuple(gif.formatCode, gif.documentClass, gif.bufferSize), std::tuple(Gif, RasterImage, 1024));
    EXPECT_STREQ(gif.shortCode, "GIF");
    EXPECT_STREQ(gif.longName, "Graphics Interchange Format (GIF)");
    EXPECT_EQ(detect(nullptr, nullptr, Tiff).documentClass, DocumentClass::None);
    for (const int code : {-1, 0, 213}) {
        const DetectionRecord record = detect(nullptr, nullptr, FormatCode(code));
        EXPECT_EQ(record.documentClass, Unrecognised);
        EXPECT_STREQ(record.longName, "");
    }
}

TEST(Files, WhatCannotBeReadIsUnrecognisedAtOnce)
{
    makeFile("empty", "");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    for (const char* path : {"missing", "empty", "fifo", ".", ""}) {
        const DetectionRecord record = detect(path);
        EXPECT_EQ(std::pair(record.formatCode, record.documentClass), std::pair(noFormat, Unrecognised)) << path;
    }
}

TEST(Files, ANameCountsWhereTheContentsSayLittle)
{
    const auto named = [](const char* name, std::string_view terms) {
        const DetectionRecord record = detect(makeFile(name, layOut(terms)).c_str());
        return std::tuple(record.formatCode, record.documentClass, std::string(record.versionText));
    };
    EXPECT_EQ(named("run.com", "B4 00 CD 21"), std::tuple(ComProgram, Unrecognised, ""));
    EXPECT_EQ(named(".com", "B4 00 CD 21"), std::tuple(noFormat, Unrecognised, ""));
    EXPECT_EQ(named("read.com", "'text'"), std::tuple(Text, WordProcessing, ""));
    EXPECT_EQ(named("X.Bat", "'echo'"), std::tuple(Text, WordProcessing, "PC .BAT File"));
    EXPECT_EQ(named("letter.gl", "'text'"), std::tuple(WordEra, WordProcessing, "1.0"));
}

/// Counts what the detector does with it.
struct WatchedStream final : Stream {
    explicit WatchedStream(bool opens)
        : isOpenable(opens)
    {
        close = [](IoObject* self) { return ++static_cast<WatchedStream*>(self)->closings > 0; };
    }

    int64_t byteCount() const override { return 1'000'000; }
    bool isReady() const override { return isOpenable; }
    size_t readAt(int64_t, std::span<uint8_t> into) override
    {
        std::ranges::fill(into, 0);
        bytesRead += into.size();
        return into.size();
    }

    bool isOpenable;
    int closings = 0;
    size_t bytesRead = 0;
};

TEST(Streams, AreClosedOnlyIfOpenedAndReadOnlyAtTheirEnds)
{
    for (const bool opens : {false, true}) {
        WatchedStream stream(opens);
        EXPECT_EQ(detect(qbad::useStream, &stream).documentClass, Unrecognised);
        EXPECT_EQ(stream.closings, opens ? 1 : 0);
        EXPECT_EQ(stream.bytesRead, opens ? 1024u + 512 : 0);
    }
}

TEST(Probe, PrintsALineForEveryFile)
{
    makeFile("a.gif", "GIF89a");
    const RunResult result = run({"probe", "detect", "a.gif", "missing"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "25\t4\t0\t89a\tGraphics Interchange Format (GIF)\ta.gif\n0\t-1\t0\t\t\tmissing\n");
}

} // namespace

} // namespace glancer::test
