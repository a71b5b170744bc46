/*
 * Finds the library for a format and loads it. Both public functions go through loadFilter and
 * differ only in the side of the row, reader or writer, that they name. A caller's loader replaces
 * the kit's own search altogether, so the settings file is read only without one.
 */
#include "filterkit/filter_table.h"

#include "codec/formats.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer {

namespace {

/// Whether the filter answers to a format name, or to its code in decimal.
bool serves(const formats::Filter& filter, FormatCode code, std::string_view format)
{
    // A row may lack a library on one side, and that side then serves no format. The code None
    // never matches, not even by its number.
    return filter.library
           && (std::ranges::count(words(filter.names), format) > 0
               || (code != FormatCode::None && format == std::to_string(int(code))));
}

Profile filterSettings()
{
    std::vector<Path> directories = searchPath();
    directories.insert(directories.begin(), settingsDirectory());
    directories.push_back(installationDirectory());
    for (const Path& directory : directories) {
        // The first GLANCER.INI found counts alone; settings are not merged with those of later
        // directories.
        if (const Path file = directory / "GLANCER.INI"; isRegularFile(file))
            return Profile::load(file);
    }
    return {};
}

Module searchForFilter(const char* library)
{
    // Tried first, so the settings are not read when the plain name loads.
    if (Module module = Module::load(library))
        return module;
    const Profile settings = filterSettings();
    for (const char* key : {"HOME", "SERVER"}) {
        const std::string directory = settings.value("GENERAL", key).value_or("");
        if (directory.empty())
            continue;
        if (Module module = Module::load(Path(directory) / library))
            return module;
    }
    return {};
}

Module loadFilter(formats::Filter formats::Row::*side, std::string_view format, FilterLoader loader,
                  void* loaderContext)
{
    const auto row = std::ranges::find_if(
        formats::rows, [&](const formats::Row& each) { return serves(each.*side, each.code, format); });
    if (row == std::end(formats::rows))
        return {};
    const char* library = ((*row).*side).library;
    if (!loader)
        return searchForFilter(library);
    ModuleHandle handle = nullptr;
    // The handle counts only if the loader reports success.
    return loader(loaderContext, library, &handle) ? Module(handle) : Module();
}

} // namespace

Module loadReaderFilter(std::string_view format, FilterLoader loader, void* loaderContext)
{
    return loadFilter(&formats::Row::reader, format, loader, loaderContext);
}

Module loadWriterFilter(std::string_view format, FilterLoader loader, void* loaderContext)
{
    return loadFilter(&formats::Row::writer, format, loader, loaderContext);
}

} // namespace glancer
