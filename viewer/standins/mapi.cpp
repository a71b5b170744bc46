// Stands in for the mail library: the desktop's mail program writes the mail.

#include "viewer/core/mapi.h"

#include "platform/process.h"
#include "platform/text.h"

mapi::Result MAPISendDocuments(WindowHandle, const char* delimiter, const char* paths, const char*, uint32_t)
{
    std::vector<std::string> command{"xdg-email"};
    for (const std::string_view path : glancer::split(paths, *delimiter))
        command.insert(command.end(), {"--attach", std::string(path)});
    return glancer::Process::start(command) ? mapi::Success : mapi::NoMailProgram;
}
