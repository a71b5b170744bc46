/*
 * Loads a named engine module, calls its entry with the service record that VRNSETSERVICEPTR
 * stored before, and reduces each nonzero result to moduleFailed.
 */
#include "include/engines.h"
#include "include/mrwinsys.h"
#include "platform/suite.h"

namespace {

// Null until VRNSETSERVICEPTR is called, and passed on as it is.
ServiceRecord* storedService = nullptr;

} // namespace

int16_t VRNSYSTEM(const char* moduleName, int16_t argc, const char* const* argv)
{
    const glancer::Module module = glancer::loadServiceModule(storedService, moduleName);
    auto* const entry = module.entry<EngineEntry>(engineEntryOrdinal);
    if (!entry)
        return mrwinsys::moduleMissing;
    return entry(argc, argv, storedService) == 0 ? 0 : mrwinsys::moduleFailed;
}

ServiceRecord* VRNSETSERVICEPTR(ServiceRecord* service)
{
    return storedService = service;
}
