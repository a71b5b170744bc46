#pragma once

// probe calls the real modules through the loader, for tests and benchmarks. A command throws when its module fails;
// the module's own complaint, where it kept one, is the second line of what probe says.

#include "include/detection.h"
#include "platform/module.h"

#include <span>
#include <stdexcept>
#include <string>

namespace glancer::probe {

using Arguments = std::span<const char* const>;

/// One line of output, its fields separated by tabs.
void printLine(std::initializer_list<std::string_view> fields);

/// An entry of a module, which stays loaded.
template <typename Function>
Function& entry(const char* module, int ordinal)
{
    auto* function = Module::load(module).entry<Function>(ordinal);
    if (!function)
        throw std::runtime_error(std::string(module) + " cannot be loaded");
    return *function;
}

/// What the detector says of a file, recognised or not.
DetectionRecord detectFile(const char* path);

void convert(Arguments arguments);
void detect(Arguments arguments);
void extract(Arguments arguments);
void list(Arguments arguments);
void objects(Arguments arguments);
void text(Arguments arguments);
void sheets(Arguments arguments);

} // namespace glancer::probe
