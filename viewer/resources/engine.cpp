// What the engine shows beside its documents.

#include "viewer/resources/topics.h"

namespace glancer::resources {

void addEngineResources(ResourceTable& table)
{
    // Column headings have consecutive identifiers: name, size, date. UncompressFailed takes two
    // strings, and the second appears below a blank line.
    table.strings.insert({
        {PrintingPage, "Printing page %d"},
        {PrintingFailed, "The document could not be printed."},
        {LoadingCancelled, "Only the part that was read before you cancelled is shown."},
        {FirstMemberHeading, "Name"},
        {FirstMemberHeading + 1, "Size"},
        {FirstMemberHeading + 2, "Date"},
        {UncompressFailed, "%s cannot be uncompressed.\n\n%s"},
        {SelectTarget, "Select target filename"},
        {BadOrMissingModule, "Bad or missing %s"},
        {ZoomOutOfRange, "Custom scaling factor must be set between 10 and 400%."},
    });

    table.dialogs[ConvertingDialog] = {"Glancer", column({
                                                      label("Document is being converted").with(Centred).width(32),
                                                      buttons({cancelButton()}),
                                                  })};
    // The status label is empty here and has an identifier so that its text can be set while
    // printing.
    table.dialogs[PrintingDialog] = {"Printing", column({
                                                     label(PrintingStatusLabel).with(Centred).width(32),
                                                     buttons({cancelButton()}),
                                                 })};
    // The edit control does not enforce the range. The limits 10 and 400 are written both in this
    // label and in ZoomOutOfRange, so change them together.
    table.dialogs[CustomZoomDialog] = {
        "Magnify", column({
                       row({label("Enter Custom Percentage (10-400)"), edit(CustomZoomEdit).width(5)}),
                       buttons({okButton(), cancelButton()}),
                   })};
}

} // namespace glancer::resources
