#include "convmgr/core/log.h"

#include "codec/errors.h"
#include "platform/text.h"

#include <fcntl.h>

namespace glancer::convmgr {

bool Log::open(const Path& path, bool afresh)
{
    // Always appending, as a translator may write to the same file.
    constexpr mode_t permissions = 0666;
    m_file = FileDescriptor(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (afresh ? O_TRUNC : 0), permissions));
    return bool(m_file);
}

bool Log::loadMessages(const Path& messageFile)
{
    if (!m_file)
        return true;
    try {
        m_messages = MessageFile::parse(asBytes(readFile(messageFile).value_or("")));
    } catch (const FormatError&) {
        return false;
    }
    if (const std::string name = messageFile.filename(); !equalsIgnoringCase(name, defaultMessageFile)) {
        note(Note::OtherMessageFile, {name});
        line();
    }
    return true;
}

std::string Log::note(Note note, const Parameters& parameters)
{
    std::string text = m_messages.format(uint16_t(note), parameters);
    line(text);
    return text;
}

void Log::write(std::string_view text)
{
    if (m_file)
        m_file.writeAll(text);
}

} // namespace glancer::convmgr
