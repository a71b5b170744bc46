// The viewer's own messages and dialogs.

#include "viewer/resources/topics.h"

namespace glancer::resources {

namespace {

// The placeholders are part of each string's contract: their number, order and type have to match
// what is filled in. TooManyOpen, for example, takes a name first and then a number.
void addMessages(ResourceTable& table)
{
    // OpenFilter is a run of label and pattern pairs, parted and ended by "|", with ";" between
    // the patterns of one label. "Spreadsheets|*.xl*;*.wk*|" is one such pair and matches
    // book.xls. A label without its patterns would shift every pair after it.
    table.strings.insert({
        {NoMailSystem, "Mail system not available."},
        {OpenFilter, "All Files (*.*)|*.*|WP Documents|*.doc;*.wpd;*.sam;*.txt|Spreadsheets|*.xl*;*.wk*|"
                     "Pictures|*.bmp;*.tga;*.gif;*.jpg;*.pcx;*.tif|Faxes|*.dcx;*.pcx;*.tif|Graphics Files|*.wmf|"},
        {Unformatted, "Unformatted"},
        {TooManyLoading,
         "Processing too many files at once! \n %s could not be viewed \n Please try to open file again later"},
        {TooManyOpen,
         "Could not open file %s.\n\nOnly %d files may be open at one time. Please close some files and try again.\n"},
        {SearchTextNotFound, "Search text \"%s\" not found."},
        {PageCounter, "%d of %d"},
        {PasswordProtected, "Document is password protected, it cannot be viewed"},
        {GeneralError, "Error %s occurred.\nPlease contact vrn customer support for help."},
        {MemoryError, "Error %s occurred.\nThis MAY be due to limited memory resources.\n"
                      "Please contact vrn customer support for more help."},
        {InstallationError, "Error %s occurred.\nThis MAY be due to network problems or a bad installation.\n"
                            " Please contact vrn customer support for more help."},
        {CorruptInstallation, "Error %s occured.\nThis MAY be due to a corrupt installation.\n"
                              "Try to re-install Glancer or contact vrn customer support."},
        {OpenFailed, "\nError occurred while opening file %s."},
        {FileCannotBeFound, "The file %s cannot be found."},
        {ConfirmDelete, "Delete file %s ?"},
        {ConfirmDeleteCaption, "Confirm File Delete"},
        {DeleteFailed, "Could not delete file."},
        {NoViewer, "No viewer is available for %s (file format is %s).\n\nPlease select an action:"},
        {DocumentIdFailed, "Error trying to open file\n %s as an ODMA document ID."},
        {DocumentSelectionFailed, "Error trying to select document using Document Management System."},
        {DocumentOpenFailed, "Error opening file\n %s using the Document Management System."},
        {DocumentTitleFailed, "Error getting document title from Document Management System."},
        {DocumentCloseFailed, "Error closing document using Document Management System."},
    });
}

// GLANCER_VERSION has to be a string literal, because the compiler joins it to the texts beside
// it. The help button carries an id of its own, by which a click on it can be told from OK.
ui::Element aboutContent()
{
    return column({
        row({
            picture(0, programIcon).height(4),
            column({
                label("Glancer").with(Heading),
                label("Version " GLANCER_VERSION ", December 2026"),
                paragraph("Shows, prints and converts the documents, worksheets, pictures, faxes and archives of the "
                          "early 1990s."),
            }),
        }),
        buttons({okButton(), button(HelpButton, "HELP")}),
    });
}

// The paragraph gets an id here, where the one in aboutContent gets its text, so the template
// holds no wording for it. The NoViewer string, which names a file and its format and ends by
// asking for an action, suits the buttons below. The three actions have separate ids so that the
// answer can be told from the button.
ui::Element noViewerContent()
{
    return column({
        row({picture(0, programIcon), paragraph(NoViewerText).with(Grows)}).with(Grows),
        buttons({
            button(NoViewerTextButton, "&View As Text"),
            button(NoViewerLaunchButton, "&Launch"),
            button(NoViewerSaveButton, "&Save To Disk"),
            cancelButton(),
        }),
    });
}

// The letters behind the "&" are access keys, and those written here differ from each other: N, W,
// C, U, D and F. A new control needs a letter that is not yet taken.
ui::Element findContent()
{
    // The stretch takes up the spare width between the check boxes and the Direction group. Find
    // Next uses IDOK and is the default button, but it does not end the dialog: the tests click it
    // and expect the dialog to remain visible until IDCANCEL.
    return column({
        row({label("Fi&nd What:"), edit(FindTextEdit).width(32).with(Grows)}),
        row({
            column({checkBox(FindWholeWordBox, "Match &Whole Word Only"), checkBox(FindMatchCaseBox, "Match &Case")}),
            stretch(),
            group("Direction", {row({radio(FindUpRadio, "&Up"), radio(FindDownRadio, "&Down")})}),
        }),
        buttons({button(ui::IDOK, "&Find Next").with(Default), cancelButton()}),
    });
}

} // namespace

// A dialog's entry is its caption followed by its content. The contents are built here, once, so
// nothing in them may depend on the document that is open later.
void addViewerResources(ResourceTable& table)
{
    addMessages(table);
    table.dialogs[AboutDialog] = {"About Glancer", aboutContent()};
    table.dialogs[NoViewerDialog] = {"Glancer", noViewerContent()};
    table.dialogs[FindDialog] = {"Find", findContent()};
}

} // namespace glancer::resources
