#pragma once

#include "engines/framework/call.h"

#include <fmt/core.h>

namespace glancer::engine {

/// What is printed only while somebody is debugging.
class Trace {
public:
    Trace() = default;
    /// On when the variable of the environment says "DEBUG".
    explicit Trace(const char* variable)
        : m_isOn(environmentSays(variable, "DEBUG"))
    {
    }

    explicit operator bool() const { return m_isOn; }

    template <typename... Values>
    void operator()(fmt::format_string<Values...> text, Values&&... values) const
    {
        if (m_isOn)
            print(fmt::format(text, std::forward<Values>(values)...));
    }

private:
    bool m_isOn = false;
};

} // namespace glancer::engine
