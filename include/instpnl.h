#pragma once

// INSTPNL, the dialogs and the component model of the networking suite's setup.
//
// The script makes a ui::Dialog from one of the module's templates, and sends InitDialog to the procedure that goes
// with it. A button that ends the step leaves the dialog's values in symbols, reports its own number as the event and
// reactivates the script, which then removes the dialog or sends it Reinitialise.

#include "include/stepapi.h"

namespace instpnl {

constexpr const char* fileName = "instpnl.dll";

enum Message : uint32_t {
    SetFocus = 0x0007,
    KillFocus = 0x0008,
    KeyDown = 0x0100,    ///< wParam is the Qt::Key
    InitDialog = 0x0110, ///< lParam is the creation parameter
    LeftButtonUp = 0x0202,
    Reinitialise = 0x840C,
    Activate = 0x8411,
};

/// Nonzero when the message was handled.
using WindowProcedure = intptr_t(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

/// The buttons, whose numbers are the events.
enum Button : uint8_t {
    Ok = 1,
    Exit = 2, ///< also Cancel
    TestPort = 202,
    Retest = 203,
    TestAll = 204,
    Add = 213,  ///< also About and Additional
    Back = 214, ///< also Try Again and START
    Continue = 215,
    Help = 216,
    Details = 217,
    MakeDefault = 218,
    Remove = 219, ///< also Readme, Revert and Restart
    Set = 220,
    Update = 221,
    Browse = 222,
};

/// The subcomponent that holds a component's own files.
constexpr int16_t baseSubcomponent = -1;
/// "install" and "installnew", which follow the INF's components.
constexpr int16_t pseudoComponentCount = 2;

/// The first, second and fourth count what is checked. `Everything` counts what is not as well, and `AsIfChecked`
/// overlooks the state of the component alone.
enum class CostMode : int16_t { Checked, ForCopying, Everything, ForDisplay, AsIfChecked };

struct DriveCost {
    int32_t needed;
    int32_t free;
};

enum FatalCode : int16_t { Silent = INT16_MIN, Failed = 0, Cancelled = 1025 };

} // namespace instpnl

extern "C" {

instpnl::WindowProcedure FABOUTBOXPROC, FCHAINDLGPROC, FCOPYBOOKSDLGPROC, FDNSCFGDLGPROC, FDRIVERCFGDLGPROC,
    FDRIVERPARAMCFGDLGPROC, FEDITDLGPROC, FIFSUMMARYDLGPROC, FINFODLGPROC, FIPCFGDLGPROC, FLICENSENOTICEDLGPROC,
    FLISTDLGPROC, FMODELESSDLGPROC, FMODEMCFGDLGPROC, FSOCKSCFGDLGPROC, FSUBSETSDLGPROC, FWFWGCONFIGDLGPROC,
    TESTPORTDLGPROC, BROWSERDLGHOOKPROC;
/// What the dialogs put on their controls.
instpnl::WindowProcedure SUBCLASSCHECKBOX, SUBCLASSEDITPROC, SUBCLASSLISTBOX;

/// Runs the directory picker, and returns the button that closed it.
int16_t BROWSERDLG();

/// Reads the components from the INF, once.
int16_t COMPSINIT(const char* infFile);
int16_t COMPSCLEANUP();
int16_t DUMPCOMPS();

// A number that names no entry gives 0, an empty text or no change. A buffer holds `length` characters and a NUL.
int16_t GETNUMCOMPS();
int16_t GETNUMSUBCOMPS(int16_t component);
char* GETCOMPIDENT(int16_t component, char* buffer, int16_t length);
char* GETCOMPDESC(int16_t component, char* buffer, int16_t length);
char* GETSUBCOMPDESC(int16_t component, int16_t subcomponent, char* buffer, int16_t length);
int16_t ISCOMPCHECKED(int16_t component);
int16_t ISSUBCOMPCHECKED(int16_t component, int16_t subcomponent);
void SETCOMPCHECKED(int16_t component, int16_t checked);
void SETSUBCOMPCHECKED(int16_t component, int16_t subcomponent, int16_t checked);
int16_t ISCOMPSELECTED(int16_t component);
int16_t ISSUBCOMPSELECTED(int16_t component, int16_t subcomponent);
int16_t UNCHECKALL();

// Costs are bytes. They are measured with the copy list, which is lost over that.
int32_t GETCOMPCOST(int16_t component, instpnl::CostMode mode);
int32_t GETSUBCOMPCOST(int16_t component, int16_t subcomponent, instpnl::CostMode mode);
/// For A: to Z:. The symbol "DiskSpaceNeeded" names the drives that are too small.
const instpnl::DriveCost* GETCHECKEDCOSTS(instpnl::CostMode mode);

int16_t MAKECOPYLIST();
int16_t ADDFILESTOCOPYLIST(const char* section, const char* key, const char* source, const char* destination);
int16_t COMPARESYMBOLVALUE(const char* text, const char* value);

/// Says that the setup cannot go on, cleans up, and ends the process.
[[noreturn]] void FATALERROR(int16_t code);
}
