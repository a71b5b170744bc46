#pragma once

// What every test has. A test runs in a process of its own whose home, settings, runtime, temporary and working
// directories are new and empty.

#include "codec/bytes.h"
#include "platform/files.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace glancer::test {

/// Sets those directories up; they are removed with the result.
Temporary enterSandbox();

/// Makes a file in the working directory, and returns its absolute path.
Path makeFile(const Path& name, std::string_view contents);
Path makeFile(const Path& name, ByteView contents);
/// Empty for a missing file.
std::string textOf(const Path& file);
Bytes bytesOf(const Path& file);
/// The names in a directory, sorted.
std::vector<std::string> filesIn(const Path& directory);

/// "0A ff" and the like.
Bytes fromHex(std::string_view digits);

/// A program of ours, and a TEST_ONLY program or module.
Path programPath(std::string_view name);
Path doublePath(std::string_view name);

struct RunResult {
    int exitCode;
    std::string output;
    std::string errors;
};

/// Runs one of our programs, or one on the PATH, to its end.
RunResult run(const std::vector<std::string>& arguments);
/// For independent tools that judge our output. A pipeline fails when any of its commands does.
RunResult shell(const std::string& line);

/// False when the condition has not come true in time.
bool eventually(const std::function<bool()>& condition, int seconds = 20);

/// While it lives, the disk is full for any file that grows beyond the given size; for child processes too.
class FullDisk {
public:
    explicit FullDisk(size_t bytesPerFile);
    FullDisk(const FullDisk&) = delete;
    ~FullDisk();

private:
    rlimit m_before{};
};

/// A valid BMP of the largest picture there is, 32,767 pixels a side in 8 bits, in 64 KB: each run-length row ends at
/// once.
Bytes largestBitmap();

/// While it lives, this process gets little more memory than it has: an allocation beyond that fails. A sanitizer
/// reserves far more address space than it uses, so there a test of this cannot run.
class ScarceMemory {
public:
    explicit ScarceMemory(size_t moreBytes);
    ScarceMemory(const ScarceMemory&) = delete;
    ~ScarceMemory();

    static bool isPossible();

private:
    rlimit m_before{};
};

/// The bytes that the process's allocations hold, as its allocator counts them.
size_t heapInUse();

} // namespace glancer::test
