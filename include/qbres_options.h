/*
 * Numbers the dialogs, strings and controls by which code addresses the options pages. The values
 * have to match the resources, so an enumerator inserted into an unnumbered run shifts those after
 * it onto other ids. The enums are unscoped in one namespace: names must be unique although values
 * repeat, and an id identifies a control only together with its page.
 */
#pragma once

// The part of QBRES that makes up the options dialog. An id means something else on each page.

namespace qbres::pages {

enum Dialog {
    OptionsDialog = 700,
    WordProcessorPage,
    PicturesPage,
    TextPage,
    SpreadsheetsPage,
    CompressedPage,
    FaxPage,
    GeneralPage,
    FontDialog,
};

enum String {
    OptionsNotStored = 584,
    // A tab's label is followed by the dialog's caption for that page.
    TextTab = 1501,
    WordProcessorTab = 1503,
    SpreadsheetsTab = 1505,
    PicturesTab = 1507,
    CompressedTab = 1509,
    FaxTab = 1511,
    GeneralTab = 1513,
    PageZoomOutOfRange = 1832,
    // Stands for four consecutive ids, 1833 to 1836, so the top margin's text is 1833 + 2 = 1835.
    // The run cannot grow: 1837 is DocumentOpenFailed in qbres::String.
    FirstInchMarginOutOfRange, ///< left, right, top, bottom
    DefaultFaceName = 1841,
    FirstMetricMarginOutOfRange,
};

// clang-format off
enum EveryPageControl { DefaultsButton = 162, FirstSpin = 170, SaveOnExitBox = 201 };

enum CompressedControl { ViewFileRadio = 176, SaveToDiskRadio, UncompressGroup = 2738 };

enum GeneralControl {
    ConfirmDeleteBox = 175,
    FileGroup = 209,
    GeneralFlagBox = 231, ///< not on the English page
    ArrangementGroup = 235, FullWindowRadio, CascadeRadio, TileHorizontalRadio, TileVerticalRadio,
};

enum SpreadsheetControl {
    ObjectsGroup = 133, GridlinesGroup = 135, HeadingsGroup,
    ObjectsBox = 180,
    HeadingsOnRadio = 190, HeadingsOffRadio, HeadingsAsInFileRadio,
    GridlinesOnRadio = 195, GridlinesOffRadio, GridlinesAsInFileRadio,
};

enum WordProcessorControl {
    ZoomEdit = 109,
    ScaleTablesBox = 166, HeadersFootersBox, MultiColumnsBox,
    ViewModeGroup = 2735, ShowPicturesGroup, ZoomGroup = 2739,
    ShowPicturesBox = 2740, WrapRadio, PageLayoutRadio, ZoomActualRadio, ZoomPageWidthRadio, ZoomCustomRadio,
};

enum TextControl {
    // These ids follow no sequence, unlike the labels, which run from 2760 to 2763 as left, right,
    // top, bottom.
    LeftMarginEdit = 109, RightMarginEdit = 124, TopMarginEdit = 123, BottomMarginEdit = 121,
    OrientationGroup = 110, CharSetGroup = 209, MarginsGroup = 2735, FontGroup, CharactersGroup = 2738,
    // The button's 112 lies between the two radios, 111 and 113, so they form no unbroken range.
    AnsiRadio = 111, ChangeFontButton, OemRadio,
    SizeText = 160, FaceText,
    FilterBox = 169,
    PortraitRadio = 250, LandscapeRadio,
    LeftMarginLabel = 2760, RightMarginLabel, TopMarginLabel, BottomMarginLabel, FaceLabel, SizeLabel,
};

enum PictureControl {
    PictureOriginalRadio = 105, PictureWholeRadio, PictureCustomRadio = 2745,
    KeepAspectBox = 211,
    RasterGroup = 2735, VectorGroup,
};

enum FaxControl { FaxScalingGroup = 220, FaxOriginalRadio, FaxPageWidthRadio, FaxFullPageRadio, FaxCustomRadio };

/// On the pages of both pictures and faxes.
enum PrintingControl {
    // Ids here must differ from those in PictureControl and FaxControl, which share the page; the
    // groups start at 2737, just past VectorGroup at 2736.
    PrintPercentEdit = 124,
    PrintingGroup = 2737, HorizontalGroup, VerticalGroup,
    AlignLeftRadio = 2760, AlignRightRadio, AlignTopRadio, AlignBottomRadio,
    AlignCentreRadio = 2766, AlignMiddleRadio,
    PrintOriginalRadio = 2768, PrintFullPageRadio, PrintCustomRadio,
};

enum FontControl {
    FontApplyButton = 1026, FontHelpButton = 1038,
    StrikeoutBox = 1040, UnderlineBox,
    EffectsGroup = 1072, SampleGroup,
    FontFaceLabel = 1088, FontStyleLabel, FontSizeLabel, FontColourLabel, SampleText, SampleRemark,
    // Same order as the labels, 48 higher: FontSizeLabel is 1090, FontSizeBox 1138.
    FontFaceList = 1136, FontStyleList, FontSizeBox, FontColourBox,
};
// clang-format on

} // namespace qbres::pages
