// The menu bars that the registry's FrameMenu values name, the engine's context menus, and the commands' names.

#include "viewer/resources/topics.h"

namespace glancer::resources {

namespace {

using ui::MenuItem;
using Items = std::vector<MenuItem>;

// These items are shared by the menus below and copied into them. They are initialised from top to
// bottom, so an item has to stand above the popups that use it, as line and properties do for
// options and help.
const MenuItem line = menuSeparator();
// An ampersand marks the letter that selects the item, and the text after the tab is only the
// shortcut's label.
const MenuItem open{CommandOpen, "&Open...\tCtrl+F10"};
const MenuItem launch{CommandLaunch, "Launc&h..."};
const MenuItem print{CommandPrint, "&Print..."};
const MenuItem saveAs{CommandSaveAs, "Save &As...\tCtrl+F2"};
const MenuItem quit{CommandExit, "E&xit"};
// A single entry with the first identifier of the recent files; its caption is a placeholder for
// the list.
const MenuItem recentFiles{CommandFirstRecentFile, "Recent Files"};
const MenuItem copy{CommandCopy, "&Copy\tCtrl+C"};
const MenuItem find{CommandFind, "&Find"};
const MenuItem properties{CommandProperties, "&Properties..."};
const MenuItem invert{CommandInvert, "&Invert"};
const MenuItem originalSize{CommandOriginalSize, "&Original Size"};
const MenuItem fullPicture{CommandFullPicture, "&Full Picture"};
const MenuItem fullPage{CommandFullPage, "&Full Page"};
const MenuItem pageWidth{CommandPageWidth, "&Page Width"};
const MenuItem customZoom{CommandCustomZoom, "&Custom..."};
const MenuItem previousSheet{CommandPreviousSheet, "&Previous Spreadsheet\tCtrl+Left"};
const MenuItem nextSheet{CommandNextSheet, "&Next Spreadsheet\tCtrl+Right"};
const MenuItem wrapToWindow{CommandWrapToWindow, "&Wrap to Window"};
const MenuItem pageLayout{CommandPageLayout, "&Page Layout"};
const MenuItem keepAspect{CommandKeepAspect, "&Maintain Aspect Ratio"};

const MenuItem rotate = popup("&Rotate", {
                                             {CommandRotateTo0, "to   0 Degrees"},
                                             {CommandRotateTo90, "to  90 Degrees"},
                                             {CommandRotateTo180, "to 180 Degrees"},
                                             {CommandRotateTo270, "to 270 Degrees"},
                                         });
const MenuItem options =
    popup("&Options", {properties, {CommandToolbar, "&Toolbar"}, {CommandLaunchOptions, "&Launch..."}});
const MenuItem help =
    popup("&Help", {{CommandHelpContents, "&Contents"}, line, {CommandAbout, "&About Glancer...\tF1"}});

// Builds a full menu bar in which only the fourth menu differs between kinds of document. The
// letter marked in kind should not be F, E, O, W or H, which the other five menus use. That is why
// fax has "Fa&x" and the word processor "Word &Processor".
Items documentMenuBar(std::string kind, Items ownItems)
{
    return {
        popup("&File", {open,
                        {CommandClose, "&Close"},
                        {CommandCloseAll, "C&lose All"},
                        line,
                        launch,
                        print,
                        saveAs,
                        {CommandDelete, "&Delete..."},
                        {CommandSendMail, "&Send Mail..."},
                        line,
                        quit,
                        line,
                        recentFiles}),
        popup("&Edit", {copy, line, find, {CommandFindNext, "Find &Next\tF3"}}),
        options,
        popup(std::move(kind), std::move(ownItems)),
        popup("&Window",
              {
                  {CommandCascade, "&Cascade\tShift+F5"},
                  {CommandTileHorizontally, "Tile &Horizontal\tShift+F4"},
                  {CommandTileVertically, "&Tile Vertical"},
                  {CommandArrangeIcons, "&Arrange Icons"},
              }),
        help,
    };
}

// Puts the menu's own items first and adds the shared tail after a separator. The result is a list
// with one popup, so that context menus have the same type as menu bars and fit in the same table.
Items contextMenu(Items items)
{
    items.insert(items.end(), {line, copy, print, saveAs, launch, line, properties});
    return {popup(".", std::move(items))};
}

// The given items come first, then original size, custom zoom and one entry per fixed step.
// Original size has a command of its own here, different from the one in the menu bar.
MenuItem magnifyInSteps(Items items)
{
    items.insert(items.end(), {{CommandContextOriginalSize, "&Original Size"}, customZoom, line});
    // A step's identifier tells its position and not its percentage: the third entry of zoomSteps
    // gets CommandFirstZoomStep + 2. Whoever handles the command has to look the percentage up in
    // the same array.
    int id = CommandFirstZoomStep;
    for (const int percent : zoomSteps)
        items.push_back({id++, std::to_string(percent) + "%"});
    return popup("&Magnify", std::move(items));
}

void addCommandNames(ResourceTable& table)
{
    const std::pair<Command, std::string> names[] = {
        {CommandOpen, "Open"},
        {CommandSaveAs, "Save As"},
        {CommandClose, "Close"},
        {CommandLaunch, "Launch"},
        {CommandPrint, "Print"},
        {CommandCopy, "Copy"},
        {CommandFind, "Find"},
        {CommandFindNext, "Find Next"},
        {CommandHelpContents, "Help"},
        {CommandProperties, "Properties"},
        {CommandPreviousSheet, "Previous Spreadsheet"},
        {CommandNextSheet, "Next Spreadsheet"},
        {CommandInvert, "Invert"},
        {CommandRotate, "Rotate"},
        {CommandWrapToWindow, "Wrap to Window"},
        {CommandPageLayout, "Page Layout"},
        {CommandKeepAspect, "Maintain Aspect Ratio"},
        {CommandOriginalSize, "Original Size"},
        {CommandPageWidth, "Page Width"},
        {CommandFullPage, "Full Page"},
        {CommandCustomZoom, "Custom"},
        {CommandFullPicture, "Full Picture"},
        {CommandRunPresentation, "Run Powerpoint Viewer"},
        {CommandUncompress, "Uncompress"},
    };
    // Names are stored in the string table under the command's own number, so CommandOpen holds
    // "\nOpen", with nothing before the line break. Assignment replaces an earlier entry, so a
    // command must not share its number with another string.
    for (const auto& [command, name] : names)
        table.strings[command] = "\n" + name;
}

} // namespace

void addMenus(ResourceTable& table)
{
    // Only the fax context menu uses this popup.
    const MenuItem aspect = popup("Asp&ect", {
                                                 {CommandAspectDoubled, "times 2"},
                                                 {CommandAspectByScanlines, "use scanlines"},
                                                 {CommandAspectByDocument, "based on document"},
                                             });
    // Bar 1 offers only what makes sense without a document: opening, leaving, options and help.
    // Bars 10 to 17 each belong to a kind of document. These numbers are data for the registry, so
    // renumbering a bar here would break the values that name it. Bars 13 and 15 have the same
    // items and differ only in their title.
    table.menus.insert({
        {1, {popup("&File", {open, line, quit, line, recentFiles}), options, help}},
        {10, documentMenuBar("&Picture", {rotate, popup("&Magnify", {fullPicture, originalSize, customZoom})})},
        {11,
         documentMenuBar("Fa&x", {rotate, popup("&Magnify", {fullPage, pageWidth, originalSize, customZoom}), invert})},
        {12, documentMenuBar("&Spreadsheet", {previousSheet, nextSheet})},
        {13, documentMenuBar("Word &Processor", {wrapToWindow, pageLayout})},
        {14, documentMenuBar("&Graphics", {keepAspect})},
        {15, documentMenuBar("&Text", {wrapToWindow, pageLayout})},
        {16, documentMenuBar("&Presentation Graphics", {{CommandRunPresentation, "&Run Powerpoint Viewer"}})},
        {17, documentMenuBar("&Compressed Files", {{CommandUncompress, "&Uncompress"}})},

        {PictureMenu, contextMenu({rotate, magnifyInSteps({fullPicture})})},
        {FaxMenu, contextMenu({rotate, magnifyInSteps({fullPage, pageWidth}), aspect, invert})},
        {WordProcessorMenu, contextMenu({wrapToWindow, pageLayout, magnifyInSteps({fullPage, pageWidth}), find})},
        {SpreadsheetMenu, contextMenu({previousSheet, nextSheet, {CommandToggleGridlines, "Toggle Gridlines"}, find})},
        {GraphicsMenu, contextMenu({keepAspect})},
    });
    addCommandNames(table);
}

} // namespace glancer::resources
