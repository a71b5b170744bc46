#pragma once

// Inside a module a bad file throws; at the exports, guarded() turns that into the family's failure result, and keeps
// the complaint for whoever asks (platform/complaint.h).

#include "platform/complaint.h"

#include <cerrno>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace glancer {

/// The file is damaged, cut short, or of a kind that is not read.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline void require(bool condition, const char* complaint)
{
    if (!condition) [[unlikely]]
        throw FormatError(complaint);
}

/// A value that does not fit its field is refused, never wrapped. Reals are cut toward zero.
template <typename Field, typename Value>
Field narrow(Value value)
{
    if constexpr (std::is_floating_point_v<Value>) {
        using Limits = std::numeric_limits<Field>;
        require(value > Value(Limits::min()) - 1 && value < Value(Limits::max()) + 1, "a value is out of range");
    } else {
        require(std::in_range<Field>(value), "a value is out of range");
    }
    return static_cast<Field>(value);
}

template <typename Result, typename Work>
Result guarded(Result failure, Work&& work) noexcept
{
    const ComplaintScope scope;
    try {
        return work();
    } catch (const std::exception& error) {
        keepComplaint(error);
        return failure;
    }
}

/// Which sentence a barrier keeps when its work fails: the failure's own, or the one that a reader inside kept, which
/// says what the file lacks where the work only says that it gave up.
enum class Reason { Own, Inner };

/// Memory that runs out is no fault of the file, and gets the family's memory result. A family whose results cannot
/// tell the two apart passes the failure result for both: errno, left at ENOMEM, tells it to a caller in another
/// module.
template <typename Result, typename Work>
Result guarded(Result failure, Result noMemory, Work&& work, Reason reason = Reason::Own) noexcept
{
    const ComplaintScope scope;
    if (reason == Reason::Inner)
        forgetComplaint();
    try {
        return work();
    } catch (const std::bad_alloc& error) {
        errno = ENOMEM;
        keepComplaint(error);
        return noMemory;
    } catch (const std::exception& error) {
        if (reason == Reason::Own || !hasComplaint())
            keepComplaint(error);
        return failure;
    }
}

/// After a failed call into another module, with errno cleared before it: whether memory ran out there.
inline bool memoryRanOut()
{
    return errno == ENOMEM;
}

/// The same for a file that could not grow on its disk.
inline bool diskRanOut()
{
    return errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
}

} // namespace glancer
