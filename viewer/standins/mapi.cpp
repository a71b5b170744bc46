// Stands in for the mail library: the desktop's mail program writes the mail.

#include "viewer/core/mapi.h"

#include "platform/process.h"
#include "platform/text.h"
#include "platform/waiting.h"

namespace {

/// xdg-email ends at once when no mail program is set up; one that is takes the mail over within this time.
constexpr std::chrono::seconds mailProgramPatience{3};

} // namespace

mapi::Result MAPISendDocuments(WindowHandle, const char* delimiter, const char* paths, const char*, uint32_t)
{
    std::vector<std::string> command{"xdg-email"};
    for (const std::string_view path : glancer::split(paths, *delimiter))
        command.insert(command.end(), {"--attach", std::string(path)});
    std::optional<glancer::Process> mailer = glancer::Process::start(command);
    if (!mailer)
        return mapi::NoMailProgram;
    std::optional<glancer::ExitStatus> status;
    glancer::waitUntil([&] { return (status = mailer->exitStatus()).has_value(); }, mailProgramPatience);
    return !status || status->succeeded() ? mapi::Success : mapi::NoMailProgram;
}
