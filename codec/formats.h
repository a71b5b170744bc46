#pragma once

// What the suite knows of each format that its filters, engines and desktop entry name, one row a format. The filter
// table, the engines' lists of names, the fuzz targets' writers and the desktop's MIME types are made from these rows;
// the detector and the sniffer keep rules of their own, which take their shared marks from `codec/marks.h`.

#include "include/format_code.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace glancer::formats {

/// The first of several names.
constexpr std::string_view firstName(std::string_view names)
{
    return names.substr(0, names.find(' '));
}

/// A filter's library, and the names of the format that it answers to, separated by blanks.
struct Filter {
    const char* library = nullptr;
    std::string_view names;

    /// The name that the suite itself uses.
    constexpr std::string_view name() const { return firstName(names); }
};

/// Whether an engine's converter profile offers the format, under the first of its names.
enum class Listing : bool { Unlisted, Listed };

/// Where the help of an engine's questions for the formats names the format: the names that it gives, separated by
/// blanks and in the help's own case, and their place among the formats that the help names, from 1.
struct Help {
    std::string_view names;
    int place = 0;
};

/// The names that an engine takes for the format, separated by blanks.
struct EngineNames {
    std::string_view names;
    Listing listing = Listing::Unlisted;
    Help help{};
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
    EngineNames raster, vector;
    Views views = NoView;
    std::string_view mimeType;
    Origin origin = Origin::Suite;
};

using enum FormatCode;
using enum Origin;
using enum Listing;

inline constexpr Row rows[] = {
    {.code = Bmp,
     .reader = {"mrbmprdr.dll", "bmp"},
     .writer = {"mrbmpwrt.dll", "bmp"},
     .raster = {"bmp", Listed, {"bmp", 3}},
     .views = Picture,
     .mimeType = "image/bmp"},
    {.code = Cgm,
     .reader = {"mrcgmrdr.dll", "cgm sgif"},
     .writer = {"mrcgmwrt.dll", "cgm"},
     .raster = {"cgm", Listed},
     .vector = {"cgm", Listed, {"CGM", 2}},
     .views = Drawing,
     .mimeType = "image/cgm"},
    {.code = Dcx, .reader = {"mrdcxrdr.dll", "dcx"}, .views = FaxOfItsClass},
    {.code = Eps,
     .reader = {"mrepsrdr.dll", "eps"},
     .writer = {"mrepswrt.dll", "eps"},
     .raster = {"eps", Listed, {"eps", 5}},
     .vector = {"eps", Listed, {"EPS", 5}},
     .views = Picture | Drawing,
     .mimeType = "image/x-eps"},
    {.code = FaxG3, .raster = {"g31d", Listed, {"g31d", 8}}},
    {.code = OdaG31D, .reader = {"mrg31rdr.dll", "g31 g31d odag31d odag31"}, .raster = {"g31d", Listed}, .views = Fax},
    {.code = OdaG4, .reader = {"mrg4rdr.dll", "g4 odag4"}, .raster = {"g4", Listed, {"g4", 9}}, .views = Fax},
    {.code = Gif,
     .reader = {"mrgifrdr.dll", "gif"},
     .writer = {"mrgifwrt.dll", "gif"},
     .raster = {"gif", Listed, {"gif", 2}},
     .views = Picture,
     .mimeType = "image/gif"},
    {.code = Jpeg,
     .reader = {"mrjpgrdr.dll", "jpeg jfif jpg"},
     .writer = {"mrjpgwrt.dll", "jpeg jfif jpg"},
     .raster = {"jpg", Listed},
     .views = Picture,
     .mimeType = "image/jpeg"},
    {.code = MacPaint,
     .reader = {"mrmacrdr.dll", "macpaint mac pntg"},
     .raster = {"mac", Listed, {"mac", 7}},
     .views = Picture,
     .mimeType = "image/x-macpaint"},
    {.code = NotesBitmap,
     .reader = {"mrnterdr.dll", "note nte cdf"},
     .writer = {"mrntewrt.dll", "note nte cdf"},
     .raster = {"note"},
     .origin = Apart},
    {.code = Pict, .writer = {"mrpctwrt.dll", "pict pct"}, .raster = {"pict", Listed}, .mimeType = "image/x-pict"},
    {.code = Pcx,
     .reader = {"mrpcxrdr.dll", "pcx"},
     .writer = {"mrpcxwrt.dll", "pcx"},
     .raster = {"pcx", Listed, {"pcx", 6}},
     .views = Picture,
     .mimeType = "image/vnd.zbrush.pcx"},
    {.code = PowerPoint, .reader = {"mrpptrdr.dll", "ppt powerpoint"}, .origin = Apart},
    {.code = OdaRawBitmap, .reader = {"mrrawrdr.dll", "rbm raw odaraw"}, .raster = {"raw", Listed}, .views = Picture},
    {.code = AmiProDraw,
     .reader = {"mrsdwrdr.dll", "sdw"},
     .raster = {"sdw"},
     .vector = {"sdw", Listed},
     .views = Drawing},
    {.code = Targa,
     .reader = {"mrtgardr.dll", "targa targ tga"},
     .writer = {"mrtgawrt.dll", "targa targ tga"},
     .raster = {"tga", Listed},
     .views = Picture,
     .mimeType = "image/x-tga"},
    {.code = Tiff,
     .reader = {"mrtifrdr.dll", "tiff tif siif"},
     .writer = {"mrtifwrt.dll", "tiff tif"},
     .raster = {"tiff", Listed, {"tiff", 1}},
     .views = FaxOfItsClass | Picture,
     .mimeType = "image/tiff"},
    {.code = Wpg2,
     .reader = {"mrwg2rdr.dll", "wg2 wpg2 wpgv2"},
     .raster = {"wpg2", Listed},
     .vector = {"wpg2", Listed},
     .views = PictureOfItsClass | Drawing},
    {.code = Wmf,
     .reader = {"mrwmfrdr.dll", "wmf wmfx"},
     .writer = {"mrwmfwrt.dll", "wmf wmfx"},
     .raster = {"wmf", Listed},
     .vector = {"wmf wmfx", Listed, {"WMF", 4}},
     .views = Drawing,
     .mimeType = "image/wmf"},
    {.code = Wpg,
     .reader = {"mrwpgrdr.dll", "wpg wpgx"},
     .writer = {"mrwpgwrt.dll", "wpg"},
     .raster = {"wpg wpgx", Listed, {"wpg", 4}},
     .vector = {"wpg wpgx wpgeps wpgepsx", Listed, {"WPG", 3}},
     .views = PictureOfItsClass | Drawing,
     .mimeType = "application/x-wpg"},
    {.code = None, .writer = {"mrdmpwrt.dll", "dmp dump"}, .origin = Apart},
    {.code = HarvardGraphics, .vector = {"hg", Listed}},
    {.code = AmiPro, .views = Document, .mimeType = "application/x-amipro"},
    {.code = Lotus123, .views = Sheet, .mimeType = "application/vnd.lotus-1-2-3"},
    {.code = Symphony, .views = Sheet},
    {.code = Excel, .vector = {"xl", Listed}, .views = Sheet, .mimeType = "application/vnd.ms-excel"},
    {.code = Excel5, .views = Sheet},
    {.code = Zip, .views = Archive, .mimeType = "application/zip"},
    {.code = Tar, .views = Archive, .mimeType = "application/x-tar"},
    {.code = Uuencoded, .views = Archive, .mimeType = "text/x-uuencode"},
    {.code = Interleaf,
     .raster = {"ili ili4 ili5"},
     .vector = {"ilg ilg4 ilg5 ilgeps ilgeps4 ilgeps5", Unlisted, {"ILG4 ILG5", 6}}},
    {.code = Ddif, .raster = {"ddif"}, .vector = {"ddif", Unlisted, {"DDIF", 7}}},
    {.code = Rtf, .raster = {"rtf rtfw rtfp"}, .vector = {"rtfw"}},
    {.code = PostScript, .vector = {"ps"}},
    // The engines' interchange files, and the raster engine's bare rows of one bit a pixel.
    {.raster = {"siif"}},
    {.vector = {"sgif", Unlisted, {"SGIF", 1}}},
    {.raster = {"pcm"}},
};

/// The row of a format, or null.
constexpr const Row* rowOf(FormatCode code)
{
    const auto row = std::ranges::find(rows, code, &Row::code);
    return row == std::end(rows) ? nullptr : &*row;
}

/// Calls `take` with each of several names.
constexpr void forEachName(std::string_view names, auto take)
{
    for (std::string_view rest = names; !rest.empty();) {
        const std::string_view name = firstName(rest);
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
        take(name);
    }
}

namespace detail {

constexpr size_t mostEngineNames = 64;

/// Each name once, in the order of the rows.
template <EngineNames Row::*engine>
constexpr auto collectedNames()
{
    std::array<std::string_view, mostEngineNames> names{};
    size_t count = 0;
    for (const Row& row : rows) {
        forEachName((row.*engine).names, [&](std::string_view name) {
            if (std::find(names.begin(), names.begin() + count, name) == names.begin() + count)
                names.at(count++) = name;
        });
    }
    return std::pair{names, count};
}

} // namespace detail

/// Every name that one of the engines takes.
template <EngineNames Row::*engine>
constexpr auto engineNames()
{
    constexpr auto collected = detail::collectedNames<engine>();
    std::array<std::string_view, collected.second> names{};
    std::copy_n(collected.first.begin(), collected.second, names.begin());
    return names;
}

/// The words of an engine's help around the formats that it names.
struct HelpFrame {
    std::string_view lead, tail;
};

namespace detail {

/// Calls `take` with each piece of an engine's help in turn: the lead, the rows' help names by their places, and the
/// tail.
template <EngineNames Row::*engine>
constexpr void forEachHelpPiece(const HelpFrame& frame, auto take)
{
    constexpr std::string_view separator = ", ";
    const auto placeOf = [](const Row& row) { return (row.*engine).help.place; };
    const int lastPlace = placeOf(std::ranges::max(rows, {}, placeOf));
    take(frame.lead);
    bool isFirst = true;
    for (int place = 1; place <= lastPlace; ++place) {
        for (const Row& row : rows) {
            if ((row.*engine).help.place != place)
                continue;
            forEachName((row.*engine).help.names, [&](std::string_view name) {
                if (!isFirst)
                    take(separator);
                take(name);
                isFirst = false;
            });
        }
    }
    take(frame.tail);
}

template <EngineNames Row::*engine, const HelpFrame& frame>
constexpr auto helpChars()
{
    constexpr size_t length = [] {
        size_t count = 0;
        forEachHelpPiece<engine>(frame, [&](std::string_view piece) { count += piece.size(); });
        return count;
    }();
    std::array<char, length> text{};
    auto out = text.begin();
    forEachHelpPiece<engine>(frame, [&](std::string_view piece) { out = std::ranges::copy(piece, out).out; });
    return text;
}

template <EngineNames Row::*engine, const HelpFrame& frame>
constexpr auto helpText = helpChars<engine, frame>();

} // namespace detail

/// The help of an engine's questions for the formats: the frame's lead, the help names of the rows in the order of
/// their places, and its tail.
template <EngineNames Row::*engine, const HelpFrame& frame>
constexpr std::string_view help{detail::helpText<engine, frame>.data(), detail::helpText<engine, frame>.size()};

} // namespace glancer::formats
