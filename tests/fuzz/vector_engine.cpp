/*
 * Fuzzes the two phases of the vector engine and builds the verifier's target. Phase one turns a
 * drawing into the interchange file sgif, and phase two turns that into output files. An import
 * that succeeds goes straight on to the export, so one input exercises both. The files have fixed
 * names and are overwritten, so whoever wants one as a seed must read it before the next call.
 */
#include "engines/vector/phases.h"
#include "engines/vector/tests/chart_files.h"
#include "include/qbpctype.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz.h"

#include <fmt/format.h>

namespace glancer::fuzz {

namespace {

using namespace test;
using engine::Words;

void exportDrawing(const Path& file)
{
    // Both formats go to the same file, so what remains is the last one's. The seed programInWpg
    // relies on wpgeps being last.
    for (const char* format : {"cgm", "wpgeps"}) {
        engine::Call call;
        engine::vectorPhaseTwo(call, Words{"grptrgqb", file, "output", format, "-s"});
    }
}

void importDrawing(const char* format, ByteView input)
{
    constexpr int firstSymbol = 1;
    engine::Call call;
    // Only a result of 0 leads on to the export.
    if (engine::vectorPhaseOne(call, Words{"grpsrcqb", asFile(input), "sgif", format, "-s"}, firstSymbol) == 0)
        exportDrawing("sgif");
}

// The import also runs the export, so output is overwritten as well.
Bytes interchangeFileOf(const char* format, ByteView file)
{
    importDrawing(format, file);
    return textFile(readFile("sgif").value());
}

Target vectorSource(const char* format, std::vector<Bytes> seeds)
{
    return {fmt::format("vector-{}", format), std::bind_front(importDrawing, format), std::move(seeds)};
}

void importPostScript(ByteView input)
{
    // The same bytes are tried under each format name, and a failure under one does not keep the
    // next from its turn unless it throws.
    for (const char* format : {"eps", "wpgeps", "wpgepsx"})
        importDrawing(format, input);
}

std::vector<Bytes> excelCharts()
{
    using enum excel::Id;
    const Data axis = withBlock(Axis, le16(1), opRecord(ValueRange, {zeros(40), le16(0x20)}));
    std::vector<Bytes> charts;
    for (int version = 2; const excel::Id kind : {Bar, Line, Pie}) {
        const Data group{opRecord(kind, zeros(6)), opRecord(Legend), axis, chartText(1, 9, "Up")};
        charts.push_back(ExcelChart{.series = {{1, 100}, {10, -10}}, .group = group, .version = version++}.file());
    }
    return charts;
}

std::vector<Bytes> harvardFiles()
{
    const Data triangle = le16(0, 0, 10, 0, 0, 10);
    // The same elements serve the chart and the symbol file below.
    const Data elements{harvardElement(1, {le16(5, 1, 8, 0, 0), u8(1), "abc"}),
                        harvardElement(3, {le16(5, 1, 21, 3, 3, 3, 1), triangle})};
    const Data shapes{opRecord(0x1047, le16(500, 400, 100, 50, 1, 0, 90)), opRecord(0x1060, {le16(3, 1, 99), triangle}),
                      opRecord(0x1050, {le16(0, 2, 2, 1), triangle})};
    return {harvardPresentation(shapes, harvardText(le16(100, 900, 300, 800), 10, 2, "Title")), harvardChart(elements),
            harvardSymbols(elements)};
}

} // namespace

Targets vectorEngineTargets()
{
    const Data program = "%!PS-Adobe-2.0 EPSF-1.2\n%%BoundingBox: 0 0 10 10\nshowpage\n";
    const Bytes interchangeProgram = interchangeFileOf("eps", program);
    // This must follow the import of the program directly: output then holds what the wpgeps
    // export made of it, and written replaces it below.
    const Bytes programInWpg = textFile(readFile("output").value());
    const Bytes metafile = written("sdw", amiDrawing(), "wmf");
    return {
        vectorSource("xl", excelCharts()),
        vectorSource("hg", harvardFiles()),
        vectorSource("wmf", {metafile}),
        vectorSource("rtfw", {textFile(fmt::format("{:02x}", fmt::join(metafile, "")))}),
        {"vector-eps", importPostScript, {program, programInWpg}},
        {"vector-sgif",
         [](ByteView input) { exportDrawing(asFile(input)); },
         {interchangeProgram, interchangeFileOf("wmf", metafile), interchangeFileOf("hg", harvardFiles().front())}},
    };
}

Target verifierTarget(const Targets& pictureTargets)
{
    Target verifier{"verifier",
                    [](ByteView input) { DETECTEDTYPE(asFile(input).c_str(), DetectedPictureType::Unknown); }};
    // Seeds of all the picture formats are pooled, since the type is passed as unknown and has to
    // be found from the file.
    for (const Target& target : pictureTargets)
        verifier.seeds.insert(verifier.seeds.end(), target.seeds.begin(), target.seeds.end());
    return verifier;
}

} // namespace glancer::fuzz
