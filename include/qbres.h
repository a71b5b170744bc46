#pragma once

// QBRES holds the menus, dialogs, strings and pictures of the viewer and its libraries: wrap its handle in a
// ui::Resources. A translation keeps every id.

namespace qbres {

constexpr const char* fileName = "qbres.dll";

enum Command {
    CommandOpen = 6502,
    CommandSaveAs = 6505,
    CommandClose,
    CommandCloseAll,
    CommandExit,
    CommandLaunchWith,
    CommandLaunch,
    CommandPrint,
    CommandCopy = 6522,
    CommandFind = 6530,
    CommandFindNext,
    CommandToggleGridlines,
    CommandHelpContents = 6544,
    CommandAbout = 6546,
    CommandProperties,
    CommandToolbar,
    CommandPreviousSheet,
    CommandNextSheet,
    CommandNextWindow,
    CommandDelete = 6560,
    CommandSendMail = 6595,
    CommandInvert = 6601,
    CommandRotateTo0 = 6605,
    CommandRotateTo90,
    CommandRotateTo180,
    CommandRotateTo270,
    CommandRotate,
    CommandWrapToWindow = 6620,
    CommandPageLayout,
    CommandKeepAspect = 6630,
    CommandFirstZoomStep = 6700, ///< one command for each of `zoomSteps`
    CommandOriginalSize = 6709,  ///< also the step of 100%
    CommandPageWidth = 6715,
    CommandFullPage,
    CommandCustomZoom,
    CommandContextOriginalSize,
    CommandFullPicture,
    CommandAspectDoubled = 6740,
    CommandAspectByScanlines,
    CommandAspectByDocument,
    CommandRunPresentation = 6780,
    CommandUncompress,
    CommandLaunchOptions = 6900,
    CommandFirstRecentFile = 57616,
    CommandArrangeIcons = 57649,
    CommandCascade,
    CommandTileHorizontally,
    CommandTileVertically,
};

constexpr int zoomSteps[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 250, 300, 400};

/// Each is a single popup. The engine shows them, and itself carries out the commands that no menu bar has.
enum ContextMenu { PictureMenu = 20, FaxMenu, WordProcessorMenu, SpreadsheetMenu, GraphicsMenu };

enum Dialog {
    AboutDialog = 11,
    ConvertingDialog = 12,
    PrintingDialog = 15,
    CustomZoomDialog = 37,
    NoViewerDialog = 64,
    FindDialog = 1540,
};

enum Control {
    FindWholeWordBox = 1040,
    FindMatchCaseBox,
    FindUpRadio = 1056,
    FindDownRadio,
    FindTextEdit = 1152,
    HelpButton = 2724,
    CustomZoomEdit = 2732,
    PrintingStatusLabel = 2734,
    NoViewerLaunchButton = 2892,
    NoViewerSaveButton,
    NoViewerText,
    NoViewerTextButton,
};

/// A command's id is a string's as well: a line end, then the command's name.
enum String {
    OutOfMemory = 1,
    NotAValidFile = 26,
    NoMailSystem = 32,
    OpenFilter = 58,
    FileNotFound,
    UnknownFormat,
    Unformatted = 66,
    ProgramTitle = 81,
    BadOrMissingModule = 114,
    TooManyLoading = 116,
    TooManyOpen = 118,
    PrintingPage = 400,
    PrintingFailed,
    LoadingCancelled,
    FirstMemberHeading = 420, ///< of an archive's three columns
    UncompressFailed = 423,
    SelectTarget = 523,
    SearchTextNotFound = 551,
    PageCounter = 553,
    PasswordProtected,
    FirstClassName = 800, ///< of document classes 1 to 10
    GeneralError = 1812,
    MemoryError,
    InstallationError,
    CorruptInstallation,
    OpenFailed,
    FileCannotBeFound = 1819,
    ConfirmDelete,
    ConfirmDeleteCaption,
    DeleteFailed,
    NoViewer = 1827,
    DocumentIdFailed = 1829,
    DocumentSelectionFailed,
    ZoomOutOfRange,
    DocumentOpenFailed = 1837,
    DocumentTitleFailed,
    DocumentCloseFailed,
};

/// The conversion manager's progress dialogs.
namespace conversion {
enum Dialog { DocumentDialog = 27, PictureDialog = 36 };
enum Control {
    SkipButton = 2752,
    SourceFormatLabel = 2838,
    SourceNameLabel,
    TargetNameLabel,
    TargetFormatLabel,
    ProgressBar,
    ProgressLabel,
    AnimationPicture = 2852,
};
enum String { ProgressText = 631, TemporaryFile = 633 };
enum Icon { FirstFrameIcon = 1, ConversionIcon = 6 };
constexpr int frameCount = 4;
} // namespace conversion

constexpr int programIcon = 100;

/// It lies beside the library.
constexpr const char* helpFile = "Glancer.HLP";

enum HelpContext {
    ApplicationSearchHelp = 6,
    LaunchDialogHelp = 4105,
    LaunchOptionsHelp = 4109,
    ViewerHelp = 8193,
    OptionsHelp = 8195,
    ApplicationChoiceHelp = 16416,
};

} // namespace qbres
