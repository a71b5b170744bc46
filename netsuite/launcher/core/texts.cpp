/*
 * Supplies the wording of the launcher's messages and labels from one table, keyed by Text.
 */
#include "netsuite/launcher/core/texts.h"

#include <map>

namespace glancer::launcher {

const std::string& text(Text id)
{
    using enum Text;
    // Built at the first call and kept until the program ends, so the references handed out stay
    // valid. The rows with %s are meant for the overload of text that takes an insert.
    static const std::map<Text, std::string> table{
        {NoProfile, "Unablet to find %s profile file.  Store this file in the directory from which the launcher "
                    "program was loaded."},
        {NoEntries, "The profile file %s has no valid application entries."},
        {LaunchFailed, "Launching the specified application: \"%s\" failed."},
        {FileNotFound, "The file \"%s\" not found."},
        {Connected, "Connected"},
        {Disconnected, "Disconnected"},
        {NotConnected, "Not connected"},
        {HangUpFailed, "The disconnect from network failed."},
        {Am, "AM"},
        {Pm, "PM"},
        {GoToLaunchPad, "Go To Launch Pad"},
        {About, "About "},
        {Connecting, "Connecting..."},
        {Disconnecting, "Disconnecting..."},
        {ConnectionNames, "Connection names"},
        {UnknownSection, "The section name [%s] not recognized by the launcher.   Use the section name: [launcher] "
                         "or [launchpad]."},
        {NoCurrentSection, "The current-section entry  not found in the [default] section of  %s.   Define the "
                           "current-section entry, for example;  current-section=launcher. "},
    };
    // at throws std::out_of_range for an id without a row, so a new enumerator needs a row above.
    return table.at(id);
}

} // namespace glancer::launcher
