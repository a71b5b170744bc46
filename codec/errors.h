#pragma once

// Inside a module a bad file throws; at the exports, guarded() turns that into the family's failure result, and keeps
// the complaint for whoever asks (platform/complaint.h).

#include "platform/complaint.h"

#include <cerrno>
#include <limits>
#include <new>
#include <optional>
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

namespace detail {

template <typename Result, typename Work>
Result guard(std::optional<Maker> maker, Result failure, Work&& work) noexcept
{
    ComplaintScope scope(maker);
    try {
        return work();
    } catch (const std::exception& error) {
        scope.failed(error);
        return failure;
    }
}

template <typename Result, typename Work>
Result guard(std::optional<Maker> maker, Result failure, Result noMemory, Work&& work) noexcept
{
    ComplaintScope scope(maker);
    try {
        return work();
    } catch (const std::bad_alloc& error) {
        errno = ENOMEM;
        scope.failed(error);
        return noMemory;
    } catch (const std::exception& error) {
        scope.failed(error);
        return failure;
    }
}

} // namespace detail

template <typename Result, typename Work>
Result guarded(Result failure, Work&& work) noexcept
{
    return detail::guard(std::nullopt, std::move(failure), std::forward<Work>(work));
}

/// The barrier of a reader's, a writer's, a driver's or an engine's entry, whose complaint is a cause for its callers.
template <typename Result, typename Work>
Result guarded(Maker maker, Result failure, Work&& work) noexcept
{
    return detail::guard(maker, std::move(failure), std::forward<Work>(work));
}

/// Memory that runs out is no fault of the file, and gets the family's memory result. A family whose results cannot
/// tell the two apart passes the failure result for both: errno, left at ENOMEM, tells it to a caller in another
/// module.
template <typename Result, typename Work>
Result guarded(Result failure, Result noMemory, Work&& work) noexcept
{
    return detail::guard(std::nullopt, std::move(failure), std::move(noMemory), std::forward<Work>(work));
}

template <typename Result, typename Work>
Result guarded(Maker maker, Result failure, Result noMemory, Work&& work) noexcept
{
    return detail::guard(maker, std::move(failure), std::move(noMemory), std::forward<Work>(work));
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
