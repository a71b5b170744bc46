#pragma once

// What the bracketed sections before [edoc] say about a document.

#include "codec/byte_reader.h"
#include "include/display_codes.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace glancer::amipro {

using namespace displaycode;

using Ruler = std::vector<TabStop>;
/// Gives the host's number for a face, or throws.
using FontNumberer = std::function<int16_t(std::string_view face)>;

constexpr std::string_view bodyTextStyle = "Body Text";
constexpr std::string_view tableTextStyle = "Table Text";
constexpr size_t maxNameLength = 13;
constexpr int twipsPerPoint = 20;

struct ListFormat {
    bool bullet = false;
    std::string suffix;
    int level = 0;
    /// Whether the next paragraph of the style counts on from this one.
    bool continues = true;
};

struct Style {
    std::string name;
    std::string face;
    Font font;
    uint32_t color = 0;
    uint8_t attributes = 0;
    uint32_t alignmentFlags = 0;
    Indents indents;
    bool hanging = false;
    int16_t spaceAbove = 0;
    int16_t spaceBelow = 0;
    LineSpacing lineSpacing = LineSpacing::Single;
    Ruler tabs;
    bool usesOwnTabs = false;
    std::optional<ListFormat> list;
    /// Numbers in table cells lose a closing zero.
    bool trimsNumbers = false;
};

struct PageSide {
    PageSetup setup;
    Columns columns;
    /// The first column's.
    Ruler ruler;
};

struct Layout {
    std::string name;
    bool facing = false;
    bool headerOnFirstPage = true;
    bool footerOnFirstPage = true;
    PageSide left;
    PageSide right;
};

enum class Placement {
    /// Where the text names its anchor.
    Anchored,
    /// On a page, so it follows the body.
    Page,
    /// Where a code of another kind names it: a picture in a cell, a table that runs with the text.
    Named,
    Ignored,
};

struct Frame {
    Placement placement = Placement::Ignored;
    std::optional<int> anchor;
    Columns columns;
    int64_t textOffset = 0;
};

struct EmbeddedStream {
    Placement placement = Placement::Ignored;
    std::optional<int> anchor;
    PictureSource source = PictureSource::File;
    std::string name;
    int16_t width = 0;
    int16_t height = 0;
    int32_t start = 0;
    int32_t length = 0;
};

struct Cell {
    /// Counted row by row.
    int place = 0;
    std::optional<int16_t> joinedCells;
    std::optional<int64_t> textOffset;
    std::optional<int> picture;
};

struct Table {
    Placement placement = Placement::Ignored;
    std::optional<int> anchor;
    int number = 0;
    int rows = 0;
    std::vector<int16_t> columnWidths;
    Margins cellMargins;
    std::vector<Cell> cells;
};

struct Sections {
    /// Always with the two default styles.
    std::vector<Style> styles;
    std::vector<Layout> layouts;
    std::optional<Layout> firstLayout;
    std::vector<Frame> frames;
    std::vector<EmbeddedStream> objects;
    std::vector<Table> tables;
    /// Where the texts of headers and footers begin. The body may add more.
    std::vector<int64_t> marginTexts;
    int64_t bodyOffset = 0;
};

/// Reads from where the input stands.
Sections readSections(ByteReader& in, const FontNumberer& fontNumber);

/// Null when no record has that name.
template <typename Record>
const Record* findNamed(const std::vector<Record>& records, std::string_view name)
{
    const auto found = std::ranges::find(records, name.substr(0, maxNameLength), &Record::name);
    return found == records.end() ? nullptr : &*found;
}

} // namespace glancer::amipro
