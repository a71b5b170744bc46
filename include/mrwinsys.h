#pragma once

// MRWINSYS runs a module whose first entry works like a program's main.

#include "include/service_record.h"

namespace mrwinsys {
constexpr const char* fileName = "mrwinsys.dll";
constexpr const char* runName = "VRNsystem";
constexpr const char* setServiceName = "VRNsetServicePtr";

enum Result : int16_t { moduleMissing = 1, moduleFailed = -1 };
} // namespace mrwinsys

extern "C" {

/// 0 when the module has done its work; a module without the entry counts as missing.
int16_t VRNSYSTEM(const char* moduleName, int16_t argc, const char* const* argv);
/// The record loads the modules of later runs and is handed to them. Its owner withdraws it by passing null.
ServiceRecord* VRNSETSERVICEPTR(ServiceRecord* service);
}
