/*
 * Compresses a Targa, GIF or portable map picture into a JPEG file. Switches fill a Settings,
 * readPicture() picks the reader by the first byte, and encode() passes the rows one by one to
 * JpegCompression. That class sets up libjpeg in its constructor and needs as many rows as its
 * height before finish(). Compressed bytes collect in Destination's buffer, which is passed to the
 * ByteWriter when full and at the end.
 */
#include "filters/raster/jpeg/front_end/coding.h"
#include "filters/raster/jpeg/front_end/command.h"
#include "platform/text.h"

namespace glancer::jpeg {

namespace {

struct Settings {
    bool targa = false;
    EncodeSettings encoding;
};

int within(int value, int least, int most)
{
    require(value >= least && value <= most, "a switch's value is out of range");
    return value;
}

/// Takes the first character off the text, if it is one of these.
bool takeOneOf(std::string_view& text, std::string_view characters)
{
    // The result doubles as the number of characters to remove, 1 or 0. Empty text finds nothing
    // and stays as it is.
    const bool found = text.find_first_of(characters) == 0;
    text.remove_prefix(found);
    return found;
}

// One of the two settings is set and the other cleared: "8b" restarts after every 8 blocks, "2"
// after every 2 rows. The limit is what the file's 16-bit restart field can hold.
void parseRestart(std::string_view text, EncodeSettings& settings)
{
    const int interval = within(takeNumber(text), 0, UINT16_MAX);
    const bool inBlocks = takeOneOf(text, "bB");
    settings.restartBlocks = inBlocks ? interval : 0;
    settings.restartRows = inBlocks ? 0 : interval;
}

/// "2x1,1x1" and the like.
SamplingFactors parseSampling(std::string_view text)
{
    // Components that the text does not name keep 1x1, so "2x2" gives the first one 2x2 and the
    // rest 1x1.
    SamplingFactors factors;
    for (auto each = factors.begin(); each != factors.end() && !text.empty(); ++each) {
        each->horizontal = within(takeNumber(text), 1, MAX_SAMP_FACTOR);
        require(takeOneOf(text, "xX"), "a sampling factor is malformed");
        each->vertical = within(takeNumber(text), 1, MAX_SAMP_FACTOR);
        require(text.empty() || takeOneOf(text, ","), "a sampling factor is malformed");
    }
    return factors;
}

/// Tables of 64 numbers each, among white space and comments.
void loadTables(Compressor& codec, const Path& file, int scale)
{
    const std::string contents = readFile(file).value();
    std::vector<unsigned> entries;
    for (std::string_view text = contents; !text.empty();) {
        if (text.front() == '#') {
            // The line's end stays behind and goes as white space in the next round. A comment on
            // a last line without one takes the rest of the text.
            text.remove_prefix(std::min(text.find('\n'), text.size()));
        } else if (!takeOneOf(text, " \t\n\v\f\r")) {
            // takeNumber() would also accept a sign, which this keeps out.
            require(isDigit(text.front()), "a quantization table holds something but numbers");
            entries.push_back(takeNumber(text));
        }
    }
    require(entries.size() % DCTSIZE2 == 0 && entries.size() <= NUM_QUANT_TBLS * DCTSIZE2,
            "the quantization tables are incomplete, or too many");
    // With 128 entries, the first 64 become table 0 and the others table 1. The scale is a
    // percentage: quality 75 gives 50, which turns an entry of 16 into 8.
    for (size_t table = 0; table < entries.size() / DCTSIZE2; ++table)
        jpeg_add_quant_table(&codec, int(table), &entries[table * DCTSIZE2], scale, false);
}

void configure(Compressor& codec, const EncodeSettings& settings)
{
    constexpr int unscaled = 100;
    // The defaults overwrite the other settings, so they come first, and they depend on
    // in_color_space, which the caller must have set. The colour space in turn resets the
    // component count and sampling factors, so the sampling loop has to follow it. Tables from a
    // file replace those that the quality has just made.
    jpeg_set_defaults(&codec);
    if (settings.grey)
        jpeg_set_colorspace(&codec, JCS_GRAYSCALE);
    if (settings.quality)
        jpeg_set_quality(&codec, *settings.quality, false);
    if (settings.tablesFile)
        loadTables(codec, *settings.tablesFile, settings.quality ? jpeg_quality_scaling(*settings.quality) : unscaled);
    for (int i = 0; settings.sampling && i < codec.num_components; ++i) {
        codec.comp_info[i].h_samp_factor = (*settings.sampling)[i].horizontal;
        codec.comp_info[i].v_samp_factor = (*settings.sampling)[i].vertical;
    }
    codec.optimize_coding = settings.optimize;
    codec.restart_interval = settings.restartBlocks;
    codec.restart_in_rows = settings.restartRows;
    codec.smoothing_factor = settings.smoothing;
}

RowStream readPicture(ByteReader& in, bool isTarga)
{
    require(!in.atEnd(), "Empty input file");
    // Peeking leaves the byte for the reader that is chosen. Targa has no signature at its start,
    // so only a first byte of 0 is taken for it unasked; any other needs the switch.
    const uint8_t first = in.peek(1).front();
    if (isTarga || first == 0)
        return readTarga(in);
    require(first == 'G' || first == 'P', "Unrecognized input file format --- perhaps you need -targa");
    return first == 'G' ? readGif(in) : readPortableMap(in);
}

void encode(ByteReader& in, ByteWriter& out, const Settings& settings)
{
    const RowStream picture = readPicture(in, settings.targa);
    JpegCompression jpeg(out, picture.width, picture.height, picture.grey, settings.encoding);
    Bytes buffer;
    for (int y = 0; y < picture.height; ++y)
        jpeg.writeRow(picture.nextSamples(buffer));
    jpeg.finish();
}

} // namespace

Destination::Destination(ByteWriter& out)
    : jpeg_destination_mgr{}
    , m_out(out)
{
    // Draining nothing just points the codec at the empty buffer.
    init_destination = [](j_compress_ptr codec) { of(codec).drain(0); };
    empty_output_buffer = [](j_compress_ptr codec) -> boolean {
        // libjpeg expects the whole buffer to be written here, whatever free_in_buffer says.
        of(codec).drain(bufferBytes);
        return true;
    };
    // Only the used part is left to write: with 16000 bytes free, that is 384.
    term_destination = [](j_compress_ptr codec) { of(codec).drain(bufferBytes - codec->dest->free_in_buffer); };
}

void Destination::drain(size_t count)
{
    m_out.bytes({m_buffer.data(), count});
    next_output_byte = m_buffer.data();
    free_in_buffer = bufferBytes;
}

JpegCompression::JpegCompression(ByteWriter& out, int width, int height, bool grey, const EncodeSettings& settings)
    : m_destination(out)
{
    // The picture's fields must be set before configure(), and everything before
    // jpeg_start_compress(), whose `true` has all tables written into the file.
    m_codec.dest = &m_destination;
    m_codec.image_width = width;
    m_codec.image_height = height;
    m_codec.input_components = grey ? 1 : 3;
    m_codec.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    configure(m_codec, settings);
    jpeg_start_compress(&m_codec, true);
}

void JpegCompression::writeRow(ByteView samples)
{
    // The codec reads as many samples as the width calls for, so a shorter row would make it read
    // past the end.
    require(samples.size() == size_t(m_codec.image_width) * m_codec.input_components, "a row has the wrong size");
    // The library's signature lacks the const, but it does not change the rows it is given.
    auto* row = const_cast<JSAMPLE*>(samples.data());
    jpeg_write_scanlines(&m_codec, &row, 1);
}

void JpegCompression::finish()
{
    // This writes out what the codec and the buffer still hold, and throws when fewer rows than
    // the height have come.
    jpeg_finish_compress(&m_codec);
}

JpegResult cjmain(const Arguments& arguments)
{
    Settings settings;
    const auto refuse = [](auto) { throw FormatError("the switch is not supported"); };
    // Here "q" selects the quality and "qt" the tables, while a lone "s" matches nothing, since
    // both of its candidates need two letters.
    const Switch switches[] = {
        {"arithmetic", 1, false, refuse},
        traceSwitch(),
        {"grayscale greyscale", 2, false, [&](auto) { settings.encoding.grey = true; }},
        memorySwitch(),
        {"nointerleave", 3, false, refuse},
        {"optimize optimise", 1, false, [&](auto) { settings.encoding.optimize = true; }},
        {"quality", 1, true, [&](auto value) { settings.encoding.quality = numberIn(value); }},
        {"qtables", 2, true, [&](auto value) { settings.encoding.tablesFile = value; }},
        {"restart", 1, true, [&](auto value) { parseRestart(value, settings.encoding); }},
        {"sample", 2, true, [&](auto value) { settings.encoding.sampling = parseSampling(value); }},
        {"smooth", 2, true, [&](auto value) { settings.encoding.smoothing = within(numberIn(value), 0, 100); }},
        {"targa", 1, false, [&](auto) { settings.targa = true; }},
    };
    return runCommand(arguments, switches, [&](ByteReader& in, ByteWriter& out) { encode(in, out, settings); });
}

} // namespace glancer::jpeg
