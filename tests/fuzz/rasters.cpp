/*
 * Builds the seeds for the raster picture formats. Small hand-coded files cover the readers, and a
 * GIF and a Targa picture are also converted to give files from the suite's own writers.
 */
#include "filters/raster/tests/raster_files.h"
#include "tests/fuzz/fuzz.h"

namespace glancer::fuzz {

Targets rasterTargets()
{
    using namespace test;
    using enum tiff::Tag;
    // Code 256 clears the table, 1 and 0 are single pixels, 258 is the new entry for the pair 1 0,
    // and the last 1 makes five pixels.
    const Bytes gif = GifFile{5, 1, {256, 1, 0, 258, 1}}.file();
    const Bytes targa = TargaFile{10, 2, 2, 24, "81 0000FF 01 FF0000 00FF00"}.file();
    // Each row takes 2 bytes: 0F 00 stand as they are, and C2 repeats F0 twice.
    const PcxFile pcx{8, 2, 1, 1, 2, "0F00 C2F0"};
    const Bytes twoPages = tiffFile({tiffImage({{1, 2}}), tiffImage({{0xFF, 3}}, {{Compression, {32773}}})});
    const std::string eol = "000000000001";
    const Bytes group3 = fromBits(eol + "1011 011" + eol + "10011" + eol + eol);
    // The first row is coded as 4 white and 4 black. The second is coded against it: its change
    // lies one pixel further right, so it has 5 white and 3 black.
    const Bytes group4 = fromBits("001 1011 011  011 1" + eol + eol);

    return {
        pictureTarget("bmp", {written("gif", gif, "bmp"), written("targa", targa, "bmp")}),
        pictureTarget("dcx", {dcxFile({pcx, pcx})}),
        pictureTarget("eps", {epsWithImage("2 1 8 [2 0 0 1 0 0]", "image\n00FF\n"), epsWithPreview({}, twoPages),
                              epsWithPreview(written("targa", targa, "wmf"), {}), written("gif", gif, "eps")}),
        pictureTarget("g31", {odaFile(odaGroup3, 8, 2, group3)}),
        pictureTarget("g4", {odaFile(odaGroup4, 8, 2, group4)}),
        pictureTarget("gif", {gif, written("targa", targa, "gif")}),
        pictureTarget("jpeg", {written("gif", gif, "jpeg"), written("targa", targa, "jpeg")}),
        pictureTarget("mac", {macPaintFile(), macPaintFile(4)}),
        pictureTarget("pcx", {pcx.file(), written("targa", targa, "pcx")}),
        pictureTarget("raw", {odaFile(odaRaw, 10, 2, fromHex("0F80 F07F"))}),
        pictureTarget("targa", {targa, TargaFile{1, 2, 1, 8, "00 01", 0, "FF0000 00FF00"}.file()}),
        pictureTarget("tiff", {twoPages, tiffFile({tiffImage({group3}, {{Compression, {3}}})}),
                               tiffFile({tiffImage({group4}, {{Compression, {4}}})}), written("gif", gif, "tiff"),
                               written("targa", targa, "tiff")}),
    };
}

} // namespace glancer::fuzz
