/*
 * Fuzzes the two phases of the raster engine, which are driven by command words as from a command
 * line. Phase one turns a source picture into an interchange file, and phase two turns such a file
 * into an output format. The seeds for phase two come from running phase one on sample pictures.
 * Both phases write to the same output file.
 */
#include "engines/raster/phases.h"
#include "engines/raster/tests/source_files.h"
#include "tests/fuzz/fuzz.h"
#include "tests/support/support.h"

namespace glancer::fuzz {

namespace {

using namespace test;
using engine::Words;

/// As with the filters' pixels: more output only takes more time.
constexpr size_t mostOutputBytes = 1 << 17;

void importRaster(const Words& formatAndOptions, ByteView input)
{
    constexpr const char* colorOptions[] = {"-fsiif", "-b", "-g", "-c2"};
    Words command{"imgsrcqb", asFile(input), "output"};
    command.insert(command.end(), formatAndOptions.begin(), formatAndOptions.end());
    // The length picks the option: an input of 10 bytes gets the third, since 10 % 4 is 2.
    command.insert(command.end(), {"-s", chosenBy(input, colorOptions)});
    const FullDisk limit(mostOutputBytes);
    engine::Call call;
    engine::rasterPhaseOne(call, command);
}

void exportRaster(ByteView input)
{
    constexpr const char* formats[] = {"-ftiff", "-fg31d", "-fg4", "-fraw", "-fmac"};
    // Here the paths are joined to their options, while phase one takes them as words of their
    // own.
    const Words command{"imgtrgqb", "-s" + asFile(input).string(), "-toutput", chosenBy(input, formats), "-w"};
    const FullDisk limit(mostOutputBytes);
    engine::Call call;
    engine::ConvertedSize size;
    engine::rasterPhaseTwo(call, command, size);
}

Target rasterSource(const Words& formatAndOptions, std::vector<Bytes> seeds)
{
    return {"raster-" + formatAndOptions[0], std::bind_front(importRaster, formatAndOptions), std::move(seeds)};
}

// The output must be read before the next import, which writes to the same file.
Bytes interchangeFileOf(const Pict& picture)
{
    importRaster({"pict"}, picture.file());
    return bytesOf("output");
}

} // namespace

Targets rasterEngineTargets()
{
    const std::vector<Rgb> colors{{255, 0, 0}, {0, 0, 255}};
    const Pict bilevel = Pict(1).bitmap({10, 2, 2, fromHex("0F80 F07F")});
    // The row is packed: 02 counts its bytes, and F9 is -7, which repeats the next byte 8 times,
    // once for each pixel.
    const Pict colored = Pict().bitmap({8, 1, 8, fromHex("02 F9 01"), 8, colors});
    const Pict program = Pict().comment("%!PS-Adobe-2.0\n").comment("2 1 scale 4 1 4 [4 0 0 -1 0 1]{<78F0>}image\n");
    return {
        rasterSource({"pict"}, {bilevel.file(), colored.file(), program.file()}),
        rasterSource({"rtfp"}, {hexTextOf(bilevel.picture()), hexTextOf(colored.picture())}),
        rasterSource({"rtfw"}, {hexTextOf(metafileOf({{2, 4, colors, {{0x01}}}, {1, 24, {}, {{1, 2, 3}}}}))}),
        rasterSource({"rtf", "-l10", "-d2", "-u14"}, {textFile("{0f80 ff, F0 7F ff}")}),
        {"raster-siif", exportRaster, {interchangeFileOf(bilevel), interchangeFileOf(colored)}},
    };
}

} // namespace glancer::fuzz
