// QBencap packs files for transfer:  qbencap [-h | -z | -t | -u] [-oOUTPUT] FILE...

#include "archive/encap/job.h"
#include "codec/errors.h"
#include "include/encoders.h"
#include "platform/files.h"
#include "platform/suite.h"

#include <fmt/core.h>

namespace glancer::encap {
namespace {

template <typename... Arguments>
[[noreturn]] void fail(fmt::format_string<Arguments...> text, Arguments&&... arguments)
{
    throw std::runtime_error(fmt::format(text, std::forward<Arguments>(arguments)...));
}

template <typename Function>
Function& entry(const char* library, int ordinal)
{
    auto* function = loadSuiteModule(library).entry<Function>(ordinal);
    if (!function)
        fail("{} cannot be loaded", Module::fileOf(library).filename().native());
    return *function;
}

/// False when the user cancels.
bool askForTheRest(Job& job)
{
    const DialogResult result = entry<decltype(COMPLETEJOB)>(dialogFileName, dialogOrdinal)(&job);
    if (result == DialogResult::NoDisplay)
        fail("without a display, give -h, -z, -t or -u, and -oOUTPUT");
    return result == DialogResult::Chosen;
}

/// An encoder only says that it failed. It keeps why it refused a file, and the system tells why the output could not
/// be written: errno, cleared before the encoder ran, is taken before anything else can change it.
[[noreturn]] void explainFailure(const Job& job, std::span<const char* const> sources)
{
    const bool diskFull = diskRanOut();
    const int error = errno;
    for (const char* source : sources) {
        if (!openForReading(source))
            fail("{} is not a file that can be read", source);
        if (isSameFile(source, job.output))
            fail("{} cannot be packed into itself", source);
    }
    const char* output = job.output.c_str();
    if (diskFull)
        fail("{} cannot be written: the disk is full", output);
    if (error == EACCES || error == EPERM || error == EROFS)
        fail("{} cannot be written: its folder does not allow it", output);
    if (hasComplaint())
        fail("{}", lastComplaint());
    fail("{} cannot be written", output);
}

void pack(const Job& job)
{
    const Encoding& encoding = encodingOf(job.mode);
    const char* library = encoding.library;
    const size_t count = encoding.takesManyFiles ? job.files.size() : 1;
    std::vector<const char*> sources(count + 1);
    for (size_t i = 0; i < count; ++i)
        sources[i] = job.files[i].c_str();

    const char* target = job.output.c_str();
    errno = 0;
    forgetComplaint();
    const bool packed = encoding.takesManyFiles
                            ? entry<decltype(QB2TAR)>(library, encoders::encodeOrdinal)(0, sources.data(), target)
                            : entry<decltype(QB2ZEE)>(library, encoders::encodeOrdinal)(sources[0], target);
    if (!packed)
        explainFailure(job, std::span(sources).first(count));
}

} // namespace
} // namespace glancer::encap

int main(int argc, char** argv)
try {
    using namespace glancer::encap;
    Job job = Job::fromArguments({argv + 1, argv + argc});
    if (!job.files.empty() && (job.isComplete() || askForTheRest(job)))
        pack(job);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "qbencap: {}\n", error.what());
    return EXIT_FAILURE;
}
