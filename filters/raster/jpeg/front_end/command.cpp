/*
 * Runs a command line for both front ends: switches first, then exactly two paths, then the
 * conversion that the caller supplies. Each switch acts through its own function, in the order
 * given, so a later one can override an earlier one. Whatever throws on the way ends in guarded().
 */
#include "filters/raster/jpeg/front_end/command.h"

#include "codec/streams.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>

namespace glancer::jpeg {

namespace {

// The first match in the table wins, so `shortest` keeps abbreviations apart: with "gif" at 1 and
// "grayscale" at 2, "g" means the first and "gr" the second.
const Switch& findSwitch(std::span<const Switch> switches, const std::string& given)
{
    const auto match = std::ranges::find_if(switches, [&](const Switch& each) {
        return given.size() >= each.shortest && std::ranges::any_of(words(each.names), [&](std::string_view name) {
                   return name.starts_with(given);
               });
    });
    require(match != switches.end(), "there is no such switch");
    return *match;
}

/// Returns the arguments that follow the switches.
std::span<const std::string> applySwitches(std::span<const std::string> rest, std::span<const Switch> switches)
{
    while (!rest.empty() && rest[0].starts_with('-')) {
        const Switch& found = findSwitch(switches, toLower(rest[0].substr(1)));
        require(rest.size() > size_t(found.takesValue), "a switch lacks its value");
        // Without a value this passes the switch itself, which such a switch ignores; with one, it
        // passes the argument after it.
        found.apply(rest[found.takesValue]);
        rest = rest.subspan(1 + found.takesValue);
    }
    return rest;
}

} // namespace

int takeNumber(std::string_view& text)
{
    // from_chars accepts neither blanks nor a plus sign. Text of nothing else becomes empty here,
    // and then fails as a missing number.
    text.remove_prefix(std::min(text.find_first_not_of(" \t+"), text.size()));
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    require(error == std::errc(), "a number is missing");
    text.remove_prefix(end - text.data());
    return number;
}

int numberIn(std::string_view text)
{
    return takeNumber(text);
}

Switch traceSwitch()
{
    return {"debug verbose", 1, false, [](auto) {}};
}

Switch memorySwitch()
{
    return {"maxmemory", 1, true, numberIn};
}

JpegResult runCommand(const Arguments& arguments, std::span<const Switch> switches,
                      const std::function<void(ByteReader& in, ByteWriter& out)>& convert)
{
    return guarded(JpegResult::Failed, [&] {
        require(!arguments.empty(), "the program's name is missing");
        const auto paths = applySwitches(std::span(arguments).subspan(1), switches);
        require(paths.size() == 2, "an input and an output must be named");

        FileStream input(paths[0]);
        // This comes before the output is opened for writing, while a file named twice is still
        // untouched.
        if (!input || isSameFile(paths[0], paths[1]))
            return JpegResult::CannotOpen;
        FileStream output(paths[1], FileStream::Access::Write);
        if (!output)
            return JpegResult::CannotOpen;

        ByteReader in(input);
        ByteWriter out(output);
        convert(in, out);
        // The writer's buffer has to reach the stream before the stream is finished.
        return out.flush() && output.finish() ? JpegResult::Done : JpegResult::Failed;
    });
}

} // namespace glancer::jpeg
