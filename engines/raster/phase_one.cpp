/*
 * Turns a source picture into SIIF, or into plain TIFF with -ftiff, as the first of two phases.
 * rasterPhaseOne reads the command line, looks the format up in the sources table and runs its
 * import function inside Phase::transfer. That function drives the Importer: begin comes first
 * with the picture's size, then writeRow for the rows from the top, and rasterPhaseOne itself
 * calls finish at the end. Rows go straight on to the SiifWriter that begin creates.
 */
#include "engines/framework/interchange_header.h"
#include "engines/raster/phases.h"
#include "engines/raster/sources.h"

namespace glancer::engine {

namespace {

struct Source {
    std::string_view name;
    void (*import)(Importer&, ByteReader&);
};

// isRasterSource searches this same table, so a format added here is at once accepted by the phase
// and reported to its callers as a source.
constexpr Source sources[] = {
    {"pict", importPict},
    {"rtf", importRtfBitmap},
    {"rtfw", importRtfMetafile},
    {"rtfp", importRtfPict},
};

constexpr PhaseTexts texts{
    .debugVariable = "IMGSRC", .commandPrefix = "Image src conversion: ", .hasDiagnostics = true};

bool parse(Arguments words, Phase& phase, SourceOptions& options, int& dataOffset)
{
    // Read as a plain number, which the option limits to 1 or 2, and cast to the enumeration once
    // parsing is over.
    int compression = int(tiff::Compression::None);
    int pixelFormat = 0; // described for sources that no row of the table reads
    const bool parsed = parseOptions(Words(words.rbegin(), words.rend()), // so the first of two holds
                                     {
                                         phase.quietOption("-s"),
                                         flagOption("-fsiif", options.output.plainTiff, false),
                                         flagOption("-ftiff", options.output.plainTiff),
                                         flagOption("-b", options.blackAndWhite),
                                         flagOption("-g", options.grey),
                                         numberOption("-t", options.threshold),
                                         numberOption("-c", compression, {1, 2}),
                                         numberOption("-o", dataOffset, {.least = 0}),
                                         numberOption("-l", options.size.width, {1, UINT16_MAX}),
                                         numberOption("-d", options.size.height, {0, UINT16_MAX}),
                                         numberOption("-u", options.padBitsPerRow, {0, UINT16_MAX}),
                                         numberOption("-R", options.bitsPerPixel),
                                         numberOption("-W", options.output.width),
                                         numberOption("-H", options.output.height),
                                         numberOption("-p", pixelFormat, {0, 1}),
                                         numberOption("-P", pixelFormat),
                                         numberOption("-M", pixelFormat),
                                         numberOption("-O", pixelFormat),
                                         numberOption("-G", pixelFormat),
                                         numberOption("-B", pixelFormat),
                                         numberOption("-v", pixelFormat),
                                     });
    options.output.bilevelCompression = tiff::Compression(compression);
    // A threshold beyond a byte falls back to mid grey: 300 becomes 127, while 200 stays as it is.
    if (options.threshold > UINT8_MAX)
        options.threshold = midGrey;
    return parsed;
}

} // namespace

void Importer::begin(const Picture& picture, int rowsPerStrip)
{
    // A copy, so that each picture can set its own strip height and the options of the command
    // line stay unchanged.
    SiifOptions output = m_options.output;
    output.rowsPerStrip = rowsPerStrip;
    m_writer.emplace(m_out, picture, output);
    m_height = picture.size.height;
}

void Importer::writeRow(ByteView row)
{
    // The writer exists only once begin has run, so begin must come before the first row.
    m_writer->writeRow(row);
    m_phase.call().reportRow(m_writer->rowsWritten(), m_height, 0, halfwayPercent);
}

int rasterPhaseOne(Call& call, Arguments arguments)
{
    constexpr size_t fixedWords = 4;
    Phase phase(call, texts, arguments);
    SourceOptions options;
    int dataOffset = 0;
    // The length is checked first, because taking a subspan past the end is undefined. The four
    // fixed words are the phase's name, the source, the output and the format.
    if (arguments.size() < fixedWords || !parse(arguments.subspan(fixedWords), phase, options, dataOffset))
        return -1;
    phase.setFormat(arguments[3]);
    const Source* source = findFormat(sources, arguments[3]);
    if (!source) {
        phase.say("UNKNOWN src format");
        return -1;
    }

    const bool done = phase.transfer(arguments[1], dataOffset, arguments[2], [&](ByteReader& in, ByteWriter& out) {
        // The header has to be in the output before the importer's writer adds anything; plain
        // TIFF goes without it.
        if (!options.output.plainTiff)
            writeInterchangeHeader(out, InterchangeKind::Raster);
        Importer importer(phase, options, out);
        phase.step("(-1) aborted", [&] {
            source->import(importer, in);
            importer.finish();
        });
    });
    return done ? 0 : -1;
}

bool isRasterSource(std::string_view format)
{
    return findFormat(sources, format) != nullptr;
}

} // namespace glancer::engine
