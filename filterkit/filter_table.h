#pragma once

#include "include/filter.h"
#include "platform/module.h"

#include <string_view>

namespace glancer {

/// The filter for a format name, or for a format code of the detector in decimal. Names heed case. The module is null
/// when the name is unknown or the library does not load. Without a loader, the kit's own search is used: the
/// installation directory, then HOME and SERVER of GLANCER.INI.
Module loadReaderFilter(std::string_view format, FilterLoader loader = nullptr, void* loaderContext = nullptr);
Module loadWriterFilter(std::string_view format, FilterLoader loader = nullptr, void* loaderContext = nullptr);

} // namespace glancer
