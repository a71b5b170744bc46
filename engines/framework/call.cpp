/*
 * Runs a conversion job through a driver that is loaded at run time, and puts its outcome into
 * words. A Call carries what must last through the job: the percentage last reported, the folder
 * for work files and the first write error. A failed result goes to driverFailure, which adds the
 * complaint kept since the driver was called, while unwritable and unreadable explain errors from
 * the paths.
 */
#include "engines/framework/call.h"

#include "codec/errors.h"
#include "include/mrifcnvt.h"
#include "platform/complaint.h"
#include "platform/interrupt.h"
#include "platform/messages.h"
#include "platform/suite.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <unistd.h>

namespace glancer::engine {

namespace {

// Handed to the driver so that it can load filters through the service. The release gives up
// ownership, so the module stays loaded after this returns; a null handle counts as failure.
bool loadFilter(void* service, const char* fileName, ModuleHandle* module)
{
    *module = loadServiceModule(static_cast<ServiceRecord*>(service), fileName).release();
    return *module != nullptr;
}

} // namespace

// Messages are pumped and an interrupt is noticed on every call, even if the percentage is
// negative or unchanged. The exchange stores the new value while comparing it, and a negative one
// never gets that far. The percentage travels in the high word of lParam.
void Call::reportProgress(int percent)
{
    pumpMessages();
    if (isInterrupted())
        throw Interrupted();
    if (percent >= 0 && std::exchange(m_lastPercent, percent) != percent)
        broadcastMessage({.id = registerMessage(mrifcnvt::statusMessage), .lParam = intptr_t(percent) << 16});
}

// Reports only when a row changes the whole percentage. With 1000 rows from 0 to 50, row 19 still
// gives 0 and row 20 gives 1, so 50 reports are made in all. The number of rows must not be 0,
// since it is the divisor.
void Call::reportRow(int64_t row, int64_t rows, int firstPercent, int lastPercent)
{
    const auto percentAfter = [&](int64_t done) {
        return firstPercent + int((lastPercent - firstPercent) * done / rows);
    };
    if (percentAfter(row) != percentAfter(row - 1))
        reportProgress(percentAfter(row));
}

// With a service the driver gets a loader for its filters, and without one the plain entry is
// called. If the entry that is needed is absent, the result stays driverMissing. That result and
// lack of memory are kept out of the write errors.
ConversionResult Call::callConversionDriver(const Job& job, PictureInfo* info)
{
    forgetComplaint();
    const Module driver = loadServiceModule(m_service, mrifcnvt::fileName);
    const char* from = job.sourceFormat.c_str();
    const char* to = job.targetFormat.c_str();
    const auto withLoader = driver.entry<decltype(MRVECONVERT)>(mrifcnvt::convertWithLoaderOrdinal);
    const auto alone = driver.entry<decltype(MRIFCONVERT)>(mrifcnvt::convertOrdinal);
    // Cleared after the driver is loaded, so that an error left by the loading is not taken for
    // one of the target.
    errno = 0;
    ConversionResult result = driverMissing;
    if (m_service && withLoader)
        result = withLoader(m_service, loadFilter, from, to, job.source.c_str(), job.target.c_str(), info, nullptr);
    else if (!m_service && alone)
        result = alone(from, to, job.source.c_str(), job.target.c_str(), info);
    // A driver that failed leaves errno at the error of a target that it could not make or write, or at 0.
    if (result != ConversionResult::Done && result != driverMissing && result != ConversionResult::NoMemory
        && errno != 0)
        noteWriteError(errno);
    return result;
}

std::string driverFailure(const Job& job, ConversionResult result)
{
    using enum ConversionResult;
    constexpr std::pair<ConversionResult, std::string_view> meanings[] = {
        {NoMemory, "there was not memory enough"},
        {NoStream, "{target} could not be made"},
        {NoReader, "no filter reads {from}, or its reader refused the file"},
        {NoWriter, "no filter writes {to}, or its writer would not start"},
        {Cancelled, "it was cancelled"},
        {ReadFailed, "the {from} reader failed inside the file"},
        {WriteFailed, "the {to} writer refused the picture, or could not write it"},
    };
    if (result == driverMissing)
        return "the conversion driver is missing from the installation";
    // A result that is not in the table is told as a plain failure, and its number still appears
    // in the message.
    const auto* found = std::ranges::find(meanings, result, &std::pair<ConversionResult, std::string_view>::first);
    const std::string meaning =
        found == std::end(meanings)
            ? "it failed"
            : fmt::format(fmt::runtime(found->second), fmt::arg("from", job.sourceFormat),
                          fmt::arg("to", job.targetFormat), fmt::arg("target", job.target.string()));
    const std::string complaint = lastComplaint();
    return fmt::format("the conversion driver did not convert {} into {}: {} (result {}){}{}", job.sourceFormat,
                       job.targetFormat, meaning, int(result), complaint.empty() ? "" : ": ", complaint);
}

void Call::workBeside(const Path& target)
{
    std::error_code error;
    // A device or a pipe is "other", and its folder is no place for work files. A target that does
    // not exist yet is not, so its own folder is used.
    m_workDirectory = std::filesystem::is_other(target, error) ? temporaryDirectory() : target.parent_path();
}

Temporary Call::makeWorkFile()
{
    // A bare target's folder is empty, which names no folder in which a file can be made unnamed.
    auto file = Temporary::unnamedFile("qb", m_workDirectory.empty() ? Path(".") : m_workDirectory);
    // The error number is taken before anything else can change it, and before the throw below.
    if (!file)
        noteWriteError(errno);
    require(file.has_value(), "fail to create tmpfile");
    return std::move(*file);
}

void Call::noteWriteError(int error)
{
    if (m_writeError == 0)
        m_writeError = error;
}

std::string unwritable(const Path& target, int error)
{
    const Path folder = target.has_parent_path() ? target.parent_path() : Path(".");
    switch (error) {
    // A used-up quota and a file over the size limit are told as a full disk too.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return fmt::format("{} cannot be written: the disk is full", target.string());
    case ENOENT:
    case ENOTDIR:
        return fmt::format("the folder {} does not exist", folder.string());
    case EACCES:
    case EPERM:
    case EROFS:
        // The same error can come from the folder or from the file itself; asking for write access
        // to the folder tells which to name.
        return ::access(folder.c_str(), W_OK) != 0 ? fmt::format("the folder {} cannot be written", folder.string())
                                                   : fmt::format("{} may not be written", target.string());
    default:
        return {};
    }
}

std::string unreadable(const Path& source)
{
    std::error_code error;
    // A bare file name has no folder to check, and an error while checking counts as a missing
    // folder.
    if (source.has_parent_path() && !std::filesystem::is_directory(source.parent_path(), error))
        return fmt::format("the folder {} of the source does not exist", source.parent_path().string());
    return fmt::format("the source {} cannot be read", source.string());
}

void print(std::string_view text)
{
    // Written by length, since a string_view need not end in a null character.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

bool environmentSays(const char* variable, std::string_view value)
{
    const char* text = std::getenv(variable);
    // A variable that is not set matches nothing, not even an empty value.
    return text && text == value;
}

} // namespace glancer::engine
