// The icons and tool bar pictures that the registry's Icon and ToolBar values name.

#include "viewer/resources/topics.h"

namespace glancer::resources {

namespace {

using Names = std::vector<std::string>;

// The leading ":/" makes this a path into Qt's resource system, so "print" becomes
// ":/qbres/icons/print.svg" and no file on disk is looked up.
std::string fileOf(const std::string& name)
{
    return ":/qbres/icons/" + name + ".svg";
}

/// One picture for each button, in the buttons' order.
Names strip(Names names)
{
    // This runs after documentStrip has put its own three in front, so {"copy"} ends as open,
    // save_as, print, launch, copy, properties, help.
    names.insert(names.begin(), "open");
    names.insert(names.end(), {"properties", "help"});
    for (std::string& name : names)
        name = fileOf(name);
    return names;
}

Names documentStrip(Names names)
{
    names.insert(names.begin(), {"save_as", "print", "launch"});
    return strip(std::move(names));
}

} // namespace

void addPictures(ResourceTable& table)
{
    // The ids are handed out by counting up, so the order of the names is what ties them to their
    // numbers: "glancer" gets programIcon and "picture" the id after it. A name put in the middle
    // would shift those behind it.
    int id = programIcon;
    for (const char* name :
         {"glancer", "picture", "fax", "spreadsheet", "word_processor", "graphics", "text", "presentation", "archive"})
        table.icons[id++] = fileOf(name);

    // The assignment replaces whatever iconStrips held before. 6782 has no names of its own and
    // gets just open, properties and help.
    table.iconStrips = {
        {6782, strip({})},
        {6783, documentStrip({"copy", "rotate", "full_picture", "original_size", "custom_zoom"})},
        {6784, documentStrip({"copy", "rotate", "invert", "full_page", "page_width", "original_size", "custom_zoom"})},
        {6785, documentStrip({"copy", "find", "previous_sheet", "next_sheet"})},
        {6786, documentStrip({"copy", "find", "wrap_to_window", "page_layout"})},
        {6787, documentStrip({"copy", "keep_aspect"})},
        {6788, documentStrip({"presentation"})},
        {6789, documentStrip({"uncompress"})},
    };
}

} // namespace glancer::resources
