#pragma once

// The converter profiles: a section of the registry for each document class, with an entry for each converter.

#include "convmgr/core/services.h"

namespace glancer::convmgr {

enum class Side { Source, Target };

/// The class by which a document is converted: a fax is a raster picture like any other.
DocumentClass plannedClass(DocumentClass documentClass);
const char* profileSection(DocumentClass documentClass);
bool serves(const ConverterProfileEntry& entry, Side side);

struct ConverterSearch {
    bool found = false;
    std::string section;           ///< where the search ended
    ConverterProfileEntry entry{}; ///< the last one read
};

/// By either id, in the section and then in the two picture sections. A malformed entry ends the search.
ConverterSearch findConverter(const Services& services, std::string_view id, std::string_view section);
/// Those before the first malformed entry.
std::vector<ConverterListEntry> listConverters(const Services& services, DocumentClass documentClass, Side side);

} // namespace glancer::convmgr
