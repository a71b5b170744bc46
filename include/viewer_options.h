#pragma once

#include <cstddef>
#include <cstdint>

enum class CompressedAction : int16_t { View = 1, SaveToDisk };
enum class TextMode : int16_t { WrapToWindow, PageLayout };
enum class WpZoomMode : int16_t { Actual, PageWidth, Custom = 10 };
enum class SheetSwitch : int16_t { Off, On, AsInFile };
enum class PageOrientation : int16_t { Portrait, Landscape };
enum class TextCharSet : int16_t { Ansi, Oem };
enum class ScaleMode : int16_t { PageWidth = 1, WholePage, OriginalSize, Custom = 10 };
enum class PrintMode : int16_t { OriginalSize, FullPage, Custom };
/// Left or top, centre, right or bottom.
enum class PageAlignment : int16_t { Near, Centre, Far };
enum class WindowArrangement : int16_t { FullWindow, Cascade, TileHorizontally, TileVertically };

/// The options of every kind of document, as the viewer, the options dialog and the engine exchange them. The first 112
/// bytes are stored in the registry.
struct ViewerOptions {
    CompressedAction compressedAction;

    TextMode wpViewMode;
    int16_t wpScaleTables, wpHeadersFooters, wpMultiColumns, wpShowPictures;
    WpZoomMode wpZoomMode;
    int16_t wpZoomPercent;

    int16_t ssGraphicObjects;
    SheetSwitch ssHeadings, ssGridlines;

    int16_t textMarginLeft, textMarginRight, textMarginTop, textMarginBottom; ///< twips
    int16_t textFontSize;                                                     ///< points
    char textFaceName[32];
    int16_t textLandscape;
    PageOrientation textOrientation;
    TextCharSet textCharSet;
    int16_t textFilterNonPrintable;

    ScaleMode rasterDisplayMode;
    int16_t rasterDisplayPercent;
    PrintMode rasterPrintMode;
    int16_t rasterPrintPercent;
    PageAlignment rasterHAlign, rasterVAlign;

    int16_t vectorKeepAspect;
    PrintMode vectorPrintMode;
    int16_t vectorPrintPercent;
    PageAlignment vectorHAlign, vectorVAlign;

    ScaleMode faxScaleMode;
    int16_t faxScalePercent;
    PrintMode faxPrintMode;
    int16_t faxPrintPercent;
    PageAlignment faxHAlign, faxVAlign;

    int16_t generalFlag;
    WindowArrangement windowArrangement;
    int16_t confirmDelete;

    int16_t saveOnExit;
    int16_t engineReserved[16];
};

static_assert(sizeof(ViewerOptions) == 146 && offsetof(ViewerOptions, saveOnExit) == 112);
