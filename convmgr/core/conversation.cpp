/*
 * Runs translator programs one after another and talks to each over DDE: start, connect, post the
 * command, await the answer, dismiss. The DDE client is made in the first pass and kept for later
 * ones. What the translators send back becomes log lines or messages to the notify window. expect
 * belongs before the first run, because progress is divided among the passes it announces.
 */
#include "convmgr/core/conversation.h"

#include "platform/waiting.h"

#include <algorithm>

namespace glancer::convmgr {

namespace {

using namespace std::chrono_literals;

constexpr std::string_view logItem = "logmsg";
constexpr std::string_view dataItem = "qbcm";
constexpr std::string_view sendDataCommand = "5";
constexpr auto timeToLeave = 2s;

} // namespace

Conversation::Conversation(const ConversionInfo& info, Log& log, Notify notify)
    : m_log(log)
    , m_notify(std::move(notify))
    , m_dataMessage(info.dataMessage)
    , m_progressMessage(info.progressMessage)
{
}

Conversation::~Conversation()
{
    dismissProgram();
}

void Conversation::expect(int passes, uint64_t sourceBytes)
{
    m_passes = passes;
    m_sourceBytes = sourceBytes;
}

bool Conversation::run(const Pass& pass, const std::function<bool()>& goesOn)
{
    m_program = Process::start({pass.program});
    if (!m_program)
        throw Termination{Note::SystemError, {m_log.note(Note::TranslatorNotStarted)}, Termination::SystemFailure};

    bool done = connect(pass, goesOn) && command(pass);
    // The program is still sending its data, so it is left running; the destructor dismisses it.
    if (done && pass.feedsCaller)
        return true;
    if (done) {
        done = m_host->awaitAnswer(goesOn);
        // A failure is logged only while the user still wants the translation, since giving up
        // also ends the wait.
        if (!done && goesOn())
            m_log.note(Note::TranslatorFailed, {pass.program.filename().string(), choice(m_host->isConnected())});
    }
    dismissProgram();
    ++m_passesDone;
    return done;
}

bool Conversation::connect(const Pass& pass, const std::function<bool()>& goesOn)
{
    if (!m_host) {
        m_host.emplace("HostWndclass");
        // The callbacks hold this, so the conversation must stay at its address.
        m_host->onMessage = [this](const Message& message) { receive(message); };
        m_host->onData = [this](std::string_view item, std::string_view text) { takeData(item, text); };
        if (m_dataMessage) {
            m_host->onEnded = [this] { tell({.id = QBCM_CONVERSATIONENDED}); };
            tell({.id = QBCM_HOSTCREATED});
        }
    }
    waitUntil(
        [&] {
            return !goesOn() || m_program->exitStatus()
                   || m_host->connect(pass.application, pass.topic, m_program->id());
        },
        pass.timeToConnect);
    // The wait also ends when the user gives up, the program exits or the time runs out, so the
    // connection itself is asked for.
    if (m_host->isConnected())
        return true;
    m_program->kill();
    if (goesOn())
        m_log.note(Note::TranslatorSilent, {pass.program.filename().string()});
    return false;
}

bool Conversation::command(const Pass& pass)
{
    bool sent = m_host->postCommand(pass.command);
    if (sent && m_dataMessage)
        m_host->request(dataItem);
    if (sent && pass.feedsCaller) {
        // Arranged before the second command is posted, since run will not wait for its answer.
        m_host->endAfterAnswer();
        sent = m_host->postCommand(sendDataCommand, m_dataMessage);
    }
    if (!sent)
        m_log.note(Note::CommandNotSent);
    return sent;
}

void Conversation::dismissProgram()
{
    if (!m_program)
        return;
    if (m_host)
        m_host->disconnect();
    // Ending the conversation comes first, and the program then has two seconds to exit by itself
    // before it is killed.
    waitUntil([&] { return m_program->exitStatus().has_value(); }, timeToLeave);
    m_program->kill();
    m_program.reset();
}

void Conversation::takeData(std::string_view item, std::string_view text)
{
    if (item != logItem) {
        // wParam tells the receiver where the item's name ends: item "qbcm" with text "abc" gives
        // 4 and "qbcmabc".
        if (m_dataMessage)
            tell({.id = m_dataMessage, .wParam = item.size(), .text = std::string(item).append(text)});
    } else if (!text.empty()) {
        m_log.write(std::string(text) + "\r\n");
    }
}

void Conversation::receive(const Message& message)
{
    if (message.id != QBCM_TRANSLATORPROGRESS)
        return;
    // The cast keeps a count above 2 GiB from turning negative.
    const uint64_t bytesDone = uint32_t(message.lParam);
    // A source size of zero takes the first branch, so there is no division by it.
    const int ofPass = bytesDone >= m_sourceBytes ? allDone : int(bytesDone * allDone / m_sourceBytes);
    // Halfway through the second of two passes this is 1 * 50 + 50 / 2 = 75. Translators' reports
    // stop at 99; 100 has to come from a direct call of raiseProgressTo.
    raiseProgressTo(std::min(m_passesDone * (allDone / m_passes) + ofPass / m_passes, allDone - 1));
}

void Conversation::raiseProgressTo(int percentage)
{
    if (!m_progressMessage || percentage <= m_percentage)
        return;
    // Going from 10 to 13 sends 11, 12 and 13, but in data mode just 13.
    const int first = m_dataMessage ? percentage : m_percentage + 1;
    // Set before the messages go out, so that a report arriving meanwhile is compared with the new
    // value.
    m_percentage = percentage;
    for (int step = first; step <= percentage; ++step)
        tell({.id = m_progressMessage, .lParam = step << 16});
}

void Conversation::tell(const Message& message) const
{
    // A copy, since in data mode the window may answer with REQUESTCLEANUP.
    if (const Notify notify = m_notify)
        notify(message);
}

} // namespace glancer::convmgr
