// A translator that appends "|" and the name it was started under to its input. An input that holds "NAME:TRICK" has
// the program of that name misbehave. It logs its command, and notes its process in the file "started".

#include "include/qbcm.h"
#include "platform/text.h"
#include "tests/support/dde_server.h"

#include <csignal>
#include <fstream>
#include <unistd.h>

using namespace glancer;

namespace {

bool translate(dde::Server& server, const std::string& name, const std::string& command)
{
    enum Field { Document = 1, Exchange = 3, ConfigurationList = 7 };
    const auto fields = split(command, '"');
    if (fields.size() <= ConfigurationList)
        return true;
    const bool reads = server.topic() == "srcTrn";
    const Path input = fields[reads ? Document : Exchange];
    const Path output = fields[reads ? Exchange : Document];
    const Path list = fields[ConfigurationList];
    const std::string text = readFile(input).value_or("");
    const auto plays = [&](const char* trick) { return text.find(name + ':' + trick) != text.npos; };

    server.sendData("logmsg", name + " got " + command);
    server.sendData("logmsg", name + " is configured by " + readFile(list).value_or("nothing"));
    server.send({.id = QBCM_TRANSLATORPROGRESS, .lParam = intptr_t(text.size() / 2)});
    if (output == "NUL")
        server.sendData("qbcm", text);
    else
        writeFile(output, plays("copy") ? text : text + '|' + name);

    if (plays("litter")) {
        writeFile("litter", "");
        writeFile(list, list.native() + "\nlitter\n" + input.native() + "\ntarget\n");
    }
    if (plays("die"))
        std::raise(SIGKILL);
    if (plays("freeze"))
        ::pause();
    while (plays("linger") && server.isConnected())
        idle();
    return !plays("refuse");
}

} // namespace

int main(int, char** argv)
{
    const std::string name = Path(argv[0]).filename();
    std::ofstream("started", std::ios::app) << ::getpid() << '\n';
    if (name.starts_with("gone"))
        return 1;
    if (name.starts_with("mute"))
        ::pause();

    dde::Server server("MRtrn", {"srcTrn", "trgTrn"});
    bool ended = false;
    server.onExecute = [&](const std::string& command, intptr_t) { return translate(server, name, command); };
    server.onEnded = [&] { ended = true; };
    while (!ended)
        idle();
}
