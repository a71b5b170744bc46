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

namespace glancer::engine {

namespace {

bool loadFilter(void* service, const char* fileName, ModuleHandle* module)
{
    *module = loadServiceModule(static_cast<ServiceRecord*>(service), fileName).release();
    return *module != nullptr;
}

} // namespace

void Call::reportProgress(int percent)
{
    pumpMessages();
    if (isInterrupted())
        throw Interrupted();
    if (percent >= 0 && std::exchange(m_lastPercent, percent) != percent)
        broadcastMessage({.id = registerMessage(mrifcnvt::statusMessage), .lParam = intptr_t(percent) << 16});
}

void Call::reportRow(int64_t row, int64_t rows, int firstPercent, int lastPercent)
{
    const auto percentAfter = [&](int64_t done) {
        return firstPercent + int((lastPercent - firstPercent) * done / rows);
    };
    if (percentAfter(row) != percentAfter(row - 1))
        reportProgress(percentAfter(row));
}

ConversionResult Call::callConversionDriver(const Job& job, PictureInfo* info)
{
    forgetComplaint();
    const Module driver = loadServiceModule(m_service, mrifcnvt::fileName);
    const char* from = job.sourceFormat.c_str();
    const char* to = job.targetFormat.c_str();
    const auto withLoader = driver.entry<decltype(MRVECONVERT)>(mrifcnvt::convertWithLoaderOrdinal);
    const auto alone = driver.entry<decltype(MRIFCONVERT)>(mrifcnvt::convertOrdinal);
    errno = 0;
    ConversionResult result = driverMissing;
    if (m_service && withLoader)
        result = withLoader(m_service, loadFilter, from, to, job.source.c_str(), job.target.c_str(), info, nullptr);
    else if (!m_service && alone)
        result = alone(from, to, job.source.c_str(), job.target.c_str(), info);
    m_diskWasFull = result != ConversionResult::Done && diskRanOut();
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
    m_workDirectory = std::filesystem::is_other(target, error) ? temporaryDirectory() : target.parent_path();
}

Temporary Call::makeWorkFile() const
{
    // A bare target's folder is empty, which names no folder in which a file can be made unnamed.
    auto file = Temporary::unnamedFile("qb", m_workDirectory.empty() ? Path(".") : m_workDirectory);
    require(file.has_value(), "fail to create tmpfile");
    return std::move(*file);
}

void print(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

bool environmentSays(const char* variable, std::string_view value)
{
    const char* text = std::getenv(variable);
    return text && text == value;
}

} // namespace glancer::engine
