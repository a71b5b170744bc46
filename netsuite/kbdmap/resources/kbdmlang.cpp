/*
 * Puts the strings, menu, dialogs and icon of the key mapper into one resource table, which
 * RESOURCES hands out. The keyboard dialogs are not written out but drawn from pcKeyboard and
 * hostKeyboard, the tables the picker also looks keys up in, so a drawn cell and its key stay
 * together. The other dialogs are put together from nested elements, whose controls carry ids from
 * ids.h or, for the slot edits, from KeyFile.
 */
#include "include/kbdmapbn.h"
#include "netsuite/kbdmap/key_file.h"
#include "netsuite/kbdmap/resources/ids.h"

#include <algorithm>

namespace glancer::kbdmap {
namespace {

using namespace ui::templates;
using ui::Element;

// The placeholders are filled in order: BadLine takes a line number and then the line's text,
// AlreadyAssigned the name of a keystroke. A changed text has to keep their number, kinds and
// order.
std::map<int, std::string> strings()
{
    return {
        {ClassFailed, "Error registering window class"},
        {BadLine, "Can't interpret line %d \n%s\n Press Yes to Continue or No to Stop."},
        {LoadErrorCaption, "Skerry Durazezod - Error Loading"},
        {CannotOpen, "Can't open file %s"},
        {MissingKey, "The currently selected PC keyboard\nis incapable of producing this keystroke"},
        {ProgramName, "Durazezod"},
        {AssignModeTitle, " [ASSIGN MODE] "},
        {ViewModeTitle, " [VIEW MODE] "},
        {AlreadyAssigned, "%s is already assigned.\nDo you wish to re-assign?"},
        {NoAssignment, "No assignment currently exists for that key."},
        {Untitled, "UNTITLED"},
        {WriteErrorCaption, "Skerry Durazezod - Error Writing"},
        {CannotWrite, "The kbdmapper program can not write to this file"},
        {ErrorCaption, "Durazezod Error!"},
        {NotInvokedByEmulator, "Durazezod must be invoked by Skerry"},
        {SaveChanges, "Would you like to save the changes to %s ?"},
        {InvalidKeyName, "Invalid key name"},
        {WarningCaption, "WARNING!"},
        {KeyFileFilter, "Key Files(*.KEY) (*.key *.KEY)"},
    };
}

// clang-format off
std::vector<ui::MenuItem> mainMenu()
{
    // The letter after & picks the item from the keyboard, and no two items of one menu share it.
    // The program test saves with Alt+F and S, which rests on &File and &Save.
    return {
        popup("&File", {{NewCommand, "&New"}, {OpenCommand, "&Open..."}, {SaveCommand, "&Save"},
                        {SaveAsCommand, "Save &As..."}, menuSeparator(), {ExitCommand, "E&xit"}}),
        popup("&Mode", {popup("&View", {{ListByKeyCommand, "By &PC Definition..."},
                                        {ListByDefinitionCommand, "By &Definition..."},
                                        {ViewModeCommand, "&Graphically"}}),
                        {AssignModeCommand, "&Assign"}}),
        popup("&Options", {{MouseButtonsCommand, "Set &Mouse Buttons..."}, {DollarKeysCommand, "Set '&Dollar' Keys..."},
                           {CommentsCommand, "Keyfile &Comments..."},
                           popup("&Keyboard Type", {{StandardKeyboardCommand, "&Standard"},
                                                    {EnhancedKeyboardCommand, "&Enhanced"}}),
                           {FocusToggleCommand, "&Focus Toggle..."}}),
        popup("&Help", {{HelpCommand, "Kbdmap &Help"}, menuSeparator(), {AboutCommand, "&About..."}}),
    };
}
// clang-format on

enum class Screen { Usual, Small };

// One custom control is made for each keyboard row, with the row's control number as its id. A
// Cell names that number and a position counted from 1, so a click can be traced to a key. The
// text holds the labels divided by '|', one for each key.
template <typename Key>
Element drawing(const Keyboard<Key>& keyboard, Screen screen = Screen::Usual)
{
    Elements rows;
    for (const KeyRow<Key>& each : keyboard.rows) {
        rows.push_back(custom(each.control, kbdmapbn::windowClass));
        rows.back().area = each.area;
        rows.back().windowText = each.labels;
    }
    // Only the size of the board differs, 40 by 4 against 60 by 6; ids and labels are the same, so
    // marking and clicking work alike on both.
    return screen == Screen::Small ? board(std::move(rows)).width(40).height(4)
                                   : board(std::move(rows)).width(60).height(6);
}

Element okAndCancel()
{
    return buttons({okButton(), cancelButton()});
}

/// A labelled edit for each of the slots, which are given by their names in a key file.
Element slotEdits(std::initializer_list<std::pair<std::string, std::string_view>> labelsAndNames)
{
    // Made only to read the ids of its slots, so that the dialog's edits and a key file's values
    // go by the same numbers.
    const KeyFile empty(HostType::Unknown);
    Elements cells;
    for (const auto& [text, name] : labelsAndNames) {
        // The name has to be one of the slots: the result of find is used unchecked, and an end
        // iterator must not be dereferenced.
        const int id = std::ranges::find(empty.slotValues, name, &Slot::name)->id;
        // Label and edit go in as a pair, so the grid of two columns gets one row per slot; six
        // slots make twelve cells.
        cells.insert(cells.end(), {label(text), edit(id).width(36).with(Grows)});
    }
    return column({grid(2, std::move(cells)), okAndCancel()});
}

// clang-format off
std::map<int, ui::DialogTemplate> dialogs()
{
    return {
        {KbdPcEnh, {"Enhanced PC Keyboard", drawing(pcKeyboard(PcType::Enhanced))}},
        {KbdPcStd, {"Standard PC Keyboard", drawing(pcKeyboard(PcType::Standard))}},
        {Kbd3270Host, {"3270Keyboard", drawing(hostKeyboard(HostType::Ibm3270))}},
        {Kbd5250Host, {"5250Keyboard", drawing(hostKeyboard(HostType::Ibm5250))}},
        {KbdPcEnhEga, {"Enhanced PC Keyboard", drawing(pcKeyboard(PcType::Enhanced), Screen::Small)}},
        {KbdPcStdEga, {"Standard PC Keyboard", drawing(pcKeyboard(PcType::Standard), Screen::Small)}},
        {Kbd3270HostEga, {"3270KeyboardEGA", drawing(hostKeyboard(HostType::Ibm3270), Screen::Small)}},
        {STATBOX, {"Key File Assignments", row({
            group("PC Keystroke", {label(KeystrokeText).width(20).with(Centred)}),
            grid(2, {label("Script &Command to issue"), edit(CommandEdit),
                     label("&Comments"), edit(CommentEdit)}).with(Grows),
            column({button(AssignButton, "&Assign").with(Default), button(DeleteButton, "&Delete")})})}},
        {VIEWBOX, {"Current Key File Settings", column({
            list(SettingsList).with(Sorted).width(60).height(20),
            buttons({okButton()})})}},
        {MULTIDEF, {"Durazezod", column({
            paragraph("Multiple definitions exist for this command.  "
                      "Please select the PC Keystroke you wish to view from the list below."),
            list(KeystrokeList),
            buttons({okButton()})})}},
        {NEWFILE, {"Durazezod New Keyfile", column({
            label("Please select the type of keyfile you will be creating. "),
            grid(2, {radio(Radio3270, "&3270 "), label("Choose this if you are connecting via TN3270."),
                     radio(Radio5250, "&5250"), label("Choose this if you are connecting via TN5250.")}),
            okAndCancel()})}},
        {FOCUS_TOGGLE, {"Set Focus Toggle", column({
            paragraph("Select the toggle key from the list below.  "
                      "This key is used to switch the focus between keyboards and Durazezod's menu."),
            comboBox(ToggleList),
            okAndCancel()})}},
        {COMMENTS, {"Keyfile Comment", column({textArea(CommentsEdit).width(70).height(12), okAndCancel()})}},
        {DOLLARKEYS, {"Special Key Assignments", slotEdits({
            {"$XBEGIN", "$XBEGIN"}, {"$XEND", "$XEND"}, {"$ENTER", "$ENTER"},
            {"$CLEAR", "$CLEAR"}, {"$PA2", "$PA2"}, {"$RESET", "$RESET"}})}},
        {MOUSEKEYS, {"Mouse Button Assignments", slotEdits({
            {"Left Button", "LBUTTON"}, {"Middle Button", "MBUTTON"}, {"Right Button", "RBUTTON"}})}},
        {HELPABOUT, {"About Durazezod", column({
            row({picture(0, MainIco), label("TN3270/TN5250 Durazezod").with(Heading)}),
            buttons({okButton()})})}},
    };
}
// clang-format on

} // namespace
} // namespace glancer::kbdmap

const glancer::ui::ResourceTable* glancer::ui::RESOURCES()
{
    using namespace kbdmap;
    // Built on the first call and kept while the module is loaded, so the returned pointer stays
    // valid. Waiting for that call also avoids depending on the order in which the globals of
    // other sources are initialised.
    static const ResourceTable table{
        strings(), {{MAINMENU, mainMenu()}}, dialogs(), {{MainIco, ":/kbdmlang/kbdmap.svg"}}};
    return &table;
}
