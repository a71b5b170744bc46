#pragma once

#include "platform/messages.h"

#include <chrono>
#include <functional>

namespace glancer {

/// The user interface runs and mail is served meanwhile. False when the time is up first.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        idle();
    }
    return true;
}

} // namespace glancer
