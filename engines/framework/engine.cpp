/*
 * Chooses by the number of arguments where an engine's settings come from: standard input, a file,
 * or the command line itself. Each command line and each round of a dialog gets a new Conversion,
 * so no setting carries over, while all of them share one Call. Success travels up as a bool,
 * which runEngine turns into 0 or -1.
 */
#include "engines/framework/engine.h"

#include "codec/errors.h"
#include "platform/interrupt.h"
#include "platform/text.h"

#include <fmt/chrono.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace glancer::engine {

namespace {

void printBanner(const Engine& engine)
{
    print(fmt::format("{} picture converter version {}.\n"
                      "A picture conversion engine of the Glancer suite.\n"
                      "Made by Solvane.\n"
                      "Today's date is {:%a %b %e %H:%M:%S %Y}\n",
                      engine.kind, engine.version, fmt::localtime(std::time(nullptr))));
}

bool runDialog(const Engine& engine, Call& call, std::istream& answers, bool showsPrompts)
{
    constexpr Question goOn{"Continue", "    To continue: enter {yes | y | 1};    To quit: enter {no | n | 0}"};
    Dialog dialog(answers, showsPrompts, engine.takesCapitalYes);
    bool lastRunSucceeded = false;
    for (bool again = true; again;) {
        try {
            dialog.beginRound();
            // Assigned before the next question, so answers that end right after a conversion keep
            // its result. Quitting in the first round's questions gives false; quitting in a later
            // round gives the result of the round before.
            lastRunSucceeded = engine.newConversion(call)->runDialog(dialog);
            again = !isInterrupted() && dialog.askYesNo(goOn);
        } catch (const Dialog::Ended& end) {
            again = end.restart;
        }
    }
    return lastRunSucceeded;
}

bool runStandardInput(const Engine& engine, Call& call)
{
    const bool atTerminal = ::isatty(STDIN_FILENO);
    if (atTerminal) {
        printBanner(engine);
        // Showing the banner alone counts as success.
        if (!environmentSays(engine.modeVariable, "INTERACTIVE"))
            return true;
    }
    return runDialog(engine, call, std::cin, atTerminal);
}

bool runCommandLine(const Engine& engine, Call& call, Arguments arguments)
{
    constexpr size_t fewestWords = 5; // the name, two formats and two paths
    // The first word is dropped as the engine's name, in a command file too, which leaves at least
    // the four words that hold the formats and paths.
    return arguments.size() >= fewestWords && engine.newConversion(call)->runCommandLine(arguments.subspan(1));
}

bool runFile(const Engine& engine, Call& call, std::string_view argument)
{
    const bool holdsAnswers = argument.starts_with('@');
    const std::optional<std::string> text = readFile(argument.substr(holdsAnswers ? 1 : 0));
    if (!text) {
        printBanner(engine);
        print("Could not open command file\n");
        return false;
    }
    if (holdsAnswers) {
        std::istringstream answers(*text);
        return runDialog(engine, call, answers, false);
    }
    // Only the first line of a command file is used. An empty file succeeds without converting,
    // and is tested first so that front() has a line to give.
    return text->empty() || runCommandLine(engine, call, splitCommandLine(lines(*text).front()));
}

} // namespace

int16_t runEngine(const Engine& engine, int argc, const char* const* argv, ServiceRecord* service) noexcept
{
    // The Call is made inside the guard, so a failure to set it up also ends as -1 instead of
    // crossing this noexcept function.
    const bool done = argc > 0 && guarded(Maker::Engine, false, [&] {
                          Call call(service);
                          if (argc == 1)
                              return runStandardInput(engine, call);
                          if (argc == 2)
                              return runFile(engine, call, argv[1]);
                          // The temporary Words lasts until the call returns, which the span made
                          // from it relies on.
                          return runCommandLine(engine, call, Words(argv, argv + argc));
                      });
    return done ? 0 : -1;
}

} // namespace glancer::engine
