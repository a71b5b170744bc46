/*
 * Converts vector pictures in two steps that meet in an SGIF file: phase one turns a source format
 * into SGIF, and phase two turns SGIF into a target format. Both parse their words, look the
 * format up in a table and run its convert function inside the phase's transfer, with the reader
 * and writer bundled in a Work. Each table row also carries a kind, PostScript or Drawing, which
 * phase one writes into the header and phase two demands of it. PostScript rows pass the program's
 * bytes on, while Drawing rows draw through an sgif::Writer.
 */
#include "engines/vector/phases.h"

#include "codec/hex.h"
#include "engines/framework/interchange_header.h"
#include "engines/vector/excel/chart_source.h"
#include "engines/vector/harvard/harvard.h"
#include "engines/vector/postscript.h"
#include "engines/vector/sgif/cgm_target.h"
#include "engines/vector/wmf/wmf_source.h"

namespace glancer::engine {

namespace {

constexpr size_t fixedWords = 4;

/// What a source or a target works with.
struct Work {
    Phase& phase;
    ByteReader& in;
    ByteWriter& out;
    int symbolIndex = 0;
    int firstPercent = 0;
};

/// Reports how much of the input has been read, as half of the whole work, and never jumps by more than five.
std::function<void()> progressOf(const Work& work)
{
    // The Work is held by reference, so it has to outlive the writer that calls this function.
    return [&work, reported = work.firstPercent, calls = 0u]() mutable {
        constexpr int stride = 5;
        constexpr unsigned callsPerBreath = 256;
        // The lower limit of 1 keeps an empty input from causing a division by zero.
        const int reached =
            work.firstPercent + int(halfwayPercent * work.in.position() / std::max<int64_t>(work.in.size(), 1));
        // The first call and every 256th after it repeat the last figure, even when the input has
        // not moved on, so that a slow stretch still reports something.
        if (calls++ % callsPerBreath == 0)
            work.phase.call().reportProgress(reported);
        // From 0 to 12, this reports 5, 10 and 12.
        while (reported < reached)
            work.phase.call().reportProgress(reported = std::min(reported + stride, reached));
    };
}

/// What goes wrong before the picture is begun is a failure to start.
void draw(const Work& work, const char* startFailure, const std::function<void(sgif::Writer&)>& source,
          int colorIndexBits = sgif::interchangeColorIndexBits)
{
    sgif::Writer writer(work.out, progressOf(work), colorIndexBits);
    try {
        source(writer);
    } catch (const FormatError& error) {
        // After the beginning, the error goes on unchanged. Before it, the detailed text is said
        // first, because the exception that replaces it carries only the start failure.
        if (writer.hasBegun())
            throw;
        work.phase.say(error.what());
        throw FormatError(startFailure);
    }
}

void copyRest(const Work& work)
{
    postscript::copy(work.in, work.in.remaining(), work.out);
}

void readEps(const Work& work)
{
    // The check only peeks, so the signature is still there for copyRest to copy.
    work.phase.step("epsSrcInit() failed", [&] { postscript::requireProgram(work.in); });
    copyRest(work);
}

void readWpgRecords(const Work& work)
{
    postscript::extractFromWpg(work.in, work.out);
}

void readWpg(const Work& work)
{
    work.phase.step("wEpSrcInit() failed", [&] { postscript::skipWpgPrefix(work.in); });
    readWpgRecords(work);
}

void readExcelChart(const Work& work)
{
    draw(work, "xlSrcInit() failed", [&](sgif::Writer& writer) {
        excel::ChartSource(work.in.record(work.in.remaining()), work.phase.trace).draw(writer);
    });
}

void readHarvardGraphics(const Work& work)
{
    draw(work, "hgSrcInit() failed",
         [&](sgif::Writer& writer) { harvard::convertFile(work.in, work.symbolIndex, writer, work.phase.trace); });
}

void readMetafile(const Work& work)
{
    draw(work, "wmfSrcInit() failed",
         [&](sgif::Writer& writer) { wmf::convertMetafile(work.in, writer, work.phase.trace); });
}

void readRtfMetafile(const Work& work)
{
    // The text is decoded whole before anything is drawn. Progress is therefore counted in decoded
    // bytes, and an error in the decoding is not turned into the start failure that draw() would
    // give it.
    const Bytes metafile = readHexText(work.in);
    ByteReader in(metafile);
    readMetafile({work.phase, in, work.out});
}

void writeCgm(const Work& work)
{
    draw(
        work, "cgmTrgInit() failed",
        [&](sgif::Writer& writer) {
            sgif::Interpreter interpreter(work.in, work.phase.trace);
            writePlainCgm(interpreter, writer);
        },
        cgm::sharedColorIndexBits);
}

void writeWpg(const Work& work)
{
    // beginWpg takes the length of the PostScript record from what remains in the input, so
    // copyRest has to follow directly and copy exactly that much before the end record is written.
    work.phase.step("wepTrgInit() failed", [&] { postscript::beginWpg(work.in, work.out, work.phase.trace); });
    copyRest(work);
    postscript::endWpg(work.out);
}

struct Format {
    std::string_view name;
    InterchangeKind kind;
    void (*convert)(const Work&);
};

using enum InterchangeKind;

// wmfx and wmf are read alike. wpgepsx starts straight at the records, while wpgeps first skips
// the file's prefix.
constexpr Format sources[] = {
    {"eps", PostScript, readEps},
    {"xl", Drawing, readExcelChart},
    {"hg", Drawing, readHarvardGraphics},
    {"rtfw", Drawing, readRtfMetafile},
    {"wmfx", Drawing, readMetafile},
    {"wmf", Drawing, readMetafile},
    {"wpgepsx", PostScript, readWpgRecords},
    {"wpgeps", PostScript, readWpg},
};

constexpr Format targets[] = {
    {"eps", PostScript, copyRest},
    {"ps", PostScript, copyRest},
    {"cgm", Drawing, writeCgm},
    {"wpgeps", PostScript, writeWpg},
};

/// Both phases take a size and a place, for which none of their formats has a use.
bool parse(Arguments arguments, Phase& phase, std::vector<Option> options)
{
    double inches = 0;
    options.push_back(phase.quietOption("-s"));
    for (const std::string_view name : {"-W", "-H", "-x", "-y"})
        options.push_back(numberOption(name, inches));
    // The size is tested first because a subspan that starts beyond the end is undefined. The
    // callers also rely on it: they use words 1 to 3 only after this has returned true.
    return arguments.size() >= fixedWords && parseOptions(arguments.subspan(fixedWords), options);
}

int conclude(const Phase& phase, bool done)
{
    phase.trace("{}\n", done ? "conversion OK" : "conversion failed: (-1)");
    return done ? 0 : -1;
}

std::optional<InterchangeKind> kindIn(const Format* format)
{
    return format ? std::optional(format->kind) : std::nullopt;
}

} // namespace

std::optional<InterchangeKind> vectorSourceKind(std::string_view format)
{
    return kindIn(findFormat(sources, format));
}

std::optional<InterchangeKind> vectorTargetKind(std::string_view format)
{
    return kindIn(findFormat(targets, format));
}

// The names come in table order, so PostScript gives "eps, wpgepsx, wpgeps"; a kind that no row
// has gives an empty string.
std::string vectorSourcesOf(InterchangeKind kind)
{
    std::string names;
    for (const Format& source : sources) {
        if (source.kind == kind)
            names.append(names.empty() ? "" : ", ").append(source.name);
    }
    return names;
}

int vectorPhaseOne(Call& call, Arguments arguments, int symbolIndex)
{
    Phase phase(
        call,
        {.debugVariable = "GRPSRC", .commandPrefix = "command is: ", .cannotSeek = "hstSeek to data start failed"},
        arguments);
    int dataOffset = 0, relation = 0;
    if (!parse(arguments, phase,
               {numberOption("-o", dataOffset, {.least = 0}), numberOption("-j", relation, {0, 2}),
                numberOption("-k", relation, {0, 2})}))
        return -1;
    const Format* source = findFormat(sources, arguments[3]);
    if (!source) {
        // An unknown format ends here, before transfer is given either path.
        phase.say("UNKNOWN src format");
        return -1;
    }

    phase.setFormat(source->name);
    const bool done = phase.transfer(arguments[1], dataOffset, arguments[2], [&](ByteReader& in, ByteWriter& out) {
        // The header has to come first, since phase two skips it and compares its kind before it
        // converts anything.
        writeInterchangeHeader(out, source->kind);
        source->convert({phase, in, out, symbolIndex});
    });
    phase.trace("return code: {}\n", done ? 1 : -1);
    return conclude(phase, done);
}

int vectorPhaseTwo(Call& call, Arguments arguments)
{
    Phase phase(call, {"GRPTRG", "command is: "}, arguments);
    int frame = 0;
    if (!parse(arguments, phase, {numberOption("-F", frame)}))
        return -1;
    const Format* target = findFormat(targets, arguments[3]);
    if (!target) {
        phase.say("UNKNOWN trg format");
        return -1;
    }

    phase.setFormat(target->name);
    return conclude(phase, phase.transfer(arguments[1], 0, arguments[2], [&](ByteReader& in, ByteWriter& out) {
        // A header that does not fit stops the work before the target's function runs. The message
        // is empty for the rows whose function is copyRest itself, eps and ps, so giving one of
        // them a wrapper would change what is reported.
        require(skipInterchangeHeader(in, target->kind), target->convert == copyRest ? "" : "source format error");
        // Phase one has used the first half of the percentage, so this phase counts on from there.
        target->convert({.phase = phase, .in = in, .out = out, .firstPercent = halfwayPercent});
    }));
}

} // namespace glancer::engine
