#pragma once

// A word processor's document, as its reader tells it. Texts are the document's own bytes; lengths are in twips.

#include "codec/bytes.h"
#include "include/display_codes.h"
#include "platform/paths.h"

#include <map>
#include <variant>

namespace glancer::document {

using namespace displaycode;

struct CharacterFormat {
    Font font{.points = 12};
    uint8_t attributes = 0;
    /// Red in the low byte.
    uint32_t color = 0;

    bool operator==(const CharacterFormat&) const = default;
};

struct Field {
    FieldKind kind;
    /// A Numbering or a DateFormat.
    uint8_t variety;
};

struct Picture {
    PictureSource source;
    std::string name;
    int width;
    int height;
};

struct Run {
    CharacterFormat format;
    /// A tab is a byte of the text.
    std::variant<std::string, Field, Picture> content;
};

struct ParagraphFormat {
    Indents indents;
    Alignment alignment = Alignment::Left;
    int spaceAbove = 0;
    int spaceBelow = 0;
    LineSpacing lineSpacing = LineSpacing::Single;
    std::vector<TabStop> tabs;
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<Run> runs;
    /// Gives an empty paragraph its height.
    CharacterFormat endFormat;
};

struct Block;
using Story = std::vector<Block>;

struct Cell {
    Story story;
    int span = 1;
};

struct Table {
    std::vector<int> columnWidths;
    Margins cellMargins;
    /// By their place, counted row by row. Those that nothing was said of are missing.
    std::map<int, Cell> cells;

    int columnCount() const { return int(columnWidths.size()); }
    int rowCount() const;
};

enum class Break { Page, Column, Frame };

/// These two hold from the current page if it is still blank, else from the next.
struct PageChange {
    Pages pages;
    PageSetup setup;
};

struct MarginTextChange {
    Pages pages;
    FieldKind kind;
    int16_t number;
};

struct Block {
    std::variant<Paragraph, Table, Break, Columns, PageChange, MarginTextChange> content;
};

inline int Table::rowCount() const
{
    return cells.empty() ? 1 : cells.rbegin()->first / columnCount() + 1;
}

struct Document {
    /// Frames and footnotes are part of it, where the reader put them.
    Story body;
    /// Headers and footers, by number.
    std::map<int, Story> marginTexts;
    /// By font number.
    std::vector<std::string> faces;
    /// The pictures' files, by name: those stored inside, and those found beside the document.
    std::map<std::string, Bytes> storedPictures;
    std::map<std::string, Path> pictureFiles;
    /// When it is, the rest holds what could be read.
    bool damaged = false;
};

/// Those in tables too, in reading order.
template <typename Visit>
void forEachParagraph(const Story& story, const Visit& visit)
{
    for (const Block& block : story) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block.content)) {
            visit(*paragraph);
        } else if (const auto* table = std::get_if<Table>(&block.content)) {
            for (const auto& [place, cell] : table->cells)
                forEachParagraph(cell.story, visit);
        }
    }
}

} // namespace glancer::document
