// A PPP line without a modem. It negotiates until a file "answer" appears beside the suite's configuration, and is
// then connected until it is ended or the configuration is gone.

#include "include/komline.h"
#include "include/ranzaapi.h"
#include "platform/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <thread>
#include <unistd.h>

int main()
{
    using namespace glancer;
    using namespace komline;
    const Path configuration = std::getenv(ranzaapi::configurationVariable);
    const Path directory = configuration.parent_path();
    const FileDescriptor state(::open((directory / stateFileName).c_str(), O_RDWR | O_CREAT, 0600));
    struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    while (isRegularFile(configuration)) {
        const int flags = LineUp | Negotiating | (isRegularFile(directory / "answer") ? Connected : 0);
        const std::string report = fmt::format("{} {}", int(Ppp), flags);
        if (::pwrite(state.get(), report.data(), report.size(), 0) < 0 || ::fcntl(state.get(), F_SETLK, &lock) != 0)
            return EXIT_FAILURE;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
