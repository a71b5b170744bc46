// An engine that writes its options into the target, leaves a temporary file, and then does what the source says:
// "fail", "refuse" (with a complaint), "crash" or "freeze".

#include "codec/errors.h"
#include "include/engines.h"
#include "include/mrifcnvt.h"
#include "platform/messages.h"

#include <csignal>
#include <unistd.h>

using namespace glancer;

int16_t QBRASTER(int16_t argc, const char* const* argv, ServiceRecord* service)
{
    if (argc != 5 || !service)
        return -1;
    writeFile(argv[4], std::string(argv[0]) + ' ' + argv[1] + ' ' + argv[2]);
    Temporary::file("qb")->release();
    broadcastMessage({.id = registerMessage(mrifcnvt::statusMessage)});

    const auto wish = readFile(argv[3]);
    if (wish == "crash")
        std::raise(SIGKILL);
    if (wish == "freeze")
        ::pause();
    if (wish == "refuse")
        return guarded(int16_t(-1), []() -> int16_t { throw FormatError("the double refuses the file"); });
    return wish == "fail" ? -1 : 0;
}
