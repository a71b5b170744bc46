// The program that gives an engine a command line. The build names the engine.

#include "include/engines.h"
#include "platform/interrupt.h"
#include "platform/module.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace glancer;

namespace {

int fail(const char* reason)
{
    std::fprintf(stderr, ENGINE_NAME ": %s\n", reason);
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 || argc == 4 || argc > INT16_MAX)
        return fail("usage: " ENGINE_NAME " -sFORMAT -tFORMAT [OPTION]... SOURCE TARGET");
    const Module engine = Module::load(ENGINE_NAME ".dll");
    const auto entry = engine.entry<EngineEntry>(engineEntryOrdinal);
    if (!entry)
        return fail("the engine is missing from the installation");
    catchInterrupts();
    if (entry(int16_t(argc), argv, nullptr) == 0)
        return EXIT_SUCCESS;
    if (isInterrupted())
        return fail("interrupted");
    // With -w the engine has said why already. Answers and command files have options of their own, or none.
    const bool hasOptions = argc > 2;
    const bool warned = std::any_of(argv + 1, argv + argc, [](std::string_view word) { return word == "-w"; });
    return fail(hasOptions && !warned ? "the conversion failed (-w tells why; -o replaces a target)"
                                      : "the conversion failed");
}
