/*
 * Decodes a JPEG file into rows for one of the output formats. The constructor of DecodedJpeg
 * reads the header, chooses how colours are reduced and starts the codec; after that, each call of
 * the picture's nextRow pulls one row. Rows come straight from libjpeg, or, where the quantizer is
 * used, from two bands that swap roles: one is shown while the other is dithered. The codec is
 * called only from the caller's thread, and its failures are held back until the rows before them
 * have been given.
 */
#include "filters/raster/jpeg/front_end/coding.h"
#include "filters/raster/jpeg/front_end/command.h"

#include <algorithm>
#include <system_error>

namespace glancer::jpeg {

namespace {

constexpr int mostGifColors = 256;
/// Rows that the codec decodes while the band before them is dithered.
constexpr int bandRows = 32;

struct Settings {
    void (*writeFile)(ByteWriter&, const RowStream&) = writeGif; ///< null for the RLE format
    DecodeSettings decoding;
};

/// The codec makes up whatever a file lacks, which for a few bytes that claim a vast picture would take minutes.
void checkPlausible(const Decompressor& codec, int64_t fileBytes)
{
    // Up to 67,108,864 pixels, such as 8192 by 8192, pass whatever the file's size. Beyond that,
    // each byte may account for 512 pixels, so 20000 by 20000 needs a file of at least 781,250
    // bytes.
    constexpr int64_t alwaysAccepted = 64 << 20;
    constexpr int64_t mostPixelsPerByte = 8 * DCTSIZE2;
    require(int64_t(codec.image_width) * codec.image_height <= std::max(alwaysAccepted, fileBytes * mostPixelsPerByte),
            "the file cannot hold a picture of its size");
}

/// A scan of a few bytes makes the codec walk the whole picture. Real files have a dozen.
void limitScans(j_common_ptr codec)
{
    // The codec calls this as its progress monitor while it works, and the exception leaves
    // through its frames. The cast holds because the monitor is installed in a decompressor only.
    constexpr int mostScans = 100;
    require(reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number <= mostScans, "the file has too many scans");
}

/// Returns the colours that are to be picked in one pass and dithered by Floyd and Steinberg, which the codec leaves
/// to us. It takes that way for grey, too, when it is asked for two passes.
std::optional<int> configure(Decompressor& codec, const DecodeSettings& settings)
{
    // Reading the header has set the output colour space from the file, so a CMYK picture, for
    // instance, is refused here. This function must run between jpeg_read_header(), which sets
    // these fields to defaults, and jpeg_start_decompress(), which acts on them.
    require(codec.out_color_space == JCS_GRAYSCALE || codec.out_color_space == JCS_RGB,
            "output must be grayscale or RGB");
    if (settings.grey)
        codec.out_color_space = JCS_GRAYSCALE;
    // For a colour picture that must be mapped, no number and 300 both become 256, while 16 stays
    // 16. Grey is left alone, since its samples already have no more than 256 values.
    std::optional<int> colors = settings.colors;
    if (settings.mapped && codec.out_color_space == JCS_RGB)
        colors = std::min(colors.value_or(mostGifColors), mostGifColors);

    codec.do_block_smoothing = settings.blockSmoothing;
    const bool onePass = !settings.twoPasses || codec.out_color_space == JCS_GRAYSCALE;
    if (colors && onePass && settings.dither)
        return colors;
    // These settings are reached when no colours are to be picked, or when the codec does it
    // itself: in two passes, or without dithering.
    codec.quantize_colors = colors.has_value();
    codec.desired_number_of_colors = colors.value_or(0);
    codec.two_pass_quantize = settings.twoPasses;
    codec.dither_mode = settings.dither ? JDITHER_FS : JDITHER_NONE;
    return std::nullopt;
}

std::vector<Rgb> colorMapOf(const Decompressor& codec)
{
    std::vector<Rgb> map;
    // A grey map has one component, so all three indices are 0; with three components they are 0,
    // 1 and 2. The map stays empty when the codec does not quantize.
    const int last = codec.out_color_components - 1;
    for (int i = 0; codec.quantize_colors && i < codec.actual_number_of_colors; ++i)
        map.push_back({codec.colormap[0][i], codec.colormap[last / 2][i], codec.colormap[last][i]});
    return map;
}

} // namespace

Source::Source(ByteReader& in)
    : jpeg_source_mgr{}
    , m_in(in)
{
    // The library takes plain function pointers, so these lambdas capture nothing and find their
    // object through of(). No bytes are held at first, which makes the codec call fill() for its
    // first one.
    init_source = [](j_decompress_ptr) {};
    fill_input_buffer = [](j_decompress_ptr codec) -> boolean {
        of(codec).fill();
        return true;
    };
    skip_input_data = [](j_decompress_ptr codec, long count) { of(codec).skip(count); };
    resync_to_restart = jpeg_resync_to_restart;
    term_source = [](j_decompress_ptr) {};
}

// The codec reads the reader's own bytes, without a copy. At the end of the file it gets an
// end-of-image marker, and gets it again each time it asks for more.
void Source::fill()
{
    static constexpr JOCTET endOfImage[] = {0xFF, JPEG_EOI};
    const ByteView bytes = m_in.takeSome();
    const ByteView given = bytes.empty() ? ByteView(endOfImage) : bytes;
    next_input_byte = given.data();
    bytes_in_buffer = given.size();
}

// Uses up the held bytes before the reader's: with 300 held, skipping 1000 takes 700 from the
// reader. A count beyond the file's end stops there, and the next fill() supplies the end marker.
void Source::skip(long count)
{
    if (count <= 0)
        return;
    const size_t held = std::min(size_t(count), bytes_in_buffer);
    next_input_byte += held;
    bytes_in_buffer -= held;
    m_in.skip(std::min(int64_t(count - held), m_in.remaining()));
}

DecodedJpeg::DecodedJpeg(ByteReader& in, const DecodeSettings& settings)
    : m_source(in)
{
    m_monitor.progress_monitor = limitScans;
    m_codec.progress = &m_monitor;
    m_codec.src = &m_source;
    jpeg_read_header(&m_codec, true);
    // This has to precede jpeg_start_decompress(), which sets aside the codec's memory and, for a
    // file of several scans, may read all of them.
    checkPlausible(m_codec, in.size());
    const std::optional<int> colors = configure(m_codec, settings);
    jpeg_start_decompress(&m_codec);

    // The output sizes are final only once decompression has started. Where the codec maps colours
    // itself, output_components is 1 and a row holds indices instead of samples.
    const auto width = int(m_codec.output_width);
    const size_t rowSamples = size_t(width) * m_codec.output_components;
    if (colors) {
        m_quantizer.emplace(m_codec.output_components, *colors, width);
        for (Band& band : m_bands) {
            band.samples.resize(bandRows * rowSamples);
            band.indices.resize(bandRows * size_t(width));
        }
    } else {
        m_samples.resize(rowSamples);
    }
    m_picture = {.width = width,
                 .height = int(m_codec.output_height),
                 .grey = m_codec.out_color_space == JCS_GRAYSCALE,
                 .colorMap = m_quantizer ? m_quantizer->colorMap() : colorMapOf(m_codec),
                 .nextRow = [this] { return m_quantizer ? nextDitheredRow() : nextRow(); }};
}

// The view is of m_samples, so the next call overwrites the row.
ByteView DecodedJpeg::nextRow()
{
    JSAMPROW samples = m_samples.data();
    require(jpeg_read_scanlines(&m_codec, &samples, 1) == 1, "the picture's rows end early");
    return m_samples;
}

ByteView DecodedJpeg::nextDitheredRow()
{
    // Both bands start with no rows, so the first call comes here too. A failure kept with the
    // band just used up is thrown now, after its good rows; one that struck before a band's first
    // row is thrown as soon as that band comes up.
    if (m_rowsShown == m_bands[m_shown].rows) {
        if (m_bands[m_shown].failure)
            std::rethrow_exception(m_bands[m_shown].failure);
        showNextBand();
        const Band& next = m_bands[m_shown];
        if (next.rows == 0 && next.failure)
            std::rethrow_exception(next.failure);
        require(next.rows > 0, "the picture's rows end early");
    }
    const auto width = size_t(m_picture.width);
    return ByteView(m_bands[m_shown].indices).subspan(width * m_rowsShown++, width);
}

// The codec decodes the band after the one that the thread dithers. So the first band goes ahead on its own. Where
// no thread can start, each band is dithered as it is shown.
void DecodedJpeg::showNextBand()
{
    Band& shown = m_bands[m_shown];
    Band& dithered = m_bands[1 - m_shown];
    const auto samplesOf = [](const Band& band) {
        return ByteView(band.samples).first(band.samples.size() / bandRows * band.rows);
    };
    const auto indicesOf = [&](Band& band) {
        return std::span(band.indices).first(size_t(m_picture.width) * band.rows);
    };
    const auto beginDithering = [&](Band& band) {
        if (band.rows > 0)
            m_dithering->begin(samplesOf(band), indicesOf(band), m_picture.width);
    };
    // Starting the thread is tried once, when the first row is wanted; m_dithersHere remembers
    // that it failed.
    const bool starts = !m_dithering && !m_dithersHere;
    if (starts) {
        try {
            m_dithering.emplace(*m_quantizer);
        } catch (const std::system_error&) {
            m_dithersHere = true;
        }
    }
    if (m_dithersHere) {
        decode(dithered);
        ditherRows(*m_quantizer, samplesOf(dithered), indicesOf(dithered), m_picture.width);
        m_shown = 1 - m_shown;
        m_rowsShown = 0;
        return;
    }
    // For 40 rows, the first call puts rows 0 to 31 into band 1 and rows 32 to 39 into band 0, and
    // shows band 1. The second finds nothing left to decode, waits for band 0 and shows it.
    if (starts) {
        decode(dithered);
        beginDithering(dithered);
    }
    // All rows of the shown band have been given, so it can be refilled while the thread is still
    // busy with the other. The wait must come before the next begin(), which replaces the thread's
    // task, and before the swap, which exposes the indices. Dithering carries errors from row to
    // row, so bands must go to the quantizer in picture order.
    decode(shown);
    m_dithering->wait();
    beginDithering(shown);
    m_shown = 1 - m_shown;
    m_rowsShown = 0;
}

/// What the codec throws is kept for the row that it could not give.
void DecodedJpeg::decode(Band& band)
{
    band.rows = 0;
    band.failure = nullptr;
    const size_t rowSamples = band.samples.size() / bandRows;
    // Near the bottom fewer rows are left than a band holds, and after the last one none, which
    // leaves the band empty without a failure.
    const auto wanted = int(std::min<JDIMENSION>(bandRows, m_codec.output_height - m_codec.output_scanline));
    try {
        std::array<JSAMPROW, bandRows> rows{};
        // The codec may give fewer rows than it is asked for, hence the loop. Once it has thrown,
        // m_failed keeps it from being called again.
        while (!m_failed && band.rows < wanted) {
            for (int i = band.rows; i < wanted; ++i)
                rows[i] = band.samples.data() + rowSamples * i;
            const auto given = int(jpeg_read_scanlines(&m_codec, rows.data() + band.rows, wanted - band.rows));
            require(given > 0, "the picture's rows end early");
            band.rows += given;
        }
    } catch (...) {
        m_failed = true;
        band.failure = std::current_exception();
    }
}

JpegResult djmain(const Arguments& arguments)
{
    Settings settings;
    DecodeSettings& decoding = settings.decoding;
    // The table's order and the shortest lengths settle abbreviations. Of -gif, -pnm, -rle and
    // -targa, the last one given decides the format.
    const Switch switches[] = {
        {"blocksmooth", 1, false, [&](auto) { decoding.blockSmoothing = true; }},
        {"colors colours quantize quantise", 1, true, [&](auto value) { decoding.colors = numberIn(value); }},
        traceSwitch(),
        {"gif", 1, false, [&](auto) { settings.writeFile = writeGif; }},
        {"grayscale greyscale", 2, false, [&](auto) { decoding.grey = true; }},
        memorySwitch(),
        {"nodither", 3, false, [&](auto) { decoding.dither = false; }},
        {"onepass", 1, false, [&](auto) { decoding.twoPasses = false; }},
        {"pnm", 1, false, [&](auto) { settings.writeFile = writePortableMap; }},
        {"rle", 1, false, [&](auto) { settings.writeFile = nullptr; }},
        {"targa", 1, false, [&](auto) { settings.writeFile = writeTarga; }},
    };
    return runCommand(arguments, switches, [&](ByteReader& in, ByteWriter& out) {
        require(settings.writeFile != nullptr, "Unsupported output file format");
        decoding.mapped = settings.writeFile == writeGif;
        const DecodedJpeg jpeg(in, decoding);
        settings.writeFile(out, jpeg.picture());
    });
}

} // namespace glancer::jpeg
