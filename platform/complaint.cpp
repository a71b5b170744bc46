#include "platform/complaint.h"

#include <new>

namespace glancer {

namespace {

thread_local std::string complaintKept;
thread_local int barriersEntered = 0;

} // namespace

std::string lastComplaint()
{
    return complaintKept;
}

bool hasComplaint() noexcept
{
    return !complaintKept.empty();
}

void keepComplaint(const std::exception& error) noexcept
{
    // Short enough for the room that every string has, so it needs no memory.
    constexpr const char* memoryRanOut = "memory ran out";
    try {
        complaintKept = dynamic_cast<const std::bad_alloc*>(&error) ? memoryRanOut : error.what();
    } catch (const std::bad_alloc&) {
        complaintKept = memoryRanOut;
    }
}

void forgetComplaint() noexcept
{
    complaintKept.clear();
}

ComplaintScope::ComplaintScope() noexcept
{
    if (barriersEntered++ == 0)
        forgetComplaint();
}

ComplaintScope::~ComplaintScope()
{
    --barriersEntered;
}

} // namespace glancer
