#pragma once

/// A loaded module; null when loading failed.
using ModuleHandle = struct LoadedModule*;

struct ModuleExport {
    int ordinal; ///< 0 for an entry that is only fetched by name
    const char* name;
};

/// Every module has this table, closed by a row without a name. glancer_module() writes it.
extern "C" const ModuleExport glancerExports[];
