#pragma once

// What QBRES holds for the launch manager.

#include "include/qbres.h"

namespace qbres::launching {

constexpr int optionsDialog = 65;

enum OptionsControl { ClearActionsButton = 1, CloseButton, OptionsHelpButton = 1850 };

enum String {
    SaveFilter = 520,
    ConfirmOverwrite,
    FileError,
    OfferLog = 524,
    TargetIsSource = 529,
    NotAProgram = 620,
    BrowseTitle,
    ChoiceTitle,
    NothingFound,
    CannotExecute,
    ConfirmRemoval,
    ListIsFull = 629,
    OfferUnconverted,
    DetectionFailed = 636,
    NoDefaultAction,
    DdeError,
    SharingError,
    TranslatorError,
    FirstProgramFilter = 810, ///< for any class; those of classes 1 to 6 follow
    NoEncoding = 900,
    UuencodeName,
    BinHexName,
    NoConversion = 1003,
    ConfirmClearing = 1840,
};

} // namespace qbres::launching
