/*
 * Describes the pages of the viewer options as tables that tie dialog controls to words of the
 * caller's record, along with their default values. bindPages() builds the tables around that
 * record, so it must outlive them. Some words have no control and are copied from others by
 * deriveWords(), which has to run after the edits to pick them up. startPage() returns an index
 * into the same list of pages.
 */
#include "options/bindings.h"

#include "include/qbres.h"
#include "include/qbres_options.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace glancer::options {

namespace {

using namespace qbres::pages;

// Both constants follow the list in bindPages(); adding or moving a page there changes them too.
constexpr int pageCount = 7;
constexpr int generalPageIndex = 2;
constexpr int16_t unscaled = 100; ///< percent

// clang-format off
SpinBinding scale(int edit, Word percent)
{
    return {edit, percent, pictureScale, unscaled, qbres::ZoomOutOfRange};
}

// The fax and the pictures page share these control ids, so an id has a meaning only together with
// the dialog of its page.
RadioBinding printMode(Word mode)
{
    using enum PrintMode;
    return {mode, PrintOriginalRadio,
            {{PrintOriginalRadio, OriginalSize}, {PrintFullPageRadio, FullPage}, {PrintCustomRadio, Custom}}};
}

// Serves both axes: near is left or top, far is right or bottom. The centre is the default.
RadioBinding alignment(Word word, int near, int centre, int far)
{
    using enum PageAlignment;
    return {word, centre, {{near, Near}, {centre, Centre}, {far, Far}}};
}

// By default the file decides.
RadioBinding sheetSwitch(Word word, int on, int off, int asInFile)
{
    using enum SheetSwitch;
    return {word, asInFile, {{on, On}, {off, Off}, {asInFile, AsInFile}}};
}

PageBindings compressedPage(ViewerOptions& o)
{
    using enum CompressedAction;
    return {.dialog = CompressedPage, .label = CompressedTab,
            .radios = {{o.compressedAction, ViewFileRadio, {{ViewFileRadio, View}, {SaveToDiskRadio, SaveToDisk}}}}};
}

PageBindings faxPage(ViewerOptions& o)
{
    using enum ScaleMode;
    // The zoom is validated before the print percentage. Both use the same range and complaint,
    // set in scale().
    return {.dialog = FaxPage, .label = FaxTab,
            .radios = {{o.faxScaleMode, FaxPageWidthRadio,
                        {{FaxOriginalRadio, OriginalSize}, {FaxPageWidthRadio, PageWidth},
                         {FaxFullPageRadio, WholePage}, {FaxCustomRadio, Custom}}},
                       printMode(o.faxPrintMode),
                       alignment(o.faxHAlign, AlignLeftRadio, AlignCentreRadio, AlignRightRadio),
                       alignment(o.faxVAlign, AlignTopRadio, AlignMiddleRadio, AlignBottomRadio)},
            .spins = {scale(ZoomEdit, o.faxScalePercent), scale(PrintPercentEdit, o.faxPrintPercent)}};
}

PageBindings generalPage(ViewerOptions& o)
{
    using enum WindowArrangement;
    return {.dialog = GeneralPage, .label = GeneralTab,
            .checks = {{GeneralFlagBox, o.generalFlag, true}, {ConfirmDeleteBox, o.confirmDelete, true}},
            .radios = {{o.windowArrangement, FullWindowRadio,
                        {{FullWindowRadio, FullWindow}, {CascadeRadio, Cascade},
                         {TileHorizontalRadio, TileHorizontally}, {TileVerticalRadio, TileVertically}}}}};
}

// The radio buttons and percentages here edit the raster words. deriveWords() carries the print
// mode, print percentage and alignment over to the vector words, while vectorKeepAspect has its
// own box.
PageBindings picturesPage(ViewerOptions& o)
{
    using enum ScaleMode;
    return {.dialog = PicturesPage, .label = PicturesTab,
            .checks = {{KeepAspectBox, o.vectorKeepAspect, false}},
            .radios = {{o.rasterDisplayMode, PictureOriginalRadio,
                        {{PictureOriginalRadio, OriginalSize}, {PictureWholeRadio, WholePage},
                         {PictureCustomRadio, Custom}}},
                       printMode(o.rasterPrintMode),
                       alignment(o.rasterHAlign, AlignLeftRadio, AlignCentreRadio, AlignRightRadio),
                       alignment(o.rasterVAlign, AlignTopRadio, AlignMiddleRadio, AlignBottomRadio)},
            .spins = {scale(ZoomEdit, o.rasterDisplayPercent), scale(PrintPercentEdit, o.rasterPrintPercent)}};
}

PageBindings spreadsheetsPage(ViewerOptions& o)
{
    return {.dialog = SpreadsheetsPage, .label = SpreadsheetsTab,
            .checks = {{ObjectsBox, o.ssGraphicObjects, true}},
            .radios = {sheetSwitch(o.ssHeadings, HeadingsOnRadio, HeadingsOffRadio, HeadingsAsInFileRadio),
                       sheetSwitch(o.ssGridlines, GridlinesOnRadio, GridlinesOffRadio, GridlinesAsInFileRadio)}};
}

PageBindings textPage(ViewerOptions& o, bool metric)
{
    using enum TextCharSet;
    using enum PageOrientation;
    // The unit switches the quantity, the default and the complaints together. The default is
    // given as text, 25 or 1, and converted by the quantity, so it is stored in the same scale as
    // the word it replaces.
    const Quantity margin = metric ? metricMargin : inchMargin;
    const int16_t standard = margin.wordOf(metric ? "25" : "1");
    // The four strings have to be numbered in a row as left, right, top, bottom: the bottom margin
    // takes the first number plus 3.
    const int complaints = metric ? FirstMetricMarginOutOfRange : FirstInchMarginOutOfRange;
    // The filter box means something only with the ANSI character set.
    return {.dialog = TextPage, .label = TextTab,
            .checks = {{FilterBox, o.textFilterNonPrintable, true}},
            .radios = {{o.textCharSet, AnsiRadio, {{AnsiRadio, Ansi}, {OemRadio, Oem}}},
                       {o.textOrientation, PortraitRadio, {{PortraitRadio, Portrait}, {LandscapeRadio, Landscape}}}},
            .spins = {{LeftMarginEdit, o.textMarginLeft, margin, standard, complaints},
                      {RightMarginEdit, o.textMarginRight, margin, standard, complaints + 1},
                      {TopMarginEdit, o.textMarginTop, margin, standard, complaints + 2},
                      {BottomMarginEdit, o.textMarginBottom, margin, standard, complaints + 3}},
            .dependency = Dependency{AnsiRadio, {FilterBox}}};
}

PageBindings wordProcessorPage(ViewerOptions& o)
{
    using enum TextMode;
    using enum WpZoomMode;
    // Table scaling goes with wrapping to the window; the zoom field and its three buttons go with
    // page layout instead. This zoom has a quantity and a complaint of its own, so it does not use
    // scale().
    return {.dialog = WordProcessorPage, .label = WordProcessorTab,
            .checks = {{ScaleTablesBox, o.wpScaleTables, false}, {HeadersFootersBox, o.wpHeadersFooters, true},
                       {MultiColumnsBox, o.wpMultiColumns, true}, {ShowPicturesBox, o.wpShowPictures, true}},
            .radios = {{o.wpViewMode, WrapRadio, {{WrapRadio, WrapToWindow}, {PageLayoutRadio, PageLayout}}},
                       {o.wpZoomMode, ZoomPageWidthRadio,
                        {{ZoomActualRadio, Actual}, {ZoomPageWidthRadio, PageWidth}, {ZoomCustomRadio, Custom}}}},
            .spins = {{ZoomEdit, o.wpZoomPercent, pageZoom, unscaled, PageZoomOutOfRange}},
            .dependency = Dependency{WrapRadio, {ScaleTablesBox},
                                     {ZoomEdit, ZoomActualRadio, ZoomPageWidthRadio, ZoomCustomRadio}}};
}
// clang-format on

} // namespace

std::vector<PageBindings> bindPages(ViewerOptions& options, bool metric)
{
    return {compressedPage(options),   faxPage(options),          generalPage(options),      picturesPage(options),
            spreadsheetsPage(options), textPage(options, metric), wordProcessorPage(options)};
}

void deriveWords(ViewerOptions& options)
{
    // The orientation is also held as a flag, which would contradict it if this were left out.
    options.textLandscape = options.textOrientation == PageOrientation::Landscape;
    // A raster print percentage of 150 becomes the vector one as well, whatever that was before.
    options.vectorPrintMode = options.rasterPrintMode;
    options.vectorPrintPercent = options.rasterPrintPercent;
    options.vectorHAlign = options.rasterHAlign;
    options.vectorVAlign = options.rasterVAlign;
}

// The page number is the second word of the viewer's registry entry, counted from 1. A viewer
// without an entry gives nothing, but an entry without a usable number opens the first page.
std::optional<int> startPage(const char* viewerName)
{
    if (!viewerName || !*viewerName)
        return generalPageIndex;
    const auto entry = registry::value(registry::suiteKey("Tab", viewerName));
    if (!entry)
        return {};
    const auto fields = words(*entry);
    const int64_t number = fields.size() > 1 ? leadingNumber(fields[1]).value_or(0) : 0;
    // A 4 gives index 3, the pictures page; 0, 8 or a missing number gives index 0.
    return number >= 1 && number <= pageCount ? int(number - 1) : 0;
}

} // namespace glancer::options
