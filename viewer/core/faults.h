/*
 * Pairs each failure with a message and a tag, so that code deep in a command can throw one
 * constant and leave the display to whoever catches it. orThrow() is the usual way in: it checks a
 * result and passes it on in the same expression. Some constants are also handed to a warning
 * callback instead of being thrown, so a Fault does not always end the work.
 */
#pragma once

// Every failure of a load, a registry read or a library call has a tag that support can look up here.

#include "include/qbres.h"

namespace glancer::viewer {

/// Thrown, it ends the command; ReportTaggedError() shows it.
struct Fault {
    int text;        ///< a string of the resource module
    const char* tag; ///< takes the place of its "%s"
};

/// The program's own strings, for the time before QBRES is loaded.
enum OwnString { OwnCorruptInstallation = 1, OwnInstallationError };

namespace faults {

using enum qbres::String;

// clang-format off
constexpr Fault invalidFile         {NotAValidFile,          ""};
// Only for a mail library that lacks the entry. When the library itself is missing, sendMail()
// shows NoMailSystem instead.
constexpr Fault noMailEntry         {GeneralError,           "GL-002"};
constexpr Fault noMailTitle         {GeneralError,           "GL-003"};
constexpr Fault noTemporaryFile     {GeneralError,           "GL-006"};
constexpr Fault noHelp              {InstallationError,      "GL-008"};
constexpr Fault noDefaultToolbar    {CorruptInstallation,    "GL-009"};
// This fault and the next two take their text from OwnString, because they can arise before the
// resource module is there to supply one.
constexpr Fault noHome              {OwnCorruptInstallation, "GL-011"};
constexpr Fault noServer            {OwnCorruptInstallation, "GL-012"};
constexpr Fault noResources         {OwnInstallationError,   "GL-013"};
constexpr Fault noEngine            {InstallationError,      "GL-014"};
constexpr Fault noDetector          {InstallationError,      "GL-015"};
constexpr Fault noDetectorEntry     {GeneralError,           "GL-016"};
constexpr Fault noDefaultMenu       {CorruptInstallation,    "GL-017"};
constexpr Fault noEngineWindow      {GeneralError,           "GL-018"};
constexpr Fault noAboutDialog       {MemoryError,            "GL-019"};
constexpr Fault launchFailed        {GeneralError,           "GL-021"};
constexpr Fault noTextViewer        {CorruptInstallation,    "GL-022"};
// Thrown for the first step of a conversion or for too many steps, but only a warning when a later
// step's spec has no ordinal.
constexpr Fault badConversionSpec   {CorruptInstallation,    "GL-023"};
constexpr Fault noViewerMenu        {GeneralError,           "GL-024"};
constexpr Fault noViewerIcon        {GeneralError,           "GL-025"};
constexpr Fault noLauncher          {InstallationError,      "GL-028"};
constexpr Fault noLaunchEntry       {GeneralError,           "GL-029"};
constexpr Fault noStreamLibrary     {InstallationError,      "GL-032"};
constexpr Fault noStreamEntry       {GeneralError,           "GL-033"};
// Goes to the warning callback: the conversion has succeeded, and only the deletion of a file
// between two steps has failed.
constexpr Fault intermediateStays   {GeneralError,           "GL-034"};
constexpr Fault noSourceStream      {GeneralError,           "GL-035"};
constexpr Fault noConverter         {InstallationError,      "GL-036"};
constexpr Fault noConverterEntry    {GeneralError,           "GL-037"};
// For converters that take a path. A stream converter that answers with an error ends as
// invalidFile.
constexpr Fault converterFailed     {GeneralError,           "GL-038"};
constexpr Fault nothingToSave       {GeneralError,           "GL-041"};
constexpr Fault noSaveAs            {InstallationError,      "GL-042"};
constexpr Fault noSaveAsEntry       {GeneralError,           "GL-043"};
constexpr Fault noViewerToolbar     {CorruptInstallation,    "GL-044"};
constexpr Fault noViewerPictures    {GeneralError,           "GL-045"};
constexpr Fault buttonsNotSet       {GeneralError,           "GL-046"};
constexpr Fault noOptionsDialog     {InstallationError,      "GL-047"};
constexpr Fault noOptionsStore      {InstallationError,      "GL-048"};
constexpr Fault noOptionsStoreEntry {GeneralError,           "GL-049"};
constexpr Fault noOptionsDialogEntry{InstallationError,      "GL-050"};
constexpr Fault badViewerSpec       {CorruptInstallation,    "GL-051"};
constexpr Fault handOffNotWritten   {GeneralError,           "GL-053"};
constexpr Fault handOffNotRead      {GeneralError,           "GL-054"};
constexpr Fault noLaunchOptions     {InstallationError,      "GL-055"};
constexpr Fault noLaunchOptionsEntry{GeneralError,           "GL-056"};
constexpr Fault optionsNotRead      {CorruptInstallation,    "GL-057"};
constexpr Fault noFlyEntry          {GeneralError,           "GL-059"};
constexpr Fault noToolbarPictures   {GeneralError,           "GL-061"};
constexpr Fault badToolbarPictures  {GeneralError,           "GL-062"};
// clang-format on

} // namespace faults

/// Passes on a pointer, an optional or a module, unless it is empty.
template <typename Value>
Value orThrow(Value value, const Fault& fault)
{
    // Works for whatever can be tested with "!", including a plain bool such as
    // file.has_filename(). A pointer to an empty string is not null and passes.
    if (!value)
        throw fault;
    // Returning the parameter moves it, so types that cannot be copied, such as a unique_ptr, pass
    // through as well.
    return value;
}

} // namespace glancer::viewer
