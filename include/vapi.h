#pragma once

// The protocol between the viewer and the engine windows of vrnvapi, one to a document. wParam picks a message's
// function. In a query lParam points to an int16_t, and the answer is yes only when both it and the result are nonzero.

#include "include/viewer_options.h"
#include "include/window_handle.h"

struct DetectionRecord;

enum VapiMessage : uint32_t {
    // From the viewer to the engine window.
    VAPI_DOCUMENT = 5024,
    VAPI_UNCOMPRESS = 5025,
    VAPI_EDIT = 5026,
    VAPI_PRINT = 5027,
    VAPI_LAUNCH = 5028,
    VAPI_SHEET = 5029,
    VAPI_VIEW = 5030,
    VAPI_OPTIONS = 5031,

    // From the engine window to its parent.
    VAPIN_PROGRESS = 5124,
    VAPIN_COMMAND = 5126,    ///< wParam 1; lParam: a command id for the main window
    VAPIN_TITLE = 5129,      ///< wParam 1; lParam: const char*, the page's or sheet's name in UTF-8
    VAPIN_GETOPTIONS = 5131, ///< lParam: ViewerOptions* to fill
    VAPIN_RESERVED = 5132,
    VAPIN_VIEWMEMBER = 5133, ///< lParam: const ExtractedMember*; a nonzero result takes the file over, to delete it
};

struct OpenRequest {
    const char* path;
    uint32_t reserved;
    const DetectionRecord* detection;
    int16_t reservedWord;
    int16_t viewAsText;
    const char* sourcePath; ///< the file that `path` was converted from, or null
};

/// A member of an archive, to be opened as a document of its own.
struct ExtractedMember {
    const char* path;  ///< a temporary file
    const char* title; ///< UTF-8
};

struct FindRequest {
    const char* text; ///< UTF-8
    int16_t down, matchCase, wholeWord;
};

struct SheetName {
    int16_t room = sizeof name;
    char name[62]{};
};

namespace vapi {

constexpr const char* fileName = "vrnvapi.dll";
constexpr const char* windowClass = "vrnVAPI";
/// Of the temporary files and folders of the viewer and its engine, which hold the documents that they show.
constexpr const char* temporaryPrefix = "GLT";

enum DocumentFunction {
    Open = 1,          ///< OpenRequest*
    GetFocusWindow = 3 ///< WindowHandle*
};

enum UncompressFunction { CanUncompress = 3, Uncompress };

enum EditFunction {
    CanCopy = 1,
    Copy,
    CanFind,
    GetSelection, ///< char**, which receives a malloc block of UTF-8
    Find,         ///< FindRequest*
};

enum PrintFunction { CanPrint = 1, Print };

enum LaunchFunction { CanLaunch = 1, Launch = 3, CanRunPresentation, RunPresentation };

enum SheetFunction {
    CanChangeSheet = 1,
    NextSheet,
    PreviousSheet,
    GetSheetName, ///< SheetName*
};

enum ViewFunction {
    CanInvert = 1,
    IsInverted,
    ToggleInversion,
    CanRotate, ///< the result alone answers; the word receives the angle, which may be 0
    GetAngle,  ///< int16_t*
    SetAngle,  ///< 0, 90, 180 or 270
    CanZoom,
    GetZoom, ///< int16_t*
    SetZoom,
    GetTextMode = 11, ///< uint32_t*, with a TextMode in the low word
    SetTextMode,
    CanChangeAspect,
    GetKeepAspect, ///< int16_t*
    SetKeepAspect,
};

/// Any other zoom is a percentage. Setting ZoomCustom asks the user for one.
enum Zoom { ZoomWholePage = -2, ZoomPageWidth = -1, ZoomCustom = 0, ZoomActual = 100 };

/// Both take a ViewerOptions*.
enum OptionsFunction { GetOptions = 1, ApplyOptions };

enum ProgressFunction {
    PercentLoaded = 1, ///< 100 comes once for every document
    PageCounter,       ///< the page in bits 0 to 15, the page count in bits 16 to 31
};

} // namespace vapi
