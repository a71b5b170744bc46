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
    /// Whether the driver's last call failed because its target's disk was full.
    bool driverFoundTheDiskFull() const { return m_diskWasFull; }

    /// Work files go where the target does, since there must be room for it.
    void workBeside(const Path& target);
    const Path& workDirectory() const { return m_workDirectory; }
    /// An empty file that goes away with the result, on whatever road the call ends. Throws when it cannot be made.
    Temporary makeWorkFile() const;

private:
    ServiceRecord* m_service;
    Path m_workDirectory;
    int m_lastPercent = 0;
    bool m_diskWasFull = false;
};

/// To standard output, at once.
void print(std::string_view text);
bool environmentSays(const char* variable, std::string_view value);

} // namespace glancer::engine
