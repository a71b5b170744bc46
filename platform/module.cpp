/*
 * Loads libraries with dlopen() and finds their functions through the table each exports as
 * "glancerExports". A row is matched by ordinal or by name, and dlsym() then resolves the row's
 * own name; the table ends at a null name.
 */
#include "platform/module.h"

#include "platform/text.h"

#include <dlfcn.h>

namespace glancer {

namespace {

template <typename Predicate>
void* findExport(ModuleHandle module, Predicate matches)
{
    auto* row = module ? static_cast<const ModuleExport*>(::dlsym(module, "glancerExports")) : nullptr;
    for (; row && row->name; ++row) {
        if (matches(*row))
            return ::dlsym(module, row->name);
    }
    return nullptr;
}

} // namespace

Path Module::fileOf(const Path& name)
{
    Path file = name.filename();
    // "Sub/QBAD.DLL" becomes "Sub/qbad.so", while a name with another extension keeps its case.
    if (!file.has_extension() || equalsIgnoringCase(file.extension().native(), ".dll"))
        file = toLower(file.stem().native()) + ".so";
    return installationDirectory() / name.parent_path() / file;
}

Module Module::load(const Path& name)
{
    return Module(static_cast<ModuleHandle>(::dlopen(fileOf(name).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)));
}

void* Module::findEntry(ModuleHandle module, int ordinal)
{
    // Ordinals of 0 or less match nothing, so a row numbered 0 is reached by name only.
    return findExport(module, [=](const ModuleExport& row) { return ordinal > 0 && row.ordinal == ordinal; });
}

void* Module::findEntry(ModuleHandle module, std::string_view name)
{
    return findExport(module, [=](const ModuleExport& row) { return equalsIgnoringCase(row.name, name); });
}

void Module::Unload::operator()(ModuleHandle module) const
{
    ::dlclose(module);
}

} // namespace glancer
