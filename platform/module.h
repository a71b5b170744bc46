#pragma once

#include "include/module_exports.h"
#include "platform/paths.h"

#include <memory>
#include <string_view>

namespace glancer {

/// A library that is loaded by name and called by ordinal. Its code stays mapped until the process ends, so nothing
/// that it handed out can dangle; its globals are therefore not fresh at the next load.
class Module {
public:
    Module() = default;
    /// Takes over what a loader callback has loaded.
    explicit Module(ModuleHandle handle)
        : m_handle(handle)
    {
    }

    /// "QBAD.DLL" and "qbad.dll" both mean qbad.so. A bare name is looked for in the installation directory.
    static Module load(const Path& name);
    /// The file that load() would take.
    static Path fileOf(const Path& name);

    explicit operator bool() const { return bool(m_handle); }
    ModuleHandle handle() const { return m_handle.get(); }
    ModuleHandle release() { return m_handle.release(); }

    /// Null when the module has no such entry, or was not loaded.
    template <typename Function>
    Function* entry(int ordinal) const
    {
        return reinterpret_cast<Function*>(findEntry(handle(), ordinal));
    }

    /// Names ignore case.
    template <typename Function>
    Function* entry(std::string_view name) const
    {
        return reinterpret_cast<Function*>(findEntry(handle(), name));
    }

    static void* findEntry(ModuleHandle module, int ordinal);
    static void* findEntry(ModuleHandle module, std::string_view name);

private:
    struct Unload {
        void operator()(ModuleHandle module) const;
    };

    std::unique_ptr<LoadedModule, Unload> m_handle;
};

} // namespace glancer
