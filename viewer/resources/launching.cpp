// The launch manager's texts, and its options dialog.

#include "include/qbres_launching.h"
#include "viewer/resources/topics.h"

namespace glancer::resources {

void addLaunchingResources(ResourceTable& table)
{
    using namespace launching;
    // SaveFilter is a list of pairs, a description and then its patterns, each part closed by a
    // bar; semicolons separate patterns within a pair, as in *.dib;*.bmp. Placeholders must match
    // what the callers pass: CannotExecute takes a string and then a number, while ChoiceTitle and
    // NothingFound take one string each. NoEncoding and NoConversion read the same but are
    // separate entries.
    table.strings.insert({
        {SaveFilter, "All Files (*.*)|*.*|WP Documents (*.doc)|*.doc|Bitmaps (*.dib;*.bmp)|*.dib;*.bmp|"
                     "Graphics Files (*.wmf)|*.wmf|"},
        {ConfirmOverwrite, "File exists: Overwrite ?"},
        {FileError, "Windows File I/O error; please retry operation"},
        {OfferLog, "Conversion error. View log file?"},
        {TargetIsSource, "A document cannot be saved onto itself."},
        {NotAProgram, "You must associate to a program."},
        {BrowseTitle, "Browse for application"},
        {ChoiceTitle, "Select an application for %s documents"},
        {NothingFound, "Could not find any applications for %s documents"},
        {CannotExecute, "Can't execute %s [%d]"},
        {ConfirmRemoval, "Are you sure you want to delete this item from the list ?"},
        {ListIsFull, "Glancer cannot expand the associations list at the current time."},
        {OfferUnconverted, "There was an error in the document conversion. Continue with native application import?"},
        {DetectionFailed, "Failed to determine the file type of %s"},
        {NoDefaultAction, "No windows default action exists for this document"},
        {DdeError, "Cannot load application due to DDE error"},
        {SharingError, "Cannot load application due to a file sharing error"},
        {TranslatorError, "An error occurred with the document translator"},
        {NoEncoding, "(none)"},
        {UuencodeName, "UUEncode"},
        {BinHexName, "BinHex"},
        {NoConversion, "(none)"},
        {ConfirmClearing, "Are you sure you want to clear the selected launch actions?"},
    });

    // A program's name has no extension to filter by.
    int id = FirstProgramFilter;
    // Identifiers follow the order of the list: "Programs" is stored at FirstProgramFilter as
    // "Programs|*|", and "Word Processing" at the next one. The loop variable is a std::string
    // because the suffix could not be added to a plain literal with +.
    for (const std::string name : {"Programs", "Word Processing", "Spread Sheet", "Database", "Raster Image",
                                   "Vector Graphic", "PresentationGraphic"})
        table.strings[id++] = name + "|*|";

    // Clearing is the default button, not Close.
    table.dialogs[optionsDialog] = {
        "Glancer Launch Manager",
        column({
            group("", {button(ClearActionsButton, "Clear Selected Actions").with(Default).width(34)}),
            buttons({button(CloseButton, "Close"), button(OptionsHelpButton, "Help")}),
        })};
}

} // namespace glancer::resources
