/*
 * Picks a command by its name and number of arguments, runs it, and turns the outcome into the
 * exit code. Commands write through printLine and report trouble by throwing; runCommand catches
 * that and puts it on stderr, so that stdout holds nothing but results. When no command fits, the
 * usage of them all is shown.
 */
#include "platform/complaint.h"
#include "platform/text.h"
#include "tests/probe/probe.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::probe {

namespace {

enum ExitCode { Success, Failure, BadUsage };

struct Command {
    std::string_view name;
    std::string_view parameters;
    void (*run)(Arguments);

    bool accepts(Arguments arguments) const
    {
        // "FILE..." counts as one word, so detect takes one file or more, while "FILE INDEX
        // TARGET" wants exactly three arguments.
        const size_t count = words(parameters).size();
        return parameters.ends_with("...") ? arguments.size() >= count : arguments.size() == count;
    }
};

constexpr Command commands[] = {
    {"convert", "FROM TO SOURCE TARGET", convert},
    {"detect", "FILE...", detect},
    {"extract", "FILE INDEX TARGET", extract},
    {"list", "FILE", list},
    {"objects", "FORMAT FILE", objects},
    {"sheet", "FILE", sheets},
    {"text", "FILE", text},
};

ExitCode runCommand(const Command& command, Arguments arguments)
{
    try {
        command.run(arguments);
        // Output is buffered, so a failed write may show only here; without this check a truncated
        // listing would count as success.
        return std::fflush(stdout) == 0 ? Success : Failure;
    } catch (const std::exception& error) {
        fmt::print(stderr, "probe {}: {}\n", command.name, error.what());
        // A host may have made a sentence of the complaint already.
        if (const std::string complaint = lastComplaint();
            !complaint.empty() && complaint != error.what() && !equalsIgnoringCase(complaint + ".", error.what()))
            fmt::print(stderr, "probe {}: {}\n", command.name, complaint);
        return Failure;
    }
}

ExitCode run(Arguments arguments)
{
    for (const Command& command : commands) {
        // The test for emptiness must come first, as arguments[0] and subspan(1) need an element.
        // A known name with the wrong number of arguments falls through to the usage.
        if (!arguments.empty() && command.name == arguments[0] && command.accepts(arguments.subspan(1)))
            return runCommand(command, arguments.subspan(1));
    }
    for (const Command& command : commands)
        fmt::print(stderr, "usage: probe {} {}\n", command.name, command.parameters);
    return BadUsage;
}

} // namespace

void printLine(std::initializer_list<std::string_view> fields)
{
    static std::string line; // kept, so that a long listing does not take memory for every line
    // Each field takes one byte more for its separator: "3" and "ab" need 5 bytes, "3", tab, "ab",
    // tab, and the last tab then becomes the line end. At least one field is needed for that.
    size_t length = 0;
    for (const std::string_view field : fields)
        length += field.size() + 1;
    line.resize(length);
    char* out = line.data();
    for (const std::string_view field : fields) {
        // A field's own tabs and line ends would split it.
        for (const char c : field)
            *out++ = c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
        *out++ = '\t';
    }
    line.back() = '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

} // namespace glancer::probe

int main(int argc, char** argv)
{
    return glancer::probe::run({argv + 1, argv + argc});
}
