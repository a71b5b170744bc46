// The options dialog: its frame, its seven pages, and the font dialog of the text page.

#include "include/qbres_options.h"
#include "viewer/resources/topics.h"

namespace glancer::resources {

namespace {

using namespace pages;
using ui::DialogTemplate;
using ui::Element;

/// With room for the spin control.
Element numberEdit(int id)
{
    return edit(id).width(8);
}

/// Radio buttons, of which the last leads to a percentage.
Element scales(Elements radios, int percentEdit)
{
    // Each radio button takes the left cell of a row and a stretch the right one. Three choices
    // give six cells, and the sixth is then replaced by the percentage edit, which puts it beside
    // the last radio.
    Elements cells;
    for (Element& choice : radios)
        cells.insert(cells.end(), {std::move(choice), stretch()});
    // The list must hold at least one radio button, since back() on an empty list is undefined.
    cells.back() = row({numberEdit(percentEdit), stretch()});
    return grid(2, std::move(cells));
}

/// Two groups of the same width.
Element sideBySide(Element left, Element right)
{
    // Both sides grow, so neither takes the spare width alone.
    return row({std::move(left).with(Grows), std::move(right).with(Grows)});
}

// All seven pages are built through this function. The stretch pushes the common bottom row to the
// lower edge, whatever the height of the groups. The row's identifiers are the same on each page,
// so a control has to be looked up on its own page and not across the whole dialog.
DialogTemplate page(Elements groups)
{
    groups.push_back(stretch());
    groups.push_back(row({checkBox(SaveOnExitBox, "Save on Exit"), stretch(), button(DefaultsButton, "Defaults"),
                          button(HelpButton, "Help")}));
    // The caption stays empty; the tab names and long titles are in the string table.
    return {{}, column(std::move(groups))};
}

// clang-format off
Element printing(std::string title)
{
    // Used by the pictures page and the fax page with the same identifiers, so code that reads the
    // printing scale can treat both alike.
    return group(std::move(title), {
        scales({radio(PrintOriginalRadio, "Original Size"), radio(PrintFullPageRadio, "Full Page"),
                radio(PrintCustomRadio, "Custom")}, PrintPercentEdit),
        stretch(),
    }, PrintingGroup);
}

// Also shared by the pictures and fax pages. The two groups have identifiers of their own, so that
// the horizontal and vertical choices are independent.
Element alignments()
{
    return sideBySide(
        group("Horizontal Alignment",
              {radio(AlignLeftRadio, "Left"), radio(AlignCentreRadio, "Center"), radio(AlignRightRadio, "Right")},
              HorizontalGroup),
        group("Vertical Alignment",
              {radio(AlignTopRadio, "Top"), radio(AlignMiddleRadio, "Center"), radio(AlignBottomRadio, "Bottom")},
              VerticalGroup));
}

// Indented boxes belong to the radio button above them: scaling tables goes with wrapping, while
// headers, footers and columns go with page layout.
DialogTemplate wordProcessorPage()
{
    return page({
        group("View Mode", {
            radio(WrapRadio, "Wrap to Window"),
            checkBox(ScaleTablesBox, "Scale Tables to Fit Window").with(Indented),
            radio(PageLayoutRadio, "Page Layout"),
            checkBox(HeadersFootersBox, "Process Headers and Footers").with(Indented),
            checkBox(MultiColumnsBox, "Process Multi-columns").with(Indented),
        }, ViewModeGroup),
        sideBySide(
            group("Zoom", {
                scales({radio(ZoomActualRadio, "100 %"), radio(ZoomPageWidthRadio, "Page Width"),
                        radio(ZoomCustomRadio, "Custom")}, ZoomEdit),
            }, ZoomGroup),
            group("Pictures", {checkBox(ShowPicturesBox, "Display Pictures"), stretch()}, ShowPicturesGroup)),
    });
}

// There are two custom percentages on this page, ZoomEdit for the screen and PrintPercentEdit for
// the printer. They need different identifiers because they stand side by side.
DialogTemplate picturesPage()
{
    return page({
        sideBySide(
            group("Raster Images", {
                scales({radio(PictureOriginalRadio, "Original Size"), radio(PictureWholeRadio, "Whole Picture"),
                        radio(PictureCustomRadio, "Custom")}, ZoomEdit),
            }, RasterGroup),
            printing("Raster Image Printing")),
        alignments(),
        group("Vector Graphics", {checkBox(KeepAspectBox, "Maintain Aspect Ratio")}, VectorGroup),
    });
}

// Reuses ZoomEdit from the word processor and pictures pages. With four radio buttons the scaling
// grid has eight cells, and the edit is in the last, beside "Custom".
DialogTemplate faxPage()
{
    return page({
        sideBySide(
            group("Scaling", {
                scales({radio(FaxOriginalRadio, "Original Size"), radio(FaxPageWidthRadio, "Page Width"),
                        radio(FaxFullPageRadio, "Full Page"), radio(FaxCustomRadio, "Custom")}, ZoomEdit),
            }, FaxScalingGroup),
            printing("Printing")),
        alignments(),
    });
}

// Each margin fills one row of a three-column grid with label, edit and stretch, so cells must be
// added or removed in threes. The order left, right, top, bottom is also that of the margin
// messages in addOptionsResources. FaceText and SizeText start empty and show the chosen font.
DialogTemplate textPage()
{
    return page({
        sideBySide(
            group("Page Margins", {grid(3, {
                label(LeftMarginLabel, "Left"),     numberEdit(LeftMarginEdit),   stretch(),
                label(RightMarginLabel, "Right"),   numberEdit(RightMarginEdit),  stretch(),
                label(TopMarginLabel, "Top"),       numberEdit(TopMarginEdit),    stretch(),
                label(BottomMarginLabel, "Bottom"), numberEdit(BottomMarginEdit), stretch(),
            })}, MarginsGroup),
            group("Font", {
                grid(2, {label(FaceLabel, "Face:"), label(FaceText), label(SizeLabel, "Size:"), label(SizeText)}),
                stretch(),
                buttons({button(ChangeFontButton, "Change")}),
            }, FontGroup)),
        sideBySide(
            group("Character Set", {radio(AnsiRadio, "ANSI"), radio(OemRadio, "OEM")}, CharSetGroup),
            group("Page Layout", {radio(PortraitRadio, "Portrait"), radio(LandscapeRadio, "Landscape")},
                  OrientationGroup)),
        group("Characters", {checkBox(FilterBox, "Filter Non-printable")}, CharactersGroup),
    });
}

// Gridlines and headings have three states, the third leaving the decision to the spreadsheet
// itself. Graphic objects are only on or off.
DialogTemplate spreadsheetsPage()
{
    return page({
        sideBySide(
            group("Gridlines", {radio(GridlinesOnRadio, "On"), radio(GridlinesOffRadio, "Off"),
                                radio(GridlinesAsInFileRadio, "Base on Spreadsheet")}, GridlinesGroup),
            group("Headings", {radio(HeadingsOnRadio, "On"), radio(HeadingsOffRadio, "Off"),
                               radio(HeadingsAsInFileRadio, "Base on Spreadsheet")}, HeadingsGroup)),
        group("View Graphic Objects", {checkBox(ObjectsBox, "On")}, ObjectsGroup),
    });
}

DialogTemplate compressedPage()
{
    return page({
        group("Uncompress Action", {radio(ViewFileRadio, "View File"), radio(SaveToDiskRadio, "Save to Disk")},
              UncompressGroup),
    });
}

// The arrangement is a single choice among four, so these radio buttons must stay in one group.
DialogTemplate generalPage()
{
    return page({
        group("File", {checkBox(ConfirmDeleteBox, "Confirm Deletions")}, FileGroup),
        group("Multiple File Open", {
            radio(FullWindowRadio, "Full Window"),
            radio(CascadeRadio, "Cascade"),
            radio(TileHorizontalRadio, "Tile Horizontal"),
            radio(TileVerticalRadio, "Tile Vertical"),
        }, ArrangementGroup),
    });
}

/// Text files have a face and a size and nothing else, so the rest of a font dialog stays hidden.
DialogTemplate fontDialog()
{
    // The hidden controls are still created, so code that looks them up by identifier finds them.
    // Visible are the face list, the size box, the sample, OK and Cancel. The size box is
    // editable, so a size can be typed that is not in its list.
    return {"Font", column({
        row({
            column({label(FontFaceLabel, "&Font:"), list(FontFaceList).width(30).height(10).with(Sorted)}).with(Grows),
            column({label(FontStyleLabel, "Font St&yle:"), list(FontStyleList)}).with(Hidden),
            column({label(FontSizeLabel, "&Size:"), comboBox(FontSizeBox).with(Editable).width(6), stretch()}),
        }).with(Grows),
        group("Effects", {
            checkBox(StrikeoutBox, "Stri&keout"),
            checkBox(UnderlineBox, "&Underline"),
            label(FontColourLabel, "&Color:"),
            comboBox(FontColourBox),
        }, EffectsGroup).with(Hidden),
        group("Sample", {
            label(SampleText, "AaBbYyZz").with(Centred).height(4),
            label(SampleRemark, "AaBbYyZz").with(Hidden),
        }, SampleGroup),
        buttons({okButton(), cancelButton(), button(FontApplyButton, "&Apply").with(Hidden),
                 button(FontHelpButton, "&Help").with(Hidden)}),
    })};
}
// clang-format on

} // namespace

void addOptionsResources(ResourceTable& table)
{
    // Each tab uses two consecutive identifiers, the short name and then the long title, as in
    // TextTab and TextTab + 1. Two tab constants must therefore be at least 2 apart. Margin
    // messages come in fours, left, right, top, bottom, once in inches and once in millimetres:
    // for the bottom margin, add 3 to either base. The upper zoom limit here is 200%, not the 400%
    // of the engine's custom zoom.
    table.strings.insert({
        {OptionsNotStored, "Error storing options, disk full ?"},
        {TextTab, "Text Files"},
        {TextTab + 1, "Text Viewer Options"},
        {WordProcessorTab, "Word Processor"},
        {WordProcessorTab + 1, "Word Processing Document Viewer Options"},
        {SpreadsheetsTab, "Spreadsheets"},
        {SpreadsheetsTab + 1, "Spread Sheet Viewer Options"},
        {PicturesTab, "Pictures"},
        {PicturesTab + 1, "Picture Viewer Options"},
        {CompressedTab, "Compressed Files"},
        {CompressedTab + 1, "Compressed Files Viewer Options"},
        {FaxTab, "FAX"},
        {FaxTab + 1, "FAX Viewer Options"},
        {GeneralTab, "General"},
        {GeneralTab + 1, "General Options"},
        {PageZoomOutOfRange, "Custom scaling factor must be set between 10 and 200%."},
        {FirstInchMarginOutOfRange, "Left Margin must be set between 0 and 4\"."},
        {FirstInchMarginOutOfRange + 1, "Right Margin must be set between 0 and 4\"."},
        {FirstInchMarginOutOfRange + 2, "Top Margin must be set between 0 and 4\"."},
        {FirstInchMarginOutOfRange + 3, "Bottom Margin must be set between 0 and 4\"."},
        {DefaultFaceName, "Times New Roman"},
        {FirstMetricMarginOutOfRange, "Left Margin must be set between 0 and 100mm."},
        {FirstMetricMarginOutOfRange + 1, "Right Margin must be set between 0 and 100mm."},
        {FirstMetricMarginOutOfRange + 2, "Top Margin must be set between 0 and 100mm."},
        {FirstMetricMarginOutOfRange + 3, "Bottom Margin must be set between 0 and 100mm."},
    });

    // The frame contains only OK and Cancel. Its pages are separate templates under their own
    // identifiers, so a new page needs an entry here and a pair of tab strings above.
    table.dialogs.insert({
        {OptionsDialog, {"Glancer options", buttons({okButton(), cancelButton()})}},
        {WordProcessorPage, wordProcessorPage()},
        {PicturesPage, picturesPage()},
        {TextPage, textPage()},
        {SpreadsheetsPage, spreadsheetsPage()},
        {CompressedPage, compressedPage()},
        {FaxPage, faxPage()},
        {GeneralPage, generalPage()},
        {FontDialog, fontDialog()},
    });
}

} // namespace glancer::resources
