/*
 * Takes one conversion from its settings to its target file. The command line and the dialog fill
 * the same settings; then begin refuses a source that is its own target, or a target that may not
 * be replaced, and the derived class picks a road through the phases, the driver, or both with a
 * work file between them. Steps return bool and are chained with &&, so a failure stops the steps
 * chained after it. The first reason stays in m_refusal, which a command line prints at the end if
 * warnings are on.
 */
#include "engines/framework/conversion.h"

#include "codec/errors.h"
#include "codec/streams.h"
#include "platform/complaint.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::engine {

namespace {

/// `error` receives the error number of a copy that failed.
bool copyContents(const Path& from, const Path& to, int& error)
{
    std::error_code failure;
    const bool copied =
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, failure);
    error = failure.value();
    return copied;
}

// On POSIX systems a directory can be opened for reading, so opening the path is not proof enough.
// If the directory query itself fails, it answers false and the stream alone decides.
bool isReadable(const Path& path)
{
    std::error_code error;
    return FileStream(path) && !std::filesystem::is_directory(path, error);
}

} // namespace

// Needs at least two arguments, because the last two are taken as the paths without a check, and
// size() - 2 would wrap below that.
bool Conversion::runCommandLine(Arguments arguments)
{
    Job& job = m_settings.job;
    job.source = arguments[arguments.size() - 2];
    job.target = arguments.back();

    // The derived class's rows come first because a word goes to the first row whose prefix it
    // has: a row "-co" behind "-c" would never be reached. The rows refer to m_settings, so the
    // table must not outlive this conversion.
    std::vector<Option> options = ownOptions();
    options.insert(options.end(), {
                                      textOption("-s", job.sourceFormat),
                                      textOption("-t", job.targetFormat),
                                      numberOption("-p", m_settings.dataOffset, {.least = 0}),
                                      numberOption("-j", m_settings.widthRelation, {0, 2}),
                                      numberOption("-k", m_settings.heightRelation, {0, 2}),
                                      numberOption("-F", m_settings.frame, {0, 1}),
                                      numberOption("-x", m_settings.x),
                                      numberOption("-y", m_settings.y),
                                      flagOption("-w", m_settings.warnings),
                                      flagOption("-o", m_settings.overwrite),
                                      flagOption("-c", m_settings.copySource),
                                  });
    const Arguments words = arguments.first(arguments.size() - 2);
    m_settings.warnings = std::ranges::count(words, "-w") > 0; // also when another word is refused before it

    bool done = false;
    try {
        const std::optional<std::string_view> refused = refusedOption(words, options);
        // begin has to run before route, since it gives the target to m_call before any road asks
        // for a work file.
        done = refused ? refuse(fmt::format("{} is not an option, or its value is out of range", *refused))
                       : begin() && route();
    } catch (const FormatError& error) {
        // If a step has already refused with a reason of its own, that one stays and the
        // exception's text is dropped.
        refuseUnwritten(error.what());
    }
    if (!done && m_settings.warnings)
        print(fmt::format("Conversion failed: {}\n", m_refusal));
    return done;
}

bool Conversion::runDialog(Dialog& dialog)
{
    constexpr std::string_view pathHelp = "    Enter the name of the corresponding file";
    m_showsPrompts = dialog.showsPrompts();
    askSettings(dialog);
    m_settings.job.source = dialog.askWord({"Src file name", pathHelp});
    m_settings.job.target = dialog.askWord({"Trg file name", pathHelp});
    // Only the conversion is guarded. The questions stay outside, so that Dialog::Ended reaches
    // the loop that started this round.
    return guarded(false, [&] { return begin() && routeAnswers(); });
}

void Conversion::askWarningsAndOffset(Dialog& dialog)
{
    m_settings.warnings =
        dialog.askYesNo({"Enable warning messages", "    Enter <yes> to enable warning messages; default is NO", true});
    // Prepared answers are matched to questions by position alone, so changing the order of the
    // questions changes what existing answer files mean.
    dialog.askNumber({"Src data offset", "    A data offset that specifies the offset (in bytes)\n", true},
                     m_settings.dataOffset, {.least = 0});
}

Words Conversion::phaseOneCommand(std::string_view name, const Job& job) const
{
    Words words{std::string(name), job.source, job.target, job.sourceFormat};
    if (!m_settings.warnings)
        words.emplace_back("-s");
    // The value shares the word with its option: an offset of 512 gives "-o512", and 0 adds no
    // word.
    if (m_settings.dataOffset != 0)
        words.push_back(fmt::format("-o{}", m_settings.dataOffset));
    return words;
}

bool Conversion::phasesAlone()
{
    return runPhases(m_settings.job);
}

bool Conversion::phasesThenDriver(std::string_view written, std::string_view read)
{
    const Job& job = m_settings.job;
    // Both steps get only the path, so this object has to last until the second one has returned.
    const Temporary work = m_call.makeWorkFile();
    return runPhases({job.sourceFormat, std::string(written), job.source, work.path()})
           && runDriver({std::string(read), job.targetFormat, work.path(), job.target});
}

bool Conversion::runDriver(const Job& job)
{
    return driverDid(job, m_call.callConversionDriver(job));
}

bool Conversion::driverDid(const Job& job, ConversionResult result)
{
    // What a reader put up with on the way, such as data that ends before the picture does.
    if (result == ConversionResult::Done && m_settings.warnings && hasComplaint())
        print(fmt::format("{} Conversion: {}\n", job.sourceFormat, lastComplaint()));
    // The source is probed only after a failure. If it cannot be read, that is the reason given;
    // otherwise a noted write error goes before the driver's own reason.
    return result == ConversionResult::Done
           || (isReadable(job.source) ? refuseUnwritten(driverFailure(job, result)) : refuse(unreadable(job.source)));
}

bool Conversion::driverThenPhases(std::string_view between)
{
    const Job& job = m_settings.job;
    const Temporary work = m_call.makeWorkFile();
    return runDriver({job.sourceFormat, std::string(between), job.source, work.path()})
           && runPhases({std::string(between), job.targetFormat, work.path(), job.target});
}

bool Conversion::begin()
{
    const Job& job = m_settings.job;
    // This is refused even with -o, since writing the target would destroy the source that is
    // being read.
    if (job.source == job.target || isSameFile(job.source, job.target)) {
        tell("Cannot convert image onto itself\n");
        return refuse("the source is its own target");
    }
    m_call.workBeside(job.target);
    return mayWriteTarget();
}

bool Conversion::mayWriteTarget()
{
    std::error_code error;
    // A query that fails counts as "does not exist", so the trouble then shows when the target is
    // written.
    if (m_settings.overwrite || !std::filesystem::exists(m_settings.job.target, error))
        return true;
    tell("Trg file exist!; overwrite trgFile required\n");
    return refuse(fmt::format("{} exists, and only -o lets it be replaced", m_settings.job.target.string()));
}

bool Conversion::knowsFormats(std::span<const std::string_view> formats, std::string_view sourceUnnamed)
{
    // Names are compared whole and with their case, so "tiff" does not match a table's "TIFF".
    const auto knows = [&](std::string_view format) { return std::ranges::count(formats, format) > 0; };
    const Job& job = m_settings.job;
    if (job.sourceFormat.empty())
        return refuse(std::string(sourceUnnamed));
    if (job.targetFormat.empty())
        return refuse("no -t names the target's format");
    for (const std::string& format : {job.sourceFormat, job.targetFormat}) {
        if (!knows(format))
            return refuse(fmt::format("this engine knows no format named {}", format));
    }
    return true;
}

// The innermost step refuses first, so its precise reason wins over a general one that a caller
// adds later. An empty reason does not take the place. The constant false lets callers refuse and
// return in one statement.
bool Conversion::refuse(std::string reason)
{
    if (m_refusal.empty())
        m_refusal = std::move(reason);
    return false;
}

bool Conversion::refuseUnwritten(std::string otherwise)
{
    std::string why = unwritable(m_settings.job.target, m_call.writeError());
    return refuse(why.empty() ? std::move(otherwise) : std::move(why));
}

// Takes the job by value because the source may be replaced by a copy, while m_settings.job keeps
// the path that the user gave.
bool Conversion::runPhases(Job job)
{
    // Declared out here so that both objects last through the phases and afterPhases, not just
    // through the block that fills them.
    std::optional<Temporary> copy, interchange;
    if (m_settings.copySource) {
        copy = m_call.makeWorkFile();
        int error = 0;
        if (!copyContents(job.source, copy->path(), error)) {
            // A copy can fail at either end. Once the source proves readable, the error number is
            // noted as a write error, from which refuseUnwritten can make the reason.
            if (!isReadable(job.source))
                return refuse(unreadable(job.source));
            m_call.noteWriteError(error);
            return refuseUnwritten("the source could not be copied beside the target");
        }
        job.source = copy->path();
    }

    // With the default phaseTwoReads, a job from A to B runs both phases through a work file. From
    // A to the interchange format only phase one runs, and from the interchange format to B only
    // phase two; either then works on the job's own paths.
    const bool needsOne = !phaseTwoReads(job.sourceFormat);
    const bool needsTwo = job.targetFormat != interchangeFormat();
    Job first = job, second = job;
    if (needsOne && needsTwo) {
        interchange = m_call.makeWorkFile();
        first.target = second.source = interchange->path();
        first.targetFormat = second.sourceFormat = interchangeFormat();
    }
    // With no phase to run there would be no target, which is not success.
    const bool done = (needsOne || needsTwo)
                      && (!needsOne || announced("one", first, [&] { return runPhaseOne(first); }))
                      && (!needsTwo || announced("two", second, [&] { return runPhaseTwo(second); }));
    if (!needsOne && !needsTwo)
        refuse(fmt::format("there is nothing to convert from {} into {}", job.sourceFormat, job.targetFormat));
    // afterPhases stands on the left so that it runs after a failure too; behind done it would be
    // skipped.
    return afterPhases() && done;
}

bool Conversion::announced(std::string_view phase, const Job& job, const std::function<int()>& work)
{
    const std::string title = fmt::format("Phase {} conversion ", phase);
    // Without warnings the outcome ends the line that the title began. With them the phase may
    // print in between, so the line is closed here and the title is repeated before the outcome.
    tell(title + (m_settings.warnings ? "... \n" : "... "));
    const int result = work();
    tell((m_settings.warnings ? title : "") + (result == 0 ? " done\n" : failureText(result)));
    if (result == 0)
        return true;
    return isReadable(job.source) ? refuseUnwritten(
               fmt::format("phase {} could not convert {} into {}", phase, job.sourceFormat, job.targetFormat))
                                  : refuse(unreadable(job.source));
}

void Conversion::tell(std::string_view text) const
{
    if (m_showsPrompts)
        print(text);
}

} // namespace glancer::engine
