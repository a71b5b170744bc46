/*
 * Describes the launch manager's dialogs as trees of elements and collects them, with the launch
 * icon, in one table. The builder functions only lay out controls and give them ids;
 * dialogTemplates ties each tree to its dialog id and caption. Lists and fields start out empty
 * here, so their contents have to come from the code that runs the dialog.
 */
#include "launch/dialog_templates.h"

namespace glancer::launch {

namespace {

using namespace ui;
using namespace ui::templates;

// Links the picture in the launch dialog to its entry in the icon table, so both must use the same
// number.
constexpr int launchIcon = 100;

// clang-format off
Element launchDialog()
{
    // The second row grows with the dialog, and the list grows within it. The stretches above and
    // below the buttons keep them in the middle of its height.
    return column({
        row({
            group("File Information:", {
                grid(2, {label("Name:"),   label(NameLabel).width(40),
                         label("Format:"), label(FormatLabel),
                         label("Size:"),   label(SizeLabel),
                         label("Date:"),   label(DateLabel)})}, InformationGroup).with(Grows),
            picture(IconPicture, launchIcon)}),
        row({
            group(" Launch Application:", {list(MainList).height(7)}, ApplicationGroup).with(Grows),
            column({stretch(), button(LaunchButton, "&Launch").with(Default), button(BrowseButton, "&Browse"),
                    button(IDCANCEL, "&Cancel"), button(HelpButton, "&Help"), stretch()})}).with(Grows),
        group("Options:", {
            row({checkBox(RememberBox, "Remember Selected Action"), checkBox(ConvertBox, "Use Glancer Conversions")})}),
    });
}

Element fileOptions()
{
    // The only template here without a Cancel button.
    return grid(2, {
        label(ConversionLabel, "Convert to:"),  row({comboBox(ConversionBox).with(Grows), button(SearchButton, "&Search")}),
        label(EncodingLabel, "Encapsulation:"), row({comboBox(EncodingBox).width(14), checkBox(CompressionBox, "&Z Compression"), stretch()}),
    });
}

Element placesDialog()
{
    // The line breaks in the text are fixed, so a change of wording means breaking the lines anew
    // by hand.
    return column({
        label("Glancer can search your program registration database, local hard \n"
              "disk(s), and network drives for applications, and then set them to run with \n"
              "the Glancer Launch Manager. Select the place(s) you want to search, then \n"
              "choose Search."),
        row({
            list(MainList).with(MultiSelect | Grows).height(8),
            column({radio(SelectAllRadio, "Select All"), radio(DeselectAllRadio, "Deselect All"),
                    radio(SelectLocalRadio, "Select Local"), radio(CustomRadio, "Custom"), stretch()})}).with(Grows),
        buttons({button(SearchButton, "&Search").with(Default), button(IDCANCEL, "&Cancel"), button(HelpButton, "&Help")}),
    });
}

Element progressDialog()
{
    // Both labels have no text yet; the width keeps room for a directory path.
    return column({label(PlaceLabel), label(DirectoryLabel).width(50), buttons({button(IDCANCEL, "&Cancel")})});
}

Element choiceDialog()
{
    // The group has no title, and the dialog's caption in the table is empty too. The id on the
    // group lets its title be set later.
    return column({
        group("", {comboBox(ProgramBox).width(56)}, ProgramGroup),
        buttons({button(IDOK, "&OK").with(Default), button(IDCANCEL, "&Cancel"), button(HelpButton, "&Help")}),
    });
}
// clang-format on

} // namespace

const ResourceTable& dialogTemplates()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Control ids such as MainList and SearchButton occur in more than one dialog and
    // identify a control only within its own.
    static const ResourceTable table{.dialogs = {{FileOptionsPage, {"Glancer - Browse for Application", fileOptions()}},
                                                 {PlacesDialogId, {"Glancer Setup", placesDialog()}},
                                                 {ChoiceDialogId, {"", choiceDialog()}},
                                                 {LaunchDialogId, {"Glancer - Launch Manager", launchDialog()}},
                                                 {ProgressDialogId, {"Searching For Applications", progressDialog()}}},
                                     .icons = {{launchIcon, ":/qbres/icons/launch.svg"}}};
    return table;
}

} // namespace glancer::launch
