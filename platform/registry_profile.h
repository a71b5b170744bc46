#pragma once

#include "include/service_record.h"

namespace glancer {

/// The ProfileFunction over the suite's keys in the registry.
int16_t readRegistryProfile(ServiceRecord*, const char* section, const char* key, const char* defaultText, char* buffer,
                            int16_t bufferSize, uint16_t flags);

} // namespace glancer
