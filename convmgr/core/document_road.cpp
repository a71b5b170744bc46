/*
 * Takes a document through a source translator, a bridge if the plan has one, and a target
 * translator. makePass turns each step into a command line, which the Conversation runs, and
 * m_exchange names the intermediate file that one step leaves for the next. A pass that fails or
 * is given up ends the road with an unsuccessful Outcome, while a failed bridge or an unusable
 * work file throws a Termination. Setting up converters uses the same passes without a document.
 */
#include "codec/byte_reader.h"
#include "convmgr/core/profiles.h"
#include "convmgr/core/roads.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::convmgr {

namespace {

/// A command has no way to escape a character.
std::string quotedPath(const Path& path)
{
    // The parameter is unsigned because, where char is signed, the bytes of a non-ASCII name would
    // be negative and count as control characters.
    const auto isUnsafe = [](unsigned char c) { return c == '"' || c < ' ' || c == 0x7F; };
    std::string text = path.empty() ? noFile : path.native();
    if (std::ranges::none_of(text, isUnsafe))
        return '"' + text + '"';
    // The replacement serves the message alone: the path is refused, and no command is built from
    // it.
    std::ranges::replace_if(text, isUnsafe, '?');
    throw Termination{Note::UnsafePath, {text}};
}

/// A source translator reads `document` and writes `exchange`; a target translator does the reverse.
Pass makePass(const Job& job, Side side, const Path& program, const Path& document, const Path& exchange,
              const Path& configurationList = {})
{
    constexpr int setUpOptions = 128;
    const bool isSetUp = job.info.setupMode;
    // Logging needs both a log file and a message file; the result goes into the command as 0 or
    // 1.
    const bool logs = !job.logFile.empty() && job.info.messageFilePath[0];
    const std::string files = quotedPath(document) + ' ' + quotedPath(exchange);
    const std::string settings =
        fmt::format("{} {} {} {}", quotedPath(job.logFile), quotedPath(configurationList), quotedPath(job.messageFile),
                    isSetUp ? setUpOptions : job.info.translatorOptions);
    // Outside set-up both codes are empty, so a target command then ends in two blanks.
    const char* macintoshCode = isSetUp ? noFile : ""; // both the type and the creator

    Pass pass{.program = program, .application = "MRtrn"};
    if (side == Side::Source) {
        pass.topic = "srcTrn";
        pass.command = fmt::format("{} 0 {:d} 0 100 {}", files, logs, settings);
    } else {
        pass.topic = "trgTrn";
        pass.command = fmt::format("{0} 0 {1:d} 0 {2} {3} {3}", files, logs, settings, macintoshCode);
    }
    // When a picture converter is set up, these names replace the application and topic chosen
    // above for either side.
    if (isSetUp && isPicture(job.info.docClass))
        pass.application = pass.topic = job.info.docClass == DocumentClass::RasterImage ? "qbraster" : "qbvector";
    return pass;
}

void writeWorkFile(const Path& path, std::string_view bytes)
{
    if (!writeFile(path, bytes))
        throw Termination{Note::CannotWrite, {path.string()}};
}

/// The exchange file is made of records, each behind its length; the "df" form is their bytes alone.
std::string unpackDf(const Path& exchange)
try {
    const auto packed = readFile(exchange);
    require(packed.has_value(), "the exchange file is missing");
    std::string unpacked;
    // Records of lengths 3 and 2 holding "abc" and "de" give "abcde". An empty file gives an empty
    // text.
    for (ByteReader in(asBytes(*packed)); !in.atEnd();)
        unpacked += in.text(in.i16());
    return unpacked;
} catch (const FormatError&) {
    throw Termination{Note::ExchangeFileDamaged};
}

// Serves one translation: follow() is called once and leaves its state in the members. The job,
// plan, work files and conversation are held by reference and must outlive it.
class DocumentRoad {
public:
    DocumentRoad(const Job& job, const Plan& plan, WorkFiles& files, Conversation& conversation)
        : m_job(job)
        , m_plan(plan)
        , m_files(files)
        , m_conversation(conversation)
    {
    }

    Outcome follow()
    {
        // This form of file_size throws when the source cannot be examined, which ends the
        // translation before a program is started.
        m_conversation.expect(m_plan.passes(), std::filesystem::file_size(m_job.source));
        locateConfiguration();
        writeConfigurationList();
        if (!readSource())
            return {};
        if (!m_plan.bridge.empty() && !crossBridge()) {
            // A bridge also stops when the user gives up, and that is not reported as a failure.
            if (!m_job.goesOn())
                return {};
            throw Termination{Note::BridgeFailed, {Termination::BridgeFailure}, Termination::BridgeFailure};
        }
        return writeTarget();
    }

private:
    void locateConfiguration()
    {
        // Neither the lack of a configuration nor a missing file stops the translation; both are
        // noted, and the list stays empty.
        if (m_plan.configuration.empty()) {
            m_job.log.note(Note::NoConfiguration);
            return;
        }
        m_job.log.note(Note::ConfigurationFiles);
        m_configuration = m_job.services.locateFile(m_plan.configuration);
        if (m_configuration)
            m_job.log.line(m_configuration->native());
        else
            m_job.log.note(Note::ConfigurationMissing, {m_plan.configuration.string()});
    }

    void writeConfigurationList()
    {
        m_configurationList = m_files.newName();
        // The file is written even when it has nothing to list, because the commands of the source
        // and target passes name it.
        writeWorkFile(m_configurationList, m_configuration ? m_configuration->native() + '\n' : "");
    }

    bool readSource()
    {
        if (m_plan.source.isNeq) {
            if (const Path communication = m_files.newName(); !writeFile(communication, "1 1 "))
                throw Termination{Note::CommunicationFileFailed, {communication.string(), 0}};
            // No translator runs here: the source itself serves as the exchange file, so later
            // steps read the user's own document and must not write to m_exchange.
            m_exchange = m_job.source;
            return true;
        }
        // The source translator may feed the caller directly only if neither a target translator
        // nor the unpacking follows. It then gets no exchange file, and its command says NUL
        // instead.
        const bool feedsCaller = m_job.isDataMode() && !m_plan.target && !m_plan.unpacksDf;
        m_exchange = feedsCaller ? Path() : m_files.newName();
        Pass pass = makePass(m_job, Side::Source, m_plan.source.program, m_job.source, m_exchange, m_configurationList);
        pass.feedsCaller = feedsCaller;
        const bool done = m_conversation.run(pass, m_job.goesOn);
        // This comes before the result is returned, so it happens after a failed pass too. The
        // list is written again under a new name, and the target pass gets that one.
        if (m_files.adoptTemporaryList(m_configurationList))
            writeConfigurationList();
        return done;
    }

    /// The second family's form is the exchange file of both bridges, and the first family's their document.
    bool crossBridge()
    {
        // From here on, input is the form reached so far and m_exchange the bridge's output. The
        // paths trade places in the second call because a target translator writes its document
        // and reads the exchange file.
        const Path input = std::exchange(m_exchange, m_files.newName());
        return m_conversation.run(m_plan.source.family == Family::First
                                      ? makePass(m_job, Side::Source, m_plan.bridge, input, m_exchange)
                                      : makePass(m_job, Side::Target, m_plan.bridge, m_exchange, input),
                                  m_job.goesOn);
    }

    Outcome writeTarget()
    {
        // Unpacking is settled first, so a plan that asks for it returns the draft without looking
        // at a target.
        if (m_plan.unpacksDf) {
            const Path draft = m_files.newName();
            writeWorkFile(draft, unpackDf(m_exchange));
            return {true, draft};
        }
        // Without a target converter, only the first family's exchange file is a form that can be asked for.
        if (!m_plan.target)
            return {true, m_plan.source.family == Family::First ? m_exchange : Path()};
        // The exchange file is already the form wanted, so no further program runs.
        if (m_plan.target->isNeq)
            return {true, m_exchange};

        const bool feedsCaller = m_job.isDataMode();
        // In data mode the translator is given the real target path and no file is reported back.
        // Otherwise it writes a draft, whose path goes into the Outcome.
        const Path output = feedsCaller ? m_job.target : m_files.draftOf(m_job.target);
        Pass pass = makePass(m_job, Side::Target, m_plan.target->program, output, m_exchange, m_configurationList);
        pass.feedsCaller = feedsCaller;
        // The path is filled in even when the pass has failed, so the flag has to be looked at
        // first.
        return {m_conversation.run(pass, m_job.goesOn), feedsCaller ? Path() : output};
    }

    const Job& m_job;
    const Plan& m_plan;
    WorkFiles& m_files;
    Conversation& m_conversation;
    std::optional<Path> m_configuration;
    Path m_configurationList;
    Path m_exchange;
};

/// The converters that the job names or, when it names none, the first few of the word processors' profile.
std::vector<std::pair<Side, std::string>> convertersToSetUp(const Job& job)
{
    constexpr size_t mostListed = 10;
    std::vector<std::pair<Side, std::string>> converters;
    for (const Side side : {Side::Source, Side::Target}) {
        const std::string_view id = fieldText(side == Side::Source ? job.info.sourceId : job.info.targetId);
        const ConverterSearch search = findConverter(job.services, id, {});
        // An id that is unknown, or whose converter does not serve this side, is passed over
        // without a message.
        if (search.found && serves(search.entry, side))
            converters.emplace_back(side, search.entry.id);
    }
    // One usable id is enough to leave out the profile's list. If neither is usable, the list
    // below gives up to 10 converters for each side, 20 in all.
    if (!converters.empty())
        return converters;
    for (const Side side : {Side::Source, Side::Target}) {
        const auto list = listConverters(job.services, DocumentClass::WordProcessing, side);
        // The minimum is needed because first() must not be asked for more elements than the span
        // has.
        for (const ConverterListEntry& entry : std::span(list).first(std::min(list.size(), mostListed)))
            converters.emplace_back(side, entry.id);
    }
    return converters;
}

} // namespace

Outcome translateDocument(const Job& job, const Plan& plan, WorkFiles& files, Conversation& conversation)
{
    return DocumentRoad(job, plan, files, conversation).follow();
}

// Runs the converters one by one. It is the job's setupMode that makes makePass ask for set-up, so
// the caller must have set it.
void setUpConverters(const Job& job, WorkFiles& files, Conversation& conversation)
{
    const Path exchange = files.newName();
    for (const auto& [side, id] : convertersToSetUp(job)) {
        // An id of "abc" leads to abcsrcqb.exe for the source side and abctrgqb.exe for the target
        // side.
        const auto program = job.services.locateProgram(id + (side == Side::Source ? "srcqb.exe" : "trgqb.exe"));
        // A program that is not found is skipped, and the result of run is ignored, so one failed
        // set-up does not keep the next from running. A program that cannot be started still ends
        // the loop, by the Termination that run throws.
        if (program && job.goesOn())
            conversation.run(makePass(job, side, *program, {}, exchange), job.goesOn);
    }
}

} // namespace glancer::convmgr
