#pragma once

// How a resource module writes down its strings, menus, icons and dialogs. Nothing here needs Qt:
//
//     {37, {"Magnify", column({
//         label("&Percentage:"), edit(2732).width(6),
//         buttons({okButton(), cancelButton()})})}}
//
// There are no coordinates; the layout follows the font and the screen. A label with a mnemonic leads to the control
// after it, and the radio buttons of one column, row, grid or group exclude each other.

#include <map>
#include <string>
#include <vector>

namespace glancer::ui {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

/// A place on a board, in the board's own units.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Element {
    enum class Kind {
        Column,
        Row,
        Grid,
        Group,
        Board,
        Stretch,
        Separator,
        Label,
        Paragraph,
        Picture,
        Edit,
        TextArea,
        Button,
        CheckBox,
        Radio,
        List,
        ComboBox,
        Progress,
        Custom,
    };

    enum Flag : unsigned {
        Default = 1 << 0, ///< the button that Enter presses
        Hidden = 1 << 1,
        Disabled = 1 << 2,
        ReadOnly = 1 << 3,    ///< of an edit or a text area
        Editable = 1 << 4,    ///< of a combo box
        Sorted = 1 << 5,      ///< of a list or a combo box
        MultiSelect = 1 << 6, ///< of a list
        Heading = 1 << 7,     ///< larger and bold
        Centred = 1 << 8,
        Indented = 1 << 9, ///< to the text of a check box above
        Grows = 1 << 10,   ///< takes the room that its row or column has left
    };

    Kind kind;
    int id = 0;
    std::string text;
    std::vector<Element> children;
    int number = 0; ///< a grid's columns, a picture's icon
    unsigned flags = 0;
    int characters = 0;
    int lines = 0;
    Area area;
    std::string windowText; ///< of a custom control, which gets it as its "text" property

    Element with(unsigned more) &&
    {
        flags |= more;
        return std::move(*this);
    }

    /// The least size, in characters and lines of the font.
    Element width(int count) &&
    {
        characters = count;
        return std::move(*this);
    }

    Element height(int count) &&
    {
        lines = count;
        return std::move(*this);
    }
};

struct DialogTemplate {
    std::string caption;
    Element content;
};

struct MenuItem {
    int id = 0;       ///< 0 for a popup, and for a separator, which has no text either
    std::string text; ///< what follows a tab stands in the shortcut column
    std::vector<MenuItem> items;
};

struct ResourceTable {
    std::map<int, std::string> strings;
    std::map<int, std::vector<MenuItem>> menus;
    std::map<int, DialogTemplate> dialogs;
    /// SVG files, by their names in Qt's resource system.
    std::map<int, std::string> icons;
    std::map<int, std::vector<std::string>> iconStrips;
};

/// The one export of a resource module.
extern "C" const ResourceTable* RESOURCES();

namespace templates {

using enum Element::Flag;
using Kind = Element::Kind;
using Elements = std::vector<Element>;

// clang-format off
inline Element column(Elements children)            { return {Kind::Column, 0, {}, std::move(children)}; }
inline Element row(Elements children)               { return {Kind::Row, 0, {}, std::move(children)}; }
/// Fills its columns row by row; the last column takes the spare width.
inline Element grid(int columns, Elements children) { return {Kind::Grid, 0, {}, std::move(children), columns}; }
/// A column with a frame and a title.
inline Element group(std::string title, Elements children, int id = 0)
                                                    { return {Kind::Group, id, std::move(title), std::move(children)}; }
/// For a drawing made of controls: each child has its `area`, and all are scaled with the board.
inline Element board(Elements children)             { return {Kind::Board, 0, {}, std::move(children)}; }
/// Spare room, or an empty cell of a grid.
inline Element stretch()                            { return {Kind::Stretch}; }
inline Element separator()                          { return {Kind::Separator}; }

inline Element label(int id, std::string text = {}) { return {Kind::Label, id, std::move(text)}; }
inline Element label(std::string text)              { return label(0, std::move(text)); }
/// Text that wraps, and in which "&" is only a character.
inline Element paragraph(int id, std::string text = {}) { return {Kind::Paragraph, id, std::move(text)}; }
inline Element paragraph(std::string text)          { return paragraph(0, std::move(text)); }
/// An icon, three lines high unless told otherwise.
inline Element picture(int id, int icon)            { return {Kind::Picture, id, {}, {}, icon}; }
inline Element edit(int id)                         { return {Kind::Edit, id}; }
inline Element textArea(int id)                     { return {Kind::TextArea, id}; }
inline Element button(int id, std::string text)     { return {Kind::Button, id, std::move(text)}; }
inline Element checkBox(int id, std::string text)   { return {Kind::CheckBox, id, std::move(text)}; }
inline Element radio(int id, std::string text)      { return {Kind::Radio, id, std::move(text)}; }
inline Element list(int id)                         { return {Kind::List, id}; }
inline Element comboBox(int id)                     { return {Kind::ComboBox, id}; }
inline Element progress(int id)                     { return {Kind::Progress, id}; }
/// A window of a registered class (see windows.h).
inline Element custom(int id, std::string className) { return {Kind::Custom, id, std::move(className)}; }

inline Element okButton()                           { return button(IDOK, "OK").with(Default); }
inline Element cancelButton()                       { return button(IDCANCEL, "Cancel"); }

inline MenuItem popup(std::string text, std::vector<MenuItem> items) { return {0, std::move(text), std::move(items)}; }
inline MenuItem menuSeparator()                     { return {}; }
// clang-format on

/// A dialog's last row, set to the right.
inline Element buttons(Elements children)
{
    children.insert(children.begin(), stretch());
    return row(std::move(children));
}

} // namespace templates

} // namespace glancer::ui
