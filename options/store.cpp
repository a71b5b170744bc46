// The options as eight registry values, one for each kind of document: decimal words between single blanks.

#include "include/glreg.h"
#include "options/word.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace glancer {

namespace {

using options::Word;

// One registry value. The words and the face name refer to members of a ViewerOptions, so setting
// them changes that record, which must outlive the Kind.
struct Kind {
    const char* name;
    std::vector<Word> words;
    std::span<char> faceName; ///< follows the words, between apostrophes

    std::string key() const { return registry::suiteKey("Options", name); }
};

// The order of the words is the stored format: a number is known by its place alone, so moving one
// would misread values already in the registry.
std::vector<Kind> kindsOf(ViewerOptions& o)
{
    return {
        {"General", {o.generalFlag, o.windowArrangement, o.confirmDelete}},
        {"WordProcessor",
         {o.wpViewMode, o.wpScaleTables, o.wpHeadersFooters, o.wpMultiColumns, o.wpShowPictures, o.wpZoomMode,
          o.wpZoomPercent}},
        {"TextFiles",
         {o.textMarginLeft, o.textMarginRight, o.textMarginTop, o.textMarginBottom, o.textCharSet, o.textLandscape,
          o.textFilterNonPrintable, o.textOrientation, o.textFontSize},
         o.textFaceName},
        {"RasterImages",
         {o.rasterDisplayMode, o.rasterDisplayPercent, o.rasterPrintMode, o.rasterPrintPercent, o.rasterHAlign,
          o.rasterVAlign}},
        {"VectorGraphics",
         {o.vectorKeepAspect, o.vectorPrintMode, o.vectorPrintPercent, o.vectorHAlign, o.vectorVAlign}},
        {"Fax", {o.faxScaleMode, o.faxScalePercent, o.faxPrintMode, o.faxPrintPercent, o.faxHAlign, o.faxVAlign}},
        {"SpreadSheet", {o.ssGraphicObjects, o.ssHeadings, o.ssGridlines}},
        {"CompressedFiles", {o.compressedAction}},
    };
}

bool read(const Kind& kind)
{
    const auto text = registry::value(kind.key());
    if (!text)
        return false;

    const auto numbers = leadingNumbers(*text);
    // Stops at the first number that does not fit 16 bits: "5 70000 3" sets the first word and
    // leaves the others as they were. A text with too few numbers leaves the remaining words alone
    // as well.
    for (size_t i = 0; i < std::min(numbers.size(), kind.words.size()) && std::in_range<int16_t>(numbers[i]); ++i)
        kind.words[i].set(int16_t(numbers[i]));
    // More than two fields means that both apostrophes are there. Otherwise the old face name
    // stays.
    if (const auto fields = split(*text, '\''); !kind.faceName.empty() && fields.size() > 2)
        copyText(kind.faceName, fields[1]);
    return true;
}

bool write(const Kind& kind)
{
    std::string text;
    for (const Word& word : kind.words)
        text += fmt::format("{} ", word.get());
    if (!kind.faceName.empty())
        text += fmt::format("'{}'", fieldText(kind.faceName));
    return registry::setValue(kind.key(), trimmed(text));
}

/// A failure does not keep the later kinds from being tried.
bool forEveryKind(ViewerOptions& options, bool (*action)(const Kind&))
{
    const auto kinds = kindsOf(options);
    return std::ranges::count_if(kinds, action) == std::ssize(kinds);
}

} // namespace

} // namespace glancer

// A result of 0 can still leave the record partly filled: a missing value skips its own kind, and
// the others are read.
int16_t READOPTIONS(ViewerOptions* options)
{
    return glancer::forEveryKind(*options, glancer::read);
}

int16_t WRITEOPTIONS(const ViewerOptions* options)
{
    // kindsOf needs a record it may change, though write merely reads it.
    ViewerOptions copy = *options;
    return glancer::forEveryKind(copy, glancer::write);
}
