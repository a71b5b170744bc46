#include "convmgr/core/plan.h"

#include "convmgr/core/profiles.h"
#include "convmgr/core/work_files.h"
#include "platform/text.h"

#include <ctime>
#include <fmt/core.h>

namespace glancer::convmgr {

namespace {

constexpr std::string_view dfId = "df";
constexpr std::string_view neqId = "neq";
constexpr int secondFamilyNumber = 30;

struct Formats {
    DocumentClass documentClass;
    std::string sourceId;
    std::string targetId;
};

/// By the format code where there is one, and otherwise from the source.
DetectionRecord detect(const Job& job, FormatCode code)
{
    DetectionRecord record{.formatCode = code};
    if (code == FormatCode::None) {
        if (!isRegularFile(job.source))
            throw Termination{Note::SourceMissing, {job.source.string()}};
        record.fileName = job.source.c_str();
    }
    if (!job.services.detect(record))
        throw Termination{Note::UnknownSource, {job.source.string()}};
    return record;
}

Formats formatsOf(const Job& job)
{
    const ConversionInfo& info = job.info;
    Formats formats{info.docClass, std::string(fieldText(info.sourceId)), std::string(fieldText(info.targetId))};
    if (formats.sourceId.empty() || formats.documentClass == DocumentClass::None) {
        const DetectionRecord source = detect(job, info.sourceFormat);
        formats.documentClass = source.documentClass;
        formats.sourceId = fieldText(source.shortCode);
    }
    if (formats.targetId.empty() && info.targetFormat != FormatCode::None)
        formats.targetId = detect(job, info.targetFormat).shortCode;
    formats.documentClass = plannedClass(formats.documentClass);
    return formats;
}

/// Some formats have a converter in each family, under different ids.
std::string_view alternateOf(std::string_view id)
{
    constexpr std::pair<std::string_view, std::string_view> alternates[] = {{"wo", "wi"}, {"wi", "wo"}, {"wpw", "wo"},
                                                                            {"mr", "rt"}, {"rt", "mr"}, {"rtf", "mr"}};
    for (const auto& [given, alternate] : alternates) {
        if (equalsIgnoringCase(given, id))
            return alternate;
    }
    return id;
}

using Candidates = std::map<Family, Converter>;

Candidates candidatesFor(const Job& job, DocumentClass documentClass, std::string_view id, Side side)
{
    const char* section = profileSection(isPicture(documentClass) ? documentClass : DocumentClass::WordProcessing);
    Candidates candidates;
    for (const std::string_view tried : {id, alternateOf(id)}) {
        const auto [found, where, entry] = findConverter(job.services, tried, section);
        if (id.empty() || !found || !serves(entry, side))
            continue;
        const Family family = entry.number == secondFamilyNumber ? Family::Second : Family::First;
        candidates[family] = {entry.id, entry.name, family, equalsIgnoringCase(tried, neqId)};
    }
    return candidates;
}

Plan chooseConverters(const Job& job)
{
    using enum Family;
    const auto [documentClass, sourceId, targetId] = formatsOf(job);
    const Termination noSource{Note::NoConverter, {sourceId, choice(int(Side::Source))}};
    Candidates sources = candidatesFor(job, documentClass, sourceId, Side::Source);

    const bool wantsDf = equalsIgnoringCase(targetId, dfId);
    if ((targetId.empty() || wantsDf) && !isPicture(documentClass)) {
        if (sources.empty())
            throw noSource;
        const Converter& source = sources.contains(Second) ? sources[Second] : sources[First];
        return {.documentClass = documentClass, .source = source, .unpacksDf = wantsDf && source.family == Second};
    }

    Candidates targets = candidatesFor(job, documentClass, targetId, Side::Target);
    constexpr std::pair<Family, Family> preferences[] = {
        {Second, Second}, {First, First}, {First, Second}, {Second, First}};
    for (const auto& [from, to] : preferences) {
        if (sources.contains(from) && targets.contains(to))
            return {.documentClass = documentClass, .source = sources[from], .target = targets[to]};
    }
    throw targets.empty() ? Termination{Note::NoConverter, {targetId, choice(int(Side::Target))}} : noSource;
}

Family targetFamilyOf(const Plan& plan)
{
    if (plan.target)
        return plan.target->family;
    return plan.unpacksDf ? Family::First : plan.source.family;
}

void logPlan(const Job& job, const Plan& plan)
{
    constexpr Note routes[2][2] = {{Note::WithinFirstFamily, Note::FirstToSecondFamily},
                                   {Note::SecondToFirstFamily, Note::WithinSecondFamily}};
    constexpr int firstYear = 1900;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);

    Log& log = job.log;
    log.line();
    log.note(Note::LogFile, {job.logFile.string()});
    log.line();
    log.note(routes[int(plan.source.family)][int(targetFamilyOf(plan))]);
    log.line();
    log.note(Note::Date, {choice(local.tm_mon), local.tm_mday, firstYear + local.tm_year,
                          fmt::format("{}:{:02}", local.tm_hour, local.tm_min)});
    log.write("\n\n\n");
    log.note(Note::Converters, {plan.source.name, plan.target ? plan.target->name : std::string(dfId)});
    log.line();
}

Path locateTranslator(const Job& job, const std::string& prefix, Side side)
{
    const std::string name = prefix + (side == Side::Source ? "sw.exe" : "tw.exe");
    if (const auto program = job.services.locateProgram(name))
        return *program;
    throw Termination{Note::TranslatorMissing, {name, choice(int(side))}};
}

void checkSource(const Job& job, Plan& plan)
{
    if (!isPicture(plan.documentClass) && !plan.source.isNeq)
        plan.source.program = locateTranslator(job, plan.source.id, Side::Source);
    if (job.source.empty())
        throw Termination{Note::NoSourceNamed};
    if (!isRegularFile(job.source))
        throw Termination{Note::SourceMissing, {job.source.string()}};
}

void checkTarget(const Job& job, Plan& plan)
{
    if (!isPicture(plan.documentClass) && !plan.target->isNeq)
        plan.target->program = locateTranslator(job, plan.target->id, Side::Target);
    if (job.isDataMode())
        return;
    if (job.target.empty())
        throw Termination{Note::NoTargetNamed};
    if (!job.info.overwriteTarget && isRegularFile(job.target))
        throw Termination{Note::TargetExists, {job.target.string()}};
}

Path configurationOf(const Job& job, const Plan& plan)
{
    constexpr size_t fullPrefix = 3;
    constexpr const char* suffix = "std.cfg";
    if (const std::string_view given = fieldText(job.info.configListPath); !given.empty())
        return given == noFile ? "" : given;
    if (!plan.target)
        return {};
    if (plan.target->family == Family::First || plan.target->id.size() == fullPrefix)
        return plan.target->id + suffix;
    const std::string id2 = findConverter(job.services, plan.target->id, {}).entry.id2;
    return id2.size() == fullPrefix && job.services.locateFile(id2 + suffix) ? id2 + suffix : "";
}

} // namespace

bool isPicture(DocumentClass documentClass)
{
    return documentClass == DocumentClass::RasterImage || documentClass == DocumentClass::VectorGraphic;
}

Plan makePlan(const Job& job)
{
    Plan plan = chooseConverters(job);
    logPlan(job, plan);
    checkSource(job, plan);
    if (plan.target)
        checkTarget(job, plan);
    if (collide(job.source, job.target) || collide(job.source, job.messageFile) || collide(job.target, job.messageFile))
        throw Termination{Note::FilesCollide};
    if (isPicture(plan.documentClass))
        return plan;

    plan.configuration = configurationOf(job, plan);
    if (plan.source.family != targetFamilyOf(plan))
        plan.bridge = locateTranslator(job, "vv", plan.source.family == Family::First ? Side::Source : Side::Target);
    return plan;
}

} // namespace glancer::convmgr
