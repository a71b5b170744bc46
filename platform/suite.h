#pragma once

// The suite's files lie in the directory that the registry calls HOME, or else in the shared one that it calls SERVER.

#include "include/service_record.h"
#include "platform/module.h"

namespace glancer {

/// HOME, then SERVER; one that the registry lacks is left out.
std::vector<Path> suiteDirectories();
/// From the first of them where it loads.
Module loadSuiteModule(const Path& name);
/// Through the host's own loader, where there is a record and it has one.
Module loadServiceModule(ServiceRecord* service, const char* name);

} // namespace glancer
