/*
 * Carries out one conversion request, from its record to the finished target. run resolves the
 * paths, opens the log and sets up the work files and the conversation; carryOut then plans and
 * translates, and turns a Termination into log entries and a false result. The result is first
 * made as a draft, so a conversion that fails or is aborted before delivery does not replace an
 * existing target. m_aborted is never reset, so an object serves one request.
 */
#include "convmgr/core/translation.h"

#include "platform/text.h"

#include <fmt/core.h>

namespace glancer::convmgr {

namespace {

// An empty field and the noFile mark both give an empty path, which collide treats as no conflict.
Path pathIn(std::span<const char> field)
{
    const std::string_view text = fieldText(field);
    return text.empty() || text == noFile ? Path() : std::filesystem::absolute(text);
}

void deliver(const Path& draft, const Path& target)
{
    const auto bytes = readFile(draft);
    if (!bytes)
        throw Termination{Note::NoResult};
    if (!writeFile(target, *bytes))
        throw Termination{Note::CannotWrite, {target.string()}};
}

} // namespace

bool Translation::run(const ConversionInfo& info, const Caller& caller)
{
    const Services services(info.service, info.profile);
    const Job job{.info = info,
                  .services = services,
                  .log = m_log,
                  .goesOn =
                      [&] {
                          // Quitting becomes an abort, so later calls keep answering false
                          // whatever isQuitting says by then.
                          if (caller.isQuitting && caller.isQuitting())
                              abort();
                          return !m_aborted;
                      },
                  .source = pathIn(info.sourcePath),
                  .target = pathIn(info.targetPath),
                  .logFile = pathIn(info.logPath),
                  .messageFile = info.messageFilePath[0] ? pathIn(info.messageFilePath)
                                                         : services.locateFile(defaultMessageFile).value_or("")};

    // Such a log cannot even say what is wrong: writing it would spoil the other file.
    for (const Path& other : {job.source, job.target, job.messageFile}) {
        if (collide(job.logFile, other))
            return false;
    }
    if (!job.logFile.empty() && !m_log.open(job.logFile, info.newLog))
        return false;
    m_files.emplace(std::vector{job.source, job.target, job.logFile, job.messageFile});
    m_conversation.emplace(info, m_log, caller.notify);

    // Set-up goes ahead without a message file; any other request stops here, before planning.
    const bool succeeded = (m_log.loadMessages(job.messageFile) || info.setupMode) && carryOut(job);
    if (succeeded)
        m_log.write("\r\nMAIN: TRANSLATION SUCCESSFUL\r\n");
    else if (m_aborted)
        m_log.note(Note::Cancelled);
    m_log.close();
    return succeeded;
}

bool Translation::carryOut(const Job& job)
{
    // Declared outside the try block so that the handler can tell whether planning was finished.
    std::optional<Plan> plan;
    try {
        if (job.info.setupMode) {
            setUpConverters(job, *m_files, *m_conversation);
            return true;
        }
        plan = makePlan(job);
        return translate(job, *plan);
    } catch (const Termination& termination) {
        if (!plan)
            m_log.write(
                fmt::format("\r\n{}\r\n\r\n", job.source.empty() ? "" : "Source document is " + job.source.native()));
        m_log.note(termination.note, termination.parameters);
        m_log.line(fmt::format("Termination status = {}", int(termination.status)));
        return false;
    }
}

bool Translation::translate(const Job& job, const Plan& plan)
{
    const bool isDocument = !isPicture(plan.documentClass);
    const Outcome outcome =
        isDocument ? translateDocument(job, plan, *m_files, *m_conversation) : convertPicture(job, plan, *m_files);
    if (outcome.succeeded && isDocument && !job.isDataMode() && !m_aborted)
        m_conversation->raiseProgressTo(allDone);
    if (!outcome.succeeded || m_aborted)
        return false;
    if (!outcome.draft.empty() && !job.target.empty()) {
        // deliver throws on failure, so m_wroteTarget is set only after the whole draft has been
        // written.
        deliver(outcome.draft, job.target);
        m_wroteTarget = true;
    }
    return true;
}

void Translation::receive(const Message& message)
{
    // Before run has built the conversation there is nobody to take a message, and it is dropped.
    if (m_conversation)
        m_conversation->receive(message);
}

} // namespace glancer::convmgr
