#include "engines/framework/conversion.h"

#include "codec/errors.h"

#include <fmt/core.h>

namespace glancer::engine {

namespace {

bool copyContents(const Path& from, const Path& to)
{
    std::error_code error;
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
}

} // namespace

bool Conversion::runCommandLine(Arguments arguments)
{
    Job& job = m_settings.job;
    job.source = arguments[arguments.size() - 2];
    job.target = arguments.back();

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
    return parseOptions(arguments.first(arguments.size() - 2), options) && begin() && route();
}

bool Conversion::runDialog(Dialog& dialog)
{
    constexpr std::string_view pathHelp = "    Enter the name of the corresponding file";
    m_showsPrompts = dialog.showsPrompts();
    askSettings(dialog);
    m_settings.job.source = dialog.askWord({"Src file name", pathHelp});
    m_settings.job.target = dialog.askWord({"Trg file name", pathHelp});
    return guarded(false, [&] { return begin() && phasesAlone(); });
}

void Conversion::askWarningsAndOffset(Dialog& dialog)
{
    m_settings.warnings =
        dialog.askYesNo({"Enable warning messages", "    Enter <yes> to enable warning messages; default is NO", true});
    dialog.askNumber({"Src data offset", "    A data offset that specifies the offset (in bytes)\n", true},
                     m_settings.dataOffset, {.least = 0});
}

Words Conversion::phaseOneCommand(std::string_view name, const Job& job) const
{
    Words words{std::string(name), job.source, job.target, job.sourceFormat};
    if (!m_settings.warnings)
        words.emplace_back("-s");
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
    const Temporary work = m_call.makeWorkFile();
    return runPhases({job.sourceFormat, std::string(written), job.source, work.path()})
           && runDriver({std::string(read), job.targetFormat, work.path(), job.target});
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
    if (job.source == job.target || isSameFile(job.source, job.target)) {
        tell("Cannot convert image onto itself\n");
        return false;
    }
    m_call.workBeside(job.target);
    return mayWriteTarget();
}

bool Conversion::mayWriteTarget() const
{
    std::error_code error;
    if (m_settings.overwrite || !std::filesystem::exists(m_settings.job.target, error))
        return true;
    tell("Trg file exist!; overwrite trgFile required\n");
    return false;
}

bool Conversion::runPhases(Job job)
{
    std::optional<Temporary> copy, interchange;
    if (m_settings.copySource) {
        copy = m_call.makeWorkFile();
        if (!copyContents(job.source, copy->path()))
            return false;
        job.source = copy->path();
    }

    const bool needsOne = !phaseTwoReads(job.sourceFormat);
    const bool needsTwo = job.targetFormat != interchangeFormat();
    Job first = job, second = job;
    if (needsOne && needsTwo) {
        interchange = m_call.makeWorkFile();
        first.target = second.source = interchange->path();
    }
    // With no phase to run there would be no target, which is not success.
    const bool done = (needsOne || needsTwo) && (!needsOne || announced("one", [&] { return runPhaseOne(first); }))
                      && (!needsTwo || announced("two", [&] { return runPhaseTwo(second); }));
    return afterPhases() && done;
}

bool Conversion::announced(std::string_view phase, const std::function<int()>& work)
{
    const std::string title = fmt::format("Phase {} conversion ", phase);
    tell(title + (m_settings.warnings ? "... \n" : "... "));
    const int result = work();
    tell((m_settings.warnings ? title : "") + (result == 0 ? " done\n" : failureText(result)));
    return result == 0;
}

void Conversion::tell(std::string_view text) const
{
    if (m_showsPrompts)
        print(text);
}

} // namespace glancer::engine
