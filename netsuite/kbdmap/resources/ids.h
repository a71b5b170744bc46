/*
 * Numbers the strings, menu commands, dialog templates and controls by which the resource module
 * and the window code find each other's items.
 */
#pragma once

// What KBDMLANG holds.

namespace glancer::kbdmap {

constexpr const char* resourceModule = "kbdmlang.dll";

// An entry without a number is one more than the entry above, so LoadErrorCaption is 4 and
// KeyFileFilter 21. Inserting one shifts those after it up to the next explicit number.
enum String {
    ClassFailed = 1,
    BadLine = 3,
    LoadErrorCaption,
    CannotOpen,
    MissingKey,
    ProgramName,
    AssignModeTitle,
    ViewModeTitle,
    AlreadyAssigned,
    NoAssignment,
    Untitled,
    WriteErrorCaption,
    CannotWrite,
    ErrorCaption,
    NotInvokedByEmulator = 17,
    SaveChanges,
    InvalidKeyName,
    WarningCaption,
    KeyFileFilter,
};

constexpr int MAINMENU = 1;
constexpr int MainIco = 1;

enum Command {
    NewCommand = 200,
    OpenCommand,
    SaveCommand,
    SaveAsCommand,
    ExitCommand,
    HelpCommand = 206,
    AboutCommand = 208,
    ListByKeyCommand,
    ListByDefinitionCommand,
    ViewModeCommand,
    AssignModeCommand,
    StandardKeyboardCommand,
    EnhancedKeyboardCommand,
    FocusToggleCommand,
    CommentsCommand,
    DollarKeysCommand,
    MouseButtonsCommand,
};

enum Template {
    KbdPcEnh = 1,
    KbdPcStd,
    Kbd3270Host,
    Kbd5250Host,
    STATBOX,
    VIEWBOX,
    MULTIDEF,
    NEWFILE,
    FOCUS_TOGGLE,
    COMMENTS,
    DOLLARKEYS,
    MOUSEKEYS,
    HELPABOUT,
    // The same drawings, for a screen smaller than 640 by 480.
    KbdPcEnhEga,
    KbdPcStdEga,
    Kbd3270HostEga,
};

// CommandEdit is 404 and CommentEdit 407, with the buttons between, so the two edits cannot be
// walked as a range.
enum Control {
    SettingsList = 301,
    ToggleList = 310,
    CommentsEdit = 320,
    KeystrokeList = 330,
    Radio3270 = 350,
    Radio5250 = 352,
    KeystrokeText = 403,
    CommandEdit,
    AssignButton,
    DeleteButton,
    CommentEdit,
};

} // namespace glancer::kbdmap
