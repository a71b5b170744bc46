#pragma once

// Why the latest call into a module failed. A module's barrier (guarded() in codec/errors.h) turns a complaint into
// its family's failure result; the complaint stays here, one per thread for the whole process, for whoever debugs or
// logs that failure. It changes no result.

#include <exception>
#include <string>

namespace glancer {

/// The last complaint that a barrier kept on this thread since the outermost barrier was entered, or empty.
std::string lastComplaint();
bool hasComplaint() noexcept;
void keepComplaint(const std::exception& error) noexcept;
/// For a caller inside a barrier that is about to make the call whose failure it will explain: what barriers nested in
/// its own kept so far, and recovered from, is no reason for that failure.
void forgetComplaint() noexcept;

/// Lives while a barrier runs. Entering the thread's outermost barrier forgets the last complaint; a nested one keeps
/// it, so that a reader's complaint outlives the cleaning up of the driver that called it.
class ComplaintScope {
public:
    ComplaintScope() noexcept;
    ~ComplaintScope();
    ComplaintScope(const ComplaintScope&) = delete;
    ComplaintScope& operator=(const ComplaintScope&) = delete;
};

} // namespace glancer
