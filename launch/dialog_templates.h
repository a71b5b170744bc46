/*
 * Numbers the dialogs and their controls, so that the table that describes a dialog and the code
 * that handles it refer to the same ones.
 */
#pragma once

// The dialogs that QBLM carries itself.

#include "platform/ui/templates.h"

namespace glancer::launch {

enum DialogId { FileOptionsPage = 19, PlacesDialogId = 23, ChoiceDialogId = 26, LaunchDialogId = 31, ProgressDialogId };

// An enumerator without a number follows the one above it: MainList is 2826 and DirectoryLabel
// 2832.
enum ControlId {
    InformationGroup = 24,
    IconPicture = 100,
    ProgramGroup = 103,
    ApplicationGroup = 120,
    ProgramBox = 124,
    ConversionLabel = 1042,
    HelpButton = 2724,
    LaunchButton = 2731,
    BrowseButton = 2750,
    SearchButton = 2753,
    EncodingLabel = 2758,
    CompressionBox,
    ConversionBox = 2825,
    MainList,
    SelectAllRadio,
    DeselectAllRadio,
    SelectLocalRadio,
    CustomRadio,
    PlaceLabel,
    DirectoryLabel,
    DateLabel = 2845,
    SizeLabel,
    FormatLabel = 2849,
    NameLabel,
    ConvertBox,
    RememberBox = 2853,
    EncodingBox = 2892,
};

const ui::ResourceTable& dialogTemplates();

} // namespace glancer::launch
