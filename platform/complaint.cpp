#include "platform/complaint.h"

#include <new>

namespace glancer {

namespace {

struct Complaint {
    std::string sentence;
    Maker maker = Maker::Caller;
    /// Whether its maker gave up with it, rather than recovering from it.
    bool isCause = false;
    /// When it was kept, in complaints kept on the thread.
    uint64_t keptAt = 0;
};

/// What a barrier needs on entering and leaving, which is every call across a module's edge.
struct Barriers {
    uint64_t complaintsKept = 0;
    Maker makerRunning = Maker::Caller;
    int entered = 0;
};

// Every program links this library as it starts, so the thread's records lie where a barrier reaches them without a
// call: a worksheet crosses a module's edge a few times for each cell.
[[gnu::tls_model("initial-exec")]] thread_local Complaint complaintKept;
[[gnu::tls_model("initial-exec")]] thread_local Barriers barriers;

void keep(const std::exception& error, bool isCause) noexcept
{
    // Short enough for the room that every string has, so it needs no memory.
    constexpr const char* memoryRanOut = "memory ran out";
    try {
        complaintKept.sentence = dynamic_cast<const std::bad_alloc*>(&error) ? memoryRanOut : error.what();
    } catch (const std::bad_alloc&) {
        complaintKept.sentence = memoryRanOut;
    }
    complaintKept.maker = barriers.makerRunning;
    complaintKept.isCause = isCause;
    complaintKept.keptAt = ++barriers.complaintsKept;
}

} // namespace

std::string lastComplaint()
{
    return complaintKept.sentence;
}

bool hasComplaint() noexcept
{
    return !complaintKept.sentence.empty();
}

void keepComplaint(const std::exception& error) noexcept
{
    keep(error, false);
}

void forgetComplaint() noexcept
{
    complaintKept.sentence.clear();
    complaintKept.isCause = false;
}

ComplaintScope::ComplaintScope(std::optional<Maker> maker) noexcept
{
    Barriers& thread = barriers;
    m_callersMaker = thread.makerRunning;
    m_namesMaker = maker.has_value();
    m_enteredAt = thread.complaintsKept;
    thread.makerRunning = maker.value_or(thread.makerRunning);
    if (thread.entered++ == 0)
        forgetComplaint();
}

ComplaintScope::~ComplaintScope()
{
    Barriers& thread = barriers;
    thread.makerRunning = m_callersMaker;
    --thread.entered;
}

void ComplaintScope::failed(const std::exception& error) noexcept
{
    const bool isEcho =
        complaintKept.isCause && complaintKept.maker != barriers.makerRunning && complaintKept.keptAt > m_enteredAt;
    if (!isEcho)
        keep(error, m_namesMaker);
}

} // namespace glancer
