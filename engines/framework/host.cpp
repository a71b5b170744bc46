// The program that gives an engine a command line. The build names the engine.

#include "include/engines.h"
#include "platform/interrupt.h"
#include "platform/module.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <unistd.h>

using namespace glancer;

namespace {

constexpr const char* usage = "usage: " ENGINE_NAME " -sFORMAT -tFORMAT [OPTION]... SOURCE TARGET";

int fail(const char* reason)
{
    std::fprintf(stderr, ENGINE_NAME ": %s\n", reason);
    return EXIT_FAILURE;
}

/// Without arguments the engine asks its questions: at a terminal only in its interactive mode, where it otherwise
/// shows its banner alone, and elsewhere of the input, which may hold no answer at all.
bool asksWithoutArguments()
{
    if (::isatty(STDIN_FILENO)) {
        const char* mode = std::getenv(ENGINE_MODE_VARIABLE);
        return mode && std::string_view(mode) == "INTERACTIVE";
    }
    return std::cin.peek() != std::char_traits<char>::eof();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 || argc == 4 || argc > INT16_MAX)
        return fail(usage);
    const bool answered = argc > 1 || asksWithoutArguments();
    if (!answered && !::isatty(STDIN_FILENO))
        return fail(usage);
    const Module engine = Module::load(ENGINE_NAME ".dll");
    const auto entry = engine.entry<EngineEntry>(engineEntryOrdinal);
    if (!entry)
        return fail("the engine is missing from the installation");
    catchInterrupts();
    const bool done = entry(int16_t(argc), argv, nullptr) == 0;
    if (!answered)
        return fail(usage); // after the banner
    if (done)
        return EXIT_SUCCESS;
    if (isInterrupted())
        return fail("interrupted");
    // With -w the engine has said why already. Answers and command files have options of their own, or none.
    const bool hasOptions = argc > 2;
    const bool warned = std::any_of(argv + 1, argv + argc, [](std::string_view word) { return word == "-w"; });
    return fail(hasOptions && !warned ? "the conversion failed (-w tells why; -o replaces a target)"
                                      : "the conversion failed");
}
