/*
 * Turns command-line words into a job and works out what the dialog offers for an incomplete one.
 * Both rest on a single table that ties a mode to its switch letter, extension and encoder
 * library: parsing searches it by letter, later questions by mode. The table's order is also the
 * order in which modes are offered.
 */
#include "archive/encap/job.h"

#include "include/encoders.h"

#include <algorithm>

namespace glancer::encap {

namespace {

using enum EncapsulationMode;

constexpr char outputSwitch = 'o';

constexpr Encoding encodings[] = {
    {BinHex, 'h', ".hqx", "Binhex", encoders::binHexFileName, false},
    {Compress, 'z', ".Z", "Compress", encoders::compressFileName, false},
    {Tar, 't', ".tar", "Tar", encoders::tarFileName, true},
    {Uuencode, 'u', ".uue", "UUencode", encoders::uuencodeFileName, true},
};

void applySwitch(Job& job, char letter, std::string_view rest)
{
    if (letter == outputSwitch)
        job.output = rest;
    else if (auto* found = std::ranges::find(encodings, letter, &Encoding::switchLetter); found != std::end(encodings))
        job.mode = found->mode;
}

} // namespace

// The mode must not be None: the table has no row for it, and the result of the search is
// dereferenced unchecked.
const Encoding& encodingOf(EncapsulationMode mode)
{
    return *std::ranges::find(encodings, mode, &Encoding::mode);
}

Job Job::fromArguments(std::span<const char* const> arguments)
{
    Job job;
    for (const std::string_view word : arguments) {
        // A switch carries its value in the same word: "-oa.tar" sets the output to "a.tar".
        // Unknown letters are ignored, and a later switch overrides an earlier one.
        if (word.starts_with('-') && word.size() > 1)
            applySwitch(job, word[1], word.substr(2));
        else if (!word.empty() && word != "-")
            job.files.emplace_back(word);
    }
    return job;
}

Path Job::proposedOutput() const
{
    if (!output.empty())
        return output;
    // Needs at least one file. "a/b.txt" becomes "a/b.tar" for Tar, and "a/b" while no mode is
    // chosen.
    return Path(files.front()).replace_extension(mode == None ? "" : encodingOf(mode).extension);
}

std::vector<EncapsulationMode> Job::offeredModes() const
{
    if (mode != None)
        return {mode};
    std::vector<EncapsulationMode> modes;
    for (const Encoding& encoding : encodings) {
        if (encoding.takesManyFiles || files.size() == 1)
            modes.push_back(encoding.mode);
    }
    return modes;
}

EncapsulationMode Job::defaultMode() const
{
    // Uuencode takes many files, so offeredModes includes it whatever the number of files.
    return mode == None ? Uuencode : mode;
}

} // namespace glancer::encap
