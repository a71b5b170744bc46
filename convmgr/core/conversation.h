#pragma once

#include "convmgr/core/log.h"
#include "include/qbcm.h"
#include "platform/dde.h"
#include "platform/process.h"

namespace glancer::convmgr {

/// Delivers a message to the caller's notify window.
using Notify = std::function<void(const Message&)>;

/// Progress is a percentage.
constexpr int allDone = 100;

/// One run of a translator program.
struct Pass {
    Path program;
    std::string command;
    std::string application;
    std::string topic;
    /// In data mode: the program works on after run() has returned, and its data go to the notify window.
    bool feedsCaller = false;
    std::chrono::milliseconds timeToConnect = std::chrono::seconds(30);
};

/// The manager's side of the DDE conversations with the translators of one translation.
class Conversation {
public:
    Conversation(const ConversionInfo& info, Log& log, Notify notify);
    /// Ends a program that is still at work.
    ~Conversation();

    /// What the translators' progress is measured by.
    void expect(int passes, uint64_t sourceBytes);
    /// Whether the program has done its task; the log says why not. Throws a Termination when it cannot be started.
    bool run(const Pass& pass, const std::function<bool()>& goesOn);
    /// A translator's own message.
    void receive(const Message& message);
    void raiseProgressTo(int percentage);

private:
    bool connect(const Pass& pass, const std::function<bool()>& goesOn);
    bool command(const Pass& pass);
    void takeData(std::string_view item, std::string_view text);
    void tell(const Message& message) const;
    void dismissProgram();

    Log& m_log;
    Notify m_notify;
    const uint16_t m_dataMessage;
    const uint16_t m_progressMessage;
    std::optional<dde::Client> m_host;
    std::optional<Process> m_program;
    int m_passes = 1;
    int m_passesDone = 0;
    uint64_t m_sourceBytes = 0;
    int m_percentage = 0;
};

} // namespace glancer::convmgr
