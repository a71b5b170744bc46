#pragma once

#include "platform/suite.h"
#include "viewer/core/faults.h"

namespace glancer::viewer {

inline Module LoadViewerLibrary(const Path& name, const Fault& missing)
{
    return orThrow(loadSuiteModule(name), missing);
}

/// One entry of a library, which stays loaded for as long as this lives.
template <typename Function>
class LibraryEntry {
public:
    LibraryEntry(const Path& name, int ordinal, const Fault& noLibrary, const Fault& noEntry)
        : m_library(LoadViewerLibrary(name, noLibrary))
        , m_function(orThrow(m_library.entry<Function>(ordinal), noEntry))
    {
    }

    ModuleHandle library() const { return m_library.handle(); }
    auto operator()(auto... arguments) const { return m_function(arguments...); }

private:
    Module m_library;
    Function* m_function;
};

} // namespace glancer::viewer
