#include "filterkit/filter_table.h"

#include "include/format_code.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer {

namespace {

struct FilterRow {
    const char* library;
    std::string_view formatNames;
    /// The detector's, which a caller may give in decimal in place of a name.
    FormatCode code = FormatCode::None;

    bool serves(std::string_view format) const
    {
        return std::ranges::count(words(formatNames), format) > 0
               || (code != FormatCode::None && format == std::to_string(int(code)));
    }
};

// The Notes, PowerPoint and dump filters are not part of the suite; they are used where somebody installs them.
constexpr FilterRow readerTable[] = {
    {"mrbmprdr.dll", "bmp", FormatCode::Bmp},
    {"mrcgmrdr.dll", "cgm sgif", FormatCode::Cgm},
    {"mrdcxrdr.dll", "dcx", FormatCode::Dcx},
    {"mrepsrdr.dll", "eps", FormatCode::Eps},
    {"mrg31rdr.dll", "g31 g31d odag31d odag31", FormatCode::OdaG31D},
    {"mrg4rdr.dll", "g4 odag4", FormatCode::OdaG4},
    {"mrgifrdr.dll", "gif", FormatCode::Gif},
    {"mrjpgrdr.dll", "jpeg jfif jpg", FormatCode::Jpeg},
    {"mrmacrdr.dll", "macpaint mac pntg", FormatCode::MacPaint},
    {"mrnterdr.dll", "note nte cdf", FormatCode::NotesBitmap},
    {"mrpcxrdr.dll", "pcx", FormatCode::Pcx},
    {"mrpptrdr.dll", "ppt powerpoint", FormatCode::PowerPoint},
    {"mrrawrdr.dll", "rbm raw odaraw", FormatCode::OdaRawBitmap},
    {"mrsdwrdr.dll", "sdw", FormatCode::AmiProDraw},
    {"mrtgardr.dll", "targa targ tga", FormatCode::Targa},
    {"mrtifrdr.dll", "tiff tif siif", FormatCode::Tiff},
    {"mrwg2rdr.dll", "wg2 wpg2 wpgv2", FormatCode::Wpg2},
    {"mrwmfrdr.dll", "wmf wmfx", FormatCode::Wmf},
    {"mrwpgrdr.dll", "wpg wpgx", FormatCode::Wpg},
};

constexpr FilterRow writerTable[] = {
    {"mrbmpwrt.dll", "bmp", FormatCode::Bmp},
    {"mrcgmwrt.dll", "cgm", FormatCode::Cgm},
    {"mrdmpwrt.dll", "dmp dump"},
    {"mrepswrt.dll", "eps", FormatCode::Eps},
    {"mrgifwrt.dll", "gif", FormatCode::Gif},
    {"mrjpgwrt.dll", "jpeg jfif jpg", FormatCode::Jpeg},
    {"mrntewrt.dll", "note nte cdf", FormatCode::NotesBitmap},
    {"mrpctwrt.dll", "pict pct", FormatCode::Pict},
    {"mrpcxwrt.dll", "pcx", FormatCode::Pcx},
    {"mrtgawrt.dll", "targa targ tga", FormatCode::Targa},
    {"mrtifwrt.dll", "tiff tif", FormatCode::Tiff},
    {"mrwmfwrt.dll", "wmf wmfx", FormatCode::Wmf},
    {"mrwpgwrt.dll", "wpg", FormatCode::Wpg},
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
    const auto row = std::ranges::find_if(table, [&](const FilterRow& each) { return each.serves(format); });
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
