/*
 * Maps any face to one of four standard fonts and gives the names and plain faces of those.
 * standardFontFor tries the caller's alias or else the face's own name, by way of fontStandingIn
 * and fontResembling, and falls back on pitch and family.
 */
#include "filters/vector/lettering.h"

#include "include/mrifutil.h"
#include "platform/text.h"

#include <algorithm>

namespace glancer {

namespace {

// The rows follow the order of StandardFont and the names that of styleNumber, since both serve as
// indexes. Symbol repeats its one name so that every style finds an entry.
constexpr struct {
    FaceRecord face;
    std::string_view postScriptNames[stylesPerFont];
} standardFonts[] = {
    {{.name = "Courier", .family = FontFamily::Modern, .pitch = FontPitch::Fixed, .charSet = FontCharSet::Ansi},
     {"Courier", "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique"}},
    {{.name = "Helvetica", .family = FontFamily::Swiss, .pitch = FontPitch::Variable, .charSet = FontCharSet::Ansi},
     {"Helvetica", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique"}},
    {{.name = "Times", .family = FontFamily::Roman, .pitch = FontPitch::Variable, .charSet = FontCharSet::Ansi},
     {"Times-Roman", "Times-Italic", "Times-Bold", "Times-BoldItalic"}},
    {{.name = "Symbol", .family = FontFamily::Roman, .pitch = FontPitch::Fixed, .charSet = FontCharSet::Symbol},
     {"Symbol", "Symbol", "Symbol", "Symbol"}},
};

} // namespace

const FaceRecord& plainFace(StandardFont font)
{
    return standardFonts[size_t(font)].face;
}

std::string_view postScriptName(StandardFont font, int style)
{
    return standardFonts[size_t(font)].postScriptNames[style];
}

std::optional<StandardFont> fontResembling(std::string_view faceName)
{
    using enum StandardFont;
    // The first hint found wins, so "sans" must stay before "serif": "MS Sans Serif" contains both
    // and is to give Helvetica. Hints are in lower case, like the name they are sought in.
    constexpr std::pair<std::string_view, StandardFont> hints[] = {
        {"helv", Helvetica}, {"sans", Helvetica},  {"times", Times},   {"tms", Times},
        {"serif", Times},    {"courier", Courier}, {"symbol", Symbol},
    };
    const std::string name = toLower(faceName);
    for (const auto& [hint, font] : hints) {
        if (name.find(hint) != name.npos)
            return font;
    }
    return std::nullopt;
}

std::optional<StandardFont> fontStandingIn(std::string_view faceName)
{
    using enum StandardFont;
    constexpr std::pair<std::string_view, StandardFont> kinds[] = {
        {"arial", Helvetica},   {"swiss", Helvetica},  {"univers", Helvetica}, {"geneva", Helvetica},
        {"verdana", Helvetica}, {"tahoma", Helvetica}, {"mono", Courier},      {"typewriter", Courier},
        {"roman", Times},       {"dutch", Times},      {"georgia", Times},     {"garamond", Times},
    };
    if (const auto font = fontResembling(faceName))
        return font;
    const std::string name = toLower(faceName);
    for (const auto& [kind, font] : kinds) {
        if (name.find(kind) != name.npos)
            return font;
    }
    return std::nullopt;
}

StandardFont standardFontFor(const FaceRecord& face, const AliasNameList* aliases)
{
    using enum StandardFont;
    const std::string name(fieldText(face.name));
    const char* alias = MRGETALIASFNAME(aliases, name.c_str());
    // An alias replaces the name altogether: if it resembles nothing, the face's own name is not
    // tried.
    if (const auto font = fontStandingIn(alias ? alias : name))
        return *font;
    // Pitch goes before family, so a fixed-pitch Swiss face gets Courier.
    if (face.pitch == FontPitch::Fixed)
        return Courier;
    return face.family == FontFamily::Swiss ? Helvetica : Times;
}

void setFaceName(FaceRecord& face, std::string_view name)
{
    // Clearing the whole field leaves no letters of a longer earlier name. The new name must not
    // be a view of this field, as it would be wiped before it is copied.
    std::ranges::fill(face.name, 0);
    copyText(face.name, fieldText(name));
}

} // namespace glancer
