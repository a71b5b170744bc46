#pragma once

// What the suite knows of each format that its filters, engines and desktop entry name, one row a format. The filter
// table, the engines' lists of names, the fuzz targets' writers and the desktop's MIME types are made from these rows;
// the detector and the sniffer keep rules of their own, which take their shared marks from `codec/marks.h`.

#include "include/format_code.h"

#include <algorithm>
#include <string_view>

namespace glancer::formats {

/// A filter's library, and the names of the format that it answers to, separated by blanks.
struct Filter {
    const char* library = nullptr;
    std::string_view names;
};

struct Row {
    /// The detector's, which a caller may also give the filter table in decimal.
    FormatCode code = FormatCode::None;
    Filter reader, writer;
    /// The engines' names of the format, as their converter profiles give them.
    std::string_view rasterName, vectorName;
    std::string_view mimeType;
};

using enum FormatCode;

// The Notes, PowerPoint and dump filters are not part of the suite; they are used where somebody installs them.
inline constexpr Row rows[] = {
    {Bmp, {"mrbmprdr.dll", "bmp"}, {"mrbmpwrt.dll", "bmp"}, "bmp", {}, "image/bmp"},
    {Cgm, {"mrcgmrdr.dll", "cgm sgif"}, {"mrcgmwrt.dll", "cgm"}, "cgm", "cgm", "image/cgm"},
    {Dcx, {"mrdcxrdr.dll", "dcx"}},
    {Eps, {"mrepsrdr.dll", "eps"}, {"mrepswrt.dll", "eps"}, "eps", "eps", "image/x-eps"},
    {FaxG3, {}, {}, "g31d"},
    {OdaG31D, {"mrg31rdr.dll", "g31 g31d odag31d odag31"}, {}, "g31d"},
    {OdaG4, {"mrg4rdr.dll", "g4 odag4"}, {}, "g4"},
    {Gif, {"mrgifrdr.dll", "gif"}, {"mrgifwrt.dll", "gif"}, "gif", {}, "image/gif"},
    {Jpeg, {"mrjpgrdr.dll", "jpeg jfif jpg"}, {"mrjpgwrt.dll", "jpeg jfif jpg"}, "jpg", {}, "image/jpeg"},
    {MacPaint, {"mrmacrdr.dll", "macpaint mac pntg"}, {}, "mac", {}, "image/x-macpaint"},
    {NotesBitmap, {"mrnterdr.dll", "note nte cdf"}, {"mrntewrt.dll", "note nte cdf"}},
    {Pcx, {"mrpcxrdr.dll", "pcx"}, {"mrpcxwrt.dll", "pcx"}, "pcx", {}, "image/vnd.zbrush.pcx"},
    {Pict, {}, {"mrpctwrt.dll", "pict pct"}, "pict", {}, "image/x-pict"},
    {PowerPoint, {"mrpptrdr.dll", "ppt powerpoint"}},
    {OdaRawBitmap, {"mrrawrdr.dll", "rbm raw odaraw"}, {}, "raw"},
    {AmiProDraw, {"mrsdwrdr.dll", "sdw"}, {}, {}, "sdw"},
    {Targa, {"mrtgardr.dll", "targa targ tga"}, {"mrtgawrt.dll", "targa targ tga"}, "tga", {}, "image/x-tga"},
    {Tiff, {"mrtifrdr.dll", "tiff tif siif"}, {"mrtifwrt.dll", "tiff tif"}, "tiff", {}, "image/tiff"},
    {Wpg2, {"mrwg2rdr.dll", "wg2 wpg2 wpgv2"}, {}, "wpg2", "wpg2"},
    {Wmf, {"mrwmfrdr.dll", "wmf wmfx"}, {"mrwmfwrt.dll", "wmf wmfx"}, "wmf", "wmf", "image/wmf"},
    {Wpg, {"mrwpgrdr.dll", "wpg wpgx"}, {"mrwpgwrt.dll", "wpg"}, "wpg", "wpg", "application/x-wpg"},
    {None, {}, {"mrdmpwrt.dll", "dmp dump"}},
    {HarvardGraphics, {}, {}, {}, "hg"},
    {Excel, {}, {}, {}, "xl", "application/vnd.ms-excel"},
    {AmiPro, {}, {}, {}, {}, "application/x-amipro"},
    {Lotus123, {}, {}, {}, {}, "application/vnd.lotus-1-2-3"},
    {Zip, {}, {}, {}, {}, "application/zip"},
    {Tar, {}, {}, {}, {}, "application/x-tar"},
    {Uuencoded, {}, {}, {}, {}, "text/x-uuencode"},
};

/// The row of a format, or null.
constexpr const Row* rowOf(FormatCode code)
{
    const auto row = std::ranges::find(rows, code, &Row::code);
    return row == std::end(rows) ? nullptr : &*row;
}

} // namespace glancer::formats
