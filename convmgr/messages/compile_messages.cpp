// compile_messages TEXT BINARY: the build's tool that makes a message file.

#include "codec/errors.h"
#include "convmgr/core/message_file.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cstdio>

using namespace glancer;

// Reads one message from each line, as a number, a space and the text; empty lines and those
// starting with a semicolon are skipped. A standard exception, such as from an unreadable source,
// ends in exit code 1.
int main(int argc, char** argv)
try {
    require(argc == 3, "usage: compile_messages TEXT BINARY");
    const std::string source = readFile(argv[1]).value();
    convmgr::MessageFile file;
    for (const std::string_view line : lines(source)) {
        if (line.empty() || line.starts_with(';'))
            continue;
        const auto number = narrow<uint16_t>(leadingNumber(line).value());
        // "100 Done" gives the text "Done". Without a space, find gives npos, which plus 1 is 0,
        // and the whole line becomes the text.
        require(file.messages.emplace(number, line.substr(line.find(' ') + 1)).second, "a number is used twice");
    }
    require(writeFile(argv[2], asText(file.serialize())), "the message file cannot be written");
} catch (const std::exception& error) {
    std::fprintf(stderr, "compile_messages: %s\n", error.what());
    return 1;
}
