#pragma once

// Why a file is not shown. A reader that refuses a file says what it lacks ("tiles are not supported"); the view that
// gives up after it only that it did. The reader's sentence is the one to show.

#include "codec/errors.h"

namespace glancer::display {

/// As guarded(), but when the work fails, a complaint that a barrier inside it kept outlives the work's own.
template <typename Result, typename Work>
Result guardedForReason(Result failure, Result noMemory, Work&& work) noexcept
{
    const ComplaintScope scope;
    forgetComplaint();
    try {
        return work();
    } catch (const std::bad_alloc& error) {
        errno = ENOMEM;
        keepComplaint(error);
        return noMemory;
    } catch (const std::exception& error) {
        if (!hasComplaint())
            keepComplaint(error);
        return failure;
    }
}

} // namespace glancer::display
