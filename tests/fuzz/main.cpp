// fuzzer                                     lists the targets
// fuzzer --target=NAME --seeds=DIRECTORY     writes a target's seeds
// fuzzer --target=NAME ARGUMENT...           is libFuzzer, and wants absolute paths

#include "tests/fuzz/fuzz.h"

#include "codec/errors.h"
#include "tests/support/support.h"

#include <fmt/core.h>

namespace glancer::fuzz {

namespace {

// Set by start before the first input and read on each run.
Target chosen;

Targets allTargets()
{
    // The order matters: the verifier copies the seeds of what is in the list at that moment, so
    // it must come after the picture tables and before the others.
    Targets all;
    const auto add = [&](const auto&... tables) { (all.insert(all.end(), tables.begin(), tables.end()), ...); };
    add(rasterTargets(), drawingTargets(), rasterEngineTargets(), vectorEngineTargets());
    all.push_back(verifierTarget(all));
    add(detectorTargets(), documentTargets(), archiveTargets(), settingsTargets(), socketTargets());
    return all;
}

/// libFuzzer passes over options that begin with two dashes.
std::optional<std::string_view> option(std::span<char*> arguments, std::string_view prefix)
{
    for (const std::string_view argument : arguments) {
        if (argument.starts_with(prefix))
            return argument.substr(prefix.size());
    }
    // An option without a value gives an empty string, which is not the same as no option.
    return std::nullopt;
}

bool writeSeeds(const Path& directory)
{
    int number = 0;
    // Stops at the first file that cannot be written. The names count from seed-1.
    return std::ranges::all_of(chosen.seeds, [&](const Bytes& seed) {
        return writeFile(directory / fmt::format("seed-{}", ++number), asText(seed));
    });
}

void start(std::span<char*> arguments)
{
    // Static, because the runs go on using files in the sandbox after this function returns. It
    // comes before the targets, whose seeds are made through such files.
    static const Temporary sandbox = test::enterSandbox();
    const Targets targets = allTargets();
    const auto name = option(arguments, "--target=");
    // Without a name this looks for an empty one, which no target has, so the list is printed.
    const auto found = std::ranges::find(targets, name.value_or(""), &Target::name);
    if (found == targets.end()) {
        for (const Target& target : targets)
            fmt::print("{}\n", target.name);
        std::exit(name ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    chosen = *found;
    if (const auto directory = option(arguments, "--seeds="))
        std::exit(writeSeeds(*directory) ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace

Path asFile(ByteView input)
{
    return test::makeFile("input", input);
}

} // namespace glancer::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    glancer::fuzz::start({*argv, size_t(*argc)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A refused file is a normal outcome. Any other exception escapes, and libFuzzer reports it as
    // a crash.
    try {
        glancer::fuzz::chosen.run({data, size});
    } catch (const glancer::FormatError&) {
    }
    return 0;
}
