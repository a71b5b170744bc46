/*
 * Finds the suite's directories through the registry and loads modules from them, or through a
 * host's loader.
 */
#include "platform/suite.h"

#include "platform/registry.h"

namespace glancer {

std::vector<Path> suiteDirectories()
{
    std::vector<Path> directories;
    for (const char* name : {"HOME", "SERVER"}) {
        if (const auto directory = registry::value(registry::suiteKey("GENERAL", name)))
            directories.emplace_back(*directory);
    }
    return directories;
}

Module loadSuiteModule(const Path& name)
{
    // The directories are looked up anew on each call, so a changed registry takes effect without
    // a restart.
    for (const Path& directory : suiteDirectories()) {
        if (Module module = Module::load(directory / name))
            return module;
    }
    return {};
}

Module loadServiceModule(ServiceRecord* service, const char* name)
{
    if (!service || !service->loadLibrary)
        return Module::load(name);
    ModuleHandle handle = nullptr;
    // If the host's loader refuses, the result is an empty module; Module::load() is not tried
    // instead.
    return service->loadLibrary(service, name, &handle) ? Module(handle) : Module();
}

} // namespace glancer
