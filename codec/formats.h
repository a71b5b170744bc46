#pragma once

// What the suite knows of each format that its filters, engines and desktop entry name, one row a format. The filter
// table, the engines' lists of names, the fuzz targets' writers and the desktop's MIME types are made from these rows;
// the detector and the sniffer keep rules of their own, which take their shared marks from `codec/marks.h`.

#include "include/format_code.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace glancer::formats {

/// A filter's library, and the names of the format that it answers to, separated by blanks.
struct Filter {
    const char* library = nullptr;
    std::string_view names;

    /// The name that the suite itself uses.
    constexpr std::string_view name() const { return names.substr(0, names.find(' ')); }
};

/// Whether the suite ships the format's filters, or somebody installs them beside it.
enum class Origin : bool { Suite, Apart };

/// The viewer engine's views that may show the format. Which of them comes first, and which of them asks the detector's
/// document class as well, stays with the engine.
enum Views : uint16_t {
    NoView = 0,
    Document = 1 << 0,
    FaxOfItsClass = 1 << 1, ///< where the detector calls the file a fax
    Fax = 1 << 2,
    Picture = 1 << 3,
    PictureOfItsClass = 1 << 4, ///< where the detector calls the file a raster image
    Sheet = 1 << 5,
    Archive = 1 << 6,
    Drawing = 1 << 7,
};

constexpr Views operator|(Views a, Views b)
{
    return Views(uint16_t(a) | uint16_t(b));
}

struct Row {
    /// The detector's, which a caller may also give the filter table in decimal.
    FormatCode code = FormatCode::None;
    Filter reader, writer;
    /// The engines' names of the format, as their converter profiles give them.
    std::string_view rasterName, vectorName;
    Views views = NoView;
    std::string_view mimeType;
    Origin origin = Origin::Suite;
};

using enum FormatCode;
using enum Origin;

inline constexpr Row rows[] = {
    {.code = Bmp,
     .reader = {"mrbmprdr.dll", "bmp"},
     .writer = {"mrbmpwrt.dll", "bmp"},
     .rasterName = "bmp",
     .views = Picture,
     .mimeType = "image/bmp"},
    {.code = Cgm,
     .reader = {"mrcgmrdr.dll", "cgm sgif"},
     .writer = {"mrcgmwrt.dll", "cgm"},
     .rasterName = "cgm",
     .vectorName = "cgm",
     .views = Drawing,
     .mimeType = "image/cgm"},
    {.code = Dcx, .reader = {"mrdcxrdr.dll", "dcx"}, .views = FaxOfItsClass},
    {.code = Eps,
     .reader = {"mrepsrdr.dll", "eps"},
     .writer = {"mrepswrt.dll", "eps"},
     .rasterName = "eps",
     .vectorName = "eps",
     .views = Picture | Drawing,
     .mimeType = "image/x-eps"},
    {.code = FaxG3, .rasterName = "g31d"},
    {.code = OdaG31D, .reader = {"mrg31rdr.dll", "g31 g31d odag31d odag31"}, .rasterName = "g31d", .views = Fax},
    {.code = OdaG4, .reader = {"mrg4rdr.dll", "g4 odag4"}, .rasterName = "g4", .views = Fax},
    {.code = Gif,
     .reader = {"mrgifrdr.dll", "gif"},
     .writer = {"mrgifwrt.dll", "gif"},
     .rasterName = "gif",
     .views = Picture,
     .mimeType = "image/gif"},
    {.code = Jpeg,
     .reader = {"mrjpgrdr.dll", "jpeg jfif jpg"},
     .writer = {"mrjpgwrt.dll", "jpeg jfif jpg"},
     .rasterName = "jpg",
     .views = Picture,
     .mimeType = "image/jpeg"},
    {.code = MacPaint,
     .reader = {"mrmacrdr.dll", "macpaint mac pntg"},
     .rasterName = "mac",
     .views = Picture,
     .mimeType = "image/x-macpaint"},
    {.code = NotesBitmap,
     .reader = {"mrnterdr.dll", "note nte cdf"},
     .writer = {"mrntewrt.dll", "note nte cdf"},
     .origin = Apart},
    {.code = Pict, .writer = {"mrpctwrt.dll", "pict pct"}, .rasterName = "pict", .mimeType = "image/x-pict"},
    {.code = Pcx,
     .reader = {"mrpcxrdr.dll", "pcx"},
     .writer = {"mrpcxwrt.dll", "pcx"},
     .rasterName = "pcx",
     .views = Picture,
     .mimeType = "image/vnd.zbrush.pcx"},
    {.code = PowerPoint, .reader = {"mrpptrdr.dll", "ppt powerpoint"}, .origin = Apart},
    {.code = OdaRawBitmap, .reader = {"mrrawrdr.dll", "rbm raw odaraw"}, .rasterName = "raw", .views = Picture},
    {.code = AmiProDraw, .reader = {"mrsdwrdr.dll", "sdw"}, .vectorName = "sdw", .views = Drawing},
    {.code = Targa,
     .reader = {"mrtgardr.dll", "targa targ tga"},
     .writer = {"mrtgawrt.dll", "targa targ tga"},
     .rasterName = "tga",
     .views = Picture,
     .mimeType = "image/x-tga"},
    {.code = Tiff,
     .reader = {"mrtifrdr.dll", "tiff tif siif"},
     .writer = {"mrtifwrt.dll", "tiff tif"},
     .rasterName = "tiff",
     .views = FaxOfItsClass | Picture,
     .mimeType = "image/tiff"},
    {.code = Wpg2,
     .reader = {"mrwg2rdr.dll", "wg2 wpg2 wpgv2"},
     .rasterName = "wpg2",
     .vectorName = "wpg2",
     .views = PictureOfItsClass | Drawing},
    {.code = Wmf,
     .reader = {"mrwmfrdr.dll", "wmf wmfx"},
     .writer = {"mrwmfwrt.dll", "wmf wmfx"},
     .rasterName = "wmf",
     .vectorName = "wmf",
     .views = Drawing,
     .mimeType = "image/wmf"},
    {.code = Wpg,
     .reader = {"mrwpgrdr.dll", "wpg wpgx"},
     .writer = {"mrwpgwrt.dll", "wpg"},
     .rasterName = "wpg",
     .vectorName = "wpg",
     .views = PictureOfItsClass | Drawing,
     .mimeType = "application/x-wpg"},
    {.code = None, .writer = {"mrdmpwrt.dll", "dmp dump"}, .origin = Apart},
    {.code = HarvardGraphics, .vectorName = "hg"},
    {.code = AmiPro, .views = Document, .mimeType = "application/x-amipro"},
    {.code = Lotus123, .views = Sheet, .mimeType = "application/vnd.lotus-1-2-3"},
    {.code = Symphony, .views = Sheet},
    {.code = Excel, .vectorName = "xl", .views = Sheet, .mimeType = "application/vnd.ms-excel"},
    {.code = Excel5, .views = Sheet},
    {.code = Zip, .views = Archive, .mimeType = "application/zip"},
    {.code = Tar, .views = Archive, .mimeType = "application/x-tar"},
    {.code = Uuencoded, .views = Archive, .mimeType = "text/x-uuencode"},
};

/// The row of a format, or null.
constexpr const Row* rowOf(FormatCode code)
{
    const auto row = std::ranges::find(rows, code, &Row::code);
    return row == std::end(rows) ? nullptr : &*row;
}

} // namespace glancer::formats
