#pragma once

#include "include/filter.h"
#include "include/mrifcnvt.h"
#include "include/service_record.h"
#include "platform/files.h"

#include <exception>

namespace glancer::engine {

/// What is converted into what.
struct Job {
    std::string sourceFormat, targetFormat;
    Path source, target;
};

struct Interrupted : std::exception {
    const char* what() const noexcept override { return "aborted; due to interrupt"; }
};

/// Where the progress of phase one ends, and that of phase two begins.
constexpr int halfwayPercent = 50;

/// What calling the conversion driver gives when the driver is not there to be called.
constexpr auto driverMissing = ConversionResult(1);

/// Why the driver did not convert the job, as a person is told, with the complaint that a filter kept. The job's source
/// can be read.
std::string driverFailure(const Job& job, ConversionResult result);

/// One call of an engine's entry, and all that the engine knows of the world outside during it.
class Call {
public:
    explicit Call(ServiceRecord* service = nullptr)
        : m_service(service)
    {
    }

    /// Lets the caller's windows breathe, and tells them of a new percentage unless it is negative. Throws Interrupted
    /// when the work is to stop.
    void reportProgress(int percent);
    /// The same after each of a picture's rows, counted from 1, as far as it adds to the percentage.
    void reportRow(int64_t row, int64_t rows, int firstPercent, int lastPercent);

    /// Hands the job to the conversion driver, which replaces a target that exists.
    ConversionResult callConversionDriver(const Job& job, PictureInfo* info = nullptr);

    /// Work files go where the target does, since there must be room for it.
    void workBeside(const Path& target);
    const Path& workDirectory() const { return m_workDirectory; }
    /// An empty file that goes away with the result, on whatever road the call ends. Throws when it cannot be made.
    Temporary makeWorkFile();

    /// Keeps the error number with which a file of the target's folder, the target or a work file, could not be made
    /// or written, as soon as it is known: the calls that follow may change errno. The first is kept.
    void noteWriteError(int error);
    /// 0 while nothing has failed to be written.
    int writeError() const { return m_writeError; }

private:
    ServiceRecord* m_service;
    Path m_workDirectory;
    int m_lastPercent = 0;
    int m_writeError = 0;
};

/// Why the target, or a work file beside it, could not be made or written with this error number, as a person is
/// told; empty for an error that says nothing of the target's folder or disk.
std::string unwritable(const Path& target, int error);
/// Why the source cannot be read, as far as its path tells.
std::string unreadable(const Path& source);

/// To standard output, at once.
void print(std::string_view text);
bool environmentSays(const char* variable, std::string_view value);

} // namespace glancer::engine
