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

thread_local Complaint complaintKept;
thread_local uint64_t complaintsKept = 0;
thread_local Maker makerRunning = Maker::Caller;
thread_local int barriersEntered = 0;

void keep(const std::exception& error, bool isCause) noexcept
{
    // Short enough for the room that every string has, so it needs no memory.
    constexpr const char* memoryRanOut = "memory ran out";
    try {
        complaintKept.sentence = dynamic_cast<const std::bad_alloc*>(&error) ? memoryRanOut : error.what();
    } catch (const std::bad_alloc&) {
        complaintKept.sentence = memoryRanOut;
    }
    complaintKept.maker = makerRunning;
    complaintKept.isCause = isCause;
    complaintKept.keptAt = ++complaintsKept;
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
    : m_callersMaker(makerRunning)
    , m_namesMaker(maker.has_value())
    , m_enteredAt(complaintsKept)
{
    if (barriersEntered++ == 0)
        forgetComplaint();
    makerRunning = maker.value_or(makerRunning);
}

ComplaintScope::~ComplaintScope()
{
    makerRunning = m_callersMaker;
    --barriersEntered;
}

void ComplaintScope::failed(const std::exception& error) noexcept
{
    const bool isEcho =
        complaintKept.isCause && complaintKept.maker != makerRunning && complaintKept.keptAt > m_enteredAt;
    if (!isEcho)
        keep(error, m_namesMaker);
}

} // namespace glancer
