#include "filterkit/filter_table.h"

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer {

namespace {

struct FilterRow {
    const char* library;
    std::string_view formatNames;
};

// The Notes, PowerPoint and dump filters are not part of the suite; they are used where somebody installs them.
constexpr FilterRow readerTable[] = {
    {"mrbmprdr.dll", "bmp 4"},
    {"mrcgmrdr.dll", "cgm sgif 8"},
    {"mrdcxrdr.dll", "dcx 182"},
    {"mrepsrdr.dll", "eps 22"},
    {"mrg31rdr.dll", "g31 g31d odag31d odag31 203"},
    {"mrg4rdr.dll", "g4 odag4 202"},
    {"mrgifrdr.dll", "gif 25"},
    {"mrjpgrdr.dll", "jpeg jfif jpg 118"},
    {"mrmacrdr.dll", "macpaint mac pntg 39"},
    {"mrnterdr.dll", "note nte cdf 191"},
    {"mrpcxrdr.dll", "pcx 56"},
    {"mrpptrdr.dll", "ppt powerpoint 98"},
    {"mrrawrdr.dll", "rbm raw odaraw 201"},
    {"mrsdwrdr.dll", "sdw 66"},
    {"mrtgardr.dll", "targa targ tga 70"},
    {"mrtifrdr.dll", "tiff tif siif 71"},
    {"mrwg2rdr.dll", "wg2 wpg2 wpgv2 195"},
    {"mrwmfrdr.dll", "wmf wmfx 83"},
    {"mrwpgrdr.dll", "wpg wpgx 85"},
};

constexpr FilterRow writerTable[] = {
    {"mrbmpwrt.dll", "bmp 4"},
    {"mrcgmwrt.dll", "cgm 8"},
    {"mrdmpwrt.dll", "dmp dump"},
    {"mrepswrt.dll", "eps 22"},
    {"mrgifwrt.dll", "gif 25"},
    {"mrjpgwrt.dll", "jpeg jfif jpg 118"},
    {"mrntewrt.dll", "note nte cdf 191"},
    {"mrpctwrt.dll", "pict pct 59"},
    {"mrpcxwrt.dll", "pcx 56"},
    {"mrtgawrt.dll", "targa targ tga 70"},
    {"mrtifwrt.dll", "tiff tif 71"},
    {"mrwmfwrt.dll", "wmf wmfx 83"},
    {"mrwpgwrt.dll", "wpg 85"},
};

Profile filterSettings()
{
    std::vector<Path> directories = searchPath();
    directories.insert(directories.begin(), settingsDirectory());
    directories.push_back(installationDirectory());
    for (const Path& directory : directories) {
        if (const Path file = directory / "GLANCER.INI"; isRegularFile(file))
            return Profile::load(file);
    }
    return {};
}

Module searchForFilter(const char* library)
{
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

Module loadFilter(std::span<const FilterRow> table, std::string_view format, FilterLoader loader, void* loaderContext)
{
    const auto row = std::ranges::find_if(
        table, [&](const FilterRow& each) { return std::ranges::count(words(each.formatNames), format) > 0; });
    if (row == table.end())
        return {};
    if (!loader)
        return searchForFilter(row->library);
    ModuleHandle handle = nullptr;
    return loader(loaderContext, row->library, &handle) ? Module(handle) : Module();
}

} // namespace

Module loadReaderFilter(std::string_view format, FilterLoader loader, void* loaderContext)
{
    return loadFilter(readerTable, format, loader, loaderContext);
}

Module loadWriterFilter(std::string_view format, FilterLoader loader, void* loaderContext)
{
    return loadFilter(writerTable, format, loader, loaderContext);
}

} // namespace glancer
