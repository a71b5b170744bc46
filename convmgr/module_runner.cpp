#include "include/engines.h"
#include "include/mrwinsys.h"
#include "platform/module.h"

using glancer::Module;

namespace {

ServiceRecord* storedService = nullptr;

Module load(const char* name)
{
    if (!storedService || !storedService->loadLibrary)
        return Module::load(name);
    ModuleHandle handle = nullptr;
    return storedService->loadLibrary(storedService, name, &handle) ? Module(handle) : Module();
}

} // namespace

int16_t VRNSYSTEM(const char* moduleName, int16_t argc, const char* const* argv)
{
    const Module module = load(moduleName);
    auto* const entry = module.entry<EngineEntry>(engineEntryOrdinal);
    if (!entry)
        return mrwinsys::moduleMissing;
    return entry(argc, argv, storedService) == 0 ? 0 : mrwinsys::moduleFailed;
}

ServiceRecord* VRNSETSERVICEPTR(ServiceRecord* service)
{
    return storedService = service;
}
