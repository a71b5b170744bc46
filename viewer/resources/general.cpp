// The texts that several modules use.

#include "viewer/resources/topics.h"

namespace glancer::resources {

void addGeneralStrings(ResourceTable& table)
{
    table.strings.insert({
        {OutOfMemory, "Out of Memory"},
        {NotAValidFile, "This is not a valid file"},
        {FileNotFound, "File not found"},
        {UnknownFormat, "Unknown"},
        {ProgramTitle, "Glancer"},
    });

    // Names are numbered by position, so "database", the third, gets FirstClassName + 2. Inserting
    // or reordering a name shifts the identifiers of those after it.
    int id = FirstClassName;
    for (const char* name : {"word processing", "spread sheet", "database", "raster image", "vector graphic",
                             "presentation graphic", "program", "encapsulated", "sound", "desktop publishing"})
        table.strings[id++] = name;
}

} // namespace glancer::resources
