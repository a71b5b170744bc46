#pragma once

#include "convmgr/core/message_file.h"
#include "platform/files.h"

namespace glancer::convmgr {

/// The texts are in convmgr/messages/default.txt.
enum class Note : uint16_t {
    SystemError = 30310,
    FilesCollide = 30340,
    ConfigurationMissing = 30570,
    UnknownSource = 31060,
    SourceMissing = 31070,
    CommunicationFileFailed = 31110,
    NoConverter = 31130,
    NoSourceNamed = 31190,
    NoTargetNamed = 31210,
    TranslatorMissing = 31230,
    TargetExists = 31300,
    CommandNotSent = 31500,
    TranslatorNotStarted = 31520,
    BridgeFailed = 31530,
    TranslatorSilent = 31600,
    TranslatorFailed = 31610,
    UnsafePath = 31620,
    EngineMissing = 31630,
    EngineFailed = 31640,
    EngineCrashed = 31650,
    ExchangeFileDamaged = 31660,
    NoResult = 31670,
    CannotWrite = 31680,
    Cancelled = 31690,
    Date = 32040,
    ConfigurationFiles = 32050,
    NoConfiguration = 32060,
    Converters = 32070,
    LogFile = 32130,
    WithinSecondFamily = 32152,
    WithinFirstFamily = 32153,
    FirstToSecondFamily = 32154,
    SecondToFirstFamily = 32155,
    OtherMessageFile = 32170,
};

/// Thrown to end a translation: the log gets the message and the status.
struct Termination {
    enum Status { SystemFailure = 5, Refused = 12, BridgeFailure = 20 };

    Note note;
    Parameters parameters = {};
    Status status = Refused;
};

constexpr const char* defaultMessageFile = "default.msg";

/// The conversion log. It is quiet while it is not open.
class Log {
public:
    bool open(const Path& path, bool afresh);
    void close() { m_file.close(); }
    /// A quiet log needs none.
    bool loadMessages(const Path& messageFile);

    /// Returns the message's text.
    std::string note(Note note, const Parameters& parameters = {});
    void line(std::string_view text = {}) { write(std::string(text) + '\n'); }
    void write(std::string_view text);

private:
    FileDescriptor m_file;
    MessageFile m_messages;
};

} // namespace glancer::convmgr
