#pragma once

// Why the latest call into a module failed. A module's barrier (guarded() in codec/errors.h) turns a complaint into
// its family's failure result; the complaint stays here, one per thread for the whole process, for whoever debugs or
// logs that failure. It changes no result.
//
// A complaint knows who made it. A reader that gives up says what the file lacks; the writer, driver or engine that
// called it then fails too, and would only say that it gave up after it. So a barrier's failure keeps the cause, the
// complaint with which another maker gave up inside its work, and its own sentence only where there is none.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace glancer {

/// Whose barrier a complaint comes from. Outside any barrier that names its maker, the caller's.
enum class Maker { Caller, Reader, Writer, Driver, Engine };

/// The complaint that a barrier kept on this thread since the outermost barrier was entered, or empty.
std::string lastComplaint();
bool hasComplaint() noexcept;
/// Keeps a sentence as the last complaint, one that no later barrier's failure takes for its cause: for what the work
/// puts up with, or for a caller that asks at once.
void keepComplaint(const std::exception& error) noexcept;
/// For a caller inside a barrier that is about to make the call whose failure it will explain: what barriers nested in
/// its own kept so far, and recovered from, is no reason for that failure.
void forgetComplaint() noexcept;

/// Lives while a barrier runs. Entering the thread's outermost barrier forgets the last complaint; a nested one keeps
/// it, so that a reader's complaint outlives the cleaning up of the driver that called it. A barrier that names no
/// maker is its caller's.
class ComplaintScope {
public:
    explicit ComplaintScope(std::optional<Maker> maker = std::nullopt) noexcept;
    ~ComplaintScope();
    ComplaintScope(const ComplaintScope&) = delete;
    ComplaintScope& operator=(const ComplaintScope&) = delete;

    /// The barrier's work failed: keeps the cause, where another maker gave up inside the work, or else the failure's
    /// own sentence. A barrier that names its maker gives up with it, and makes it a cause for those that called it.
    void failed(const std::exception& error) noexcept;

private:
    Maker m_callersMaker;
    bool m_namesMaker;
    uint64_t m_enteredAt;
};

} // namespace glancer
