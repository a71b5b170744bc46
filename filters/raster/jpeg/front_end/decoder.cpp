#include "filters/raster/jpeg/front_end/codec.h"
#include "filters/raster/jpeg/front_end/command.h"
#include "filters/raster/jpeg/front_end/image_files.h"

#include <algorithm>
#include <optional>

namespace glancer::jpeg {

namespace {

constexpr int mostGifColors = 256;

struct Settings {
    void (*writeFile)(ByteWriter&, const RowStream&) = writeGif; ///< null for the RLE format
    std::optional<int> colors;
    bool blockSmoothing = false;
    bool grey = false;
    bool dither = true;
    bool twoPasses = true;
};

/// The codec makes up whatever a file lacks, which for a few bytes that claim a vast picture would take minutes.
void checkPlausible(const Decompressor& codec, int64_t fileBytes)
{
    constexpr int64_t alwaysAccepted = 64 << 20;
    constexpr int64_t mostPixelsPerByte = 8 * DCTSIZE2;
    require(int64_t(codec.image_width) * codec.image_height <= std::max(alwaysAccepted, fileBytes * mostPixelsPerByte),
            "the file cannot hold a picture of its size");
}

/// A scan of a few bytes makes the codec walk the whole picture. Real files have a dozen.
void limitScans(j_common_ptr codec)
{
    constexpr int mostScans = 100;
    require(reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number <= mostScans, "the file has too many scans");
}

void configure(Decompressor& codec, const Settings& settings)
{
    require(codec.out_color_space == JCS_GRAYSCALE || codec.out_color_space == JCS_RGB,
            "output must be grayscale or RGB");
    if (settings.grey)
        codec.out_color_space = JCS_GRAYSCALE;
    std::optional<int> colors = settings.colors;
    if (settings.writeFile == writeGif && codec.out_color_space == JCS_RGB)
        colors = std::min(colors.value_or(mostGifColors), mostGifColors);

    codec.quantize_colors = colors.has_value();
    codec.desired_number_of_colors = colors.value_or(0);
    codec.two_pass_quantize = settings.twoPasses;
    codec.dither_mode = settings.dither ? JDITHER_FS : JDITHER_NONE;
    codec.do_block_smoothing = settings.blockSmoothing;
}

std::vector<Rgb> colorMapOf(const Decompressor& codec)
{
    std::vector<Rgb> map;
    const int last = codec.out_color_components - 1;
    for (int i = 0; codec.quantize_colors && i < codec.actual_number_of_colors; ++i)
        map.push_back({codec.colormap[0][i], codec.colormap[last / 2][i], codec.colormap[last][i]});
    return map;
}

void decode(ByteReader& in, ByteWriter& out, const Settings& settings)
{
    const ByteView file = in.take(in.size());
    jpeg_progress_mgr monitor{.progress_monitor = limitScans};
    Decompressor codec;
    codec.progress = &monitor;
    jpeg_mem_src(&codec, file.data(), file.size());
    jpeg_read_header(&codec, true);
    checkPlausible(codec, in.size());
    require(settings.writeFile != nullptr, "Unsupported output file format");
    configure(codec, settings);
    jpeg_start_decompress(&codec);

    Bytes row(size_t(codec.output_width) * codec.output_components);
    const auto nextRow = [&] {
        JSAMPROW samples = row.data();
        require(jpeg_read_scanlines(&codec, &samples, 1) == 1, "the picture's rows end early");
        return ByteView(row);
    };
    settings.writeFile(out, {.width = int(codec.output_width),
                             .height = int(codec.output_height),
                             .grey = codec.out_color_space == JCS_GRAYSCALE,
                             .colorMap = colorMapOf(codec),
                             .nextRow = nextRow});
}

} // namespace

JpegResult djmain(const Arguments& arguments)
{
    Settings settings;
    const Switch switches[] = {
        {"blocksmooth", 1, false, [&](auto) { settings.blockSmoothing = true; }},
        {"colors colours quantize quantise", 1, true, [&](auto value) { settings.colors = numberIn(value); }},
        traceSwitch(),
        {"gif", 1, false, [&](auto) { settings.writeFile = writeGif; }},
        {"grayscale greyscale", 2, false, [&](auto) { settings.grey = true; }},
        memorySwitch(),
        {"nodither", 3, false, [&](auto) { settings.dither = false; }},
        {"onepass", 1, false, [&](auto) { settings.twoPasses = false; }},
        {"pnm", 1, false, [&](auto) { settings.writeFile = writePortableMap; }},
        {"rle", 1, false, [&](auto) { settings.writeFile = nullptr; }},
        {"targa", 1, false, [&](auto) { settings.writeFile = writeTarga; }},
    };
    return runCommand(arguments, switches, [&](ByteReader& in, ByteWriter& out) { decode(in, out, settings); });
}

} // namespace glancer::jpeg
