#pragma once

// The DisplayCodeStream: items of one code byte and its parameters. Below, b is a byte, w a little-endian word and d a
// double word. Lengths are in twips.

#include <cstdint>

namespace displaycode {

enum class Code : uint8_t {
    Text = 0x00,             ///< w n, n bytes
    ParagraphFormat = 0x01,  ///< w left, w right, w first line (from the left indent), b Alignment
    Tabs = 0x02,             ///< w n, n times (b TabKind, w position)
    Tab = 0x03,              ///< b 0
    Attribute = 0x04,        ///< b an AttributeBit, with attributeOn or without
    ParagraphSpacing = 0x05, ///< w above, w below
    Table = 0x06,            ///< w n; 0 ends the table, else n widths, 4 cell margins, w 0, b 1
    Columns = 0x07,          ///< w n; 0 for one column, columnBreak, or n > 1 with b ColumnFlags, w gap
    NextCell = 0x08,
    Field = 0x0A, ///< b FieldKind, b its variety; a header's or footer's w number, else fieldRoom() bytes
    PageBreak = 0x0C,
    ParagraphEnd = 0x0D,
    Frame = 0x0E,       ///< between the frames that follow the body
    Font = 0x0F,        ///< w the host's number, w points
    PageSetup = 0x10,   ///< b Pages, w width, w height, 4 margins, w header, w footer
    LineSpacing = 0x12, ///< b LineSpacing
    Color = 0x13,       ///< b ColorAction; for Set, d with red in the low byte
    Picture = 0x14,     ///< name and NUL, w width, w height, w PictureSource, w 0
    JoinCells = 0x15,   ///< w how many of the following cells belong to this one
};

enum class Alignment : uint8_t { Left, Right, Center, Justified };
enum class TabKind : uint8_t { Left, Right, Center, Decimal };
enum class LineSpacing : uint8_t { Single, OneAndAHalf, Double };
enum class Pages : uint8_t { Left, Right, All };
enum class ColorAction : uint8_t { Set = 0, Default = 2 };
enum class PictureSource : uint8_t { File = 1, Stored = 2 };
enum class FieldKind : uint8_t { Header = 0, Footer = 1, PageNumber = 3, Document = 4, Date = 5 };
enum class Numbering : uint8_t { Arabic, LowerLetters, UpperLetters, LowerRoman, UpperRoman };
enum class DateFormat : uint8_t { Numeric = 0, Long = 4, DayFirst = 5, WithWeekday = 7, Short = 9 };

enum AttributeBit : uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
enum ColumnFlags : uint8_t { RuleBetween = 1, Balanced = 2 };

constexpr uint8_t attributeOn = 0x80;
constexpr uint16_t columnBreak = 0xFFFF;
/// In place of a header's or footer's number.
constexpr int16_t noText = -1;
/// The face that bullet symbols are set in.
constexpr const char* symbolFace = "Wingdings";

/// A field is followed by room for the text that the host gives it.
constexpr uint8_t fieldFiller = 0x0B;
constexpr int fieldRoom(FieldKind kind)
{
    return kind == FieldKind::Date ? 50 : 20;
}

struct TabStop {
    TabKind kind = TabKind::Left;
    int16_t position = 0;

    bool operator==(const TabStop&) const = default;
};

struct Indents {
    int16_t left = 0;
    int16_t right = 0;
    int16_t firstLine = 0;

    bool operator==(const Indents&) const = default;
};

/// In the order of the stream.
struct Margins {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
};

struct Font {
    int16_t number = 0;
    int16_t points = 0;

    bool operator==(const Font&) const = default;
};

struct Columns {
    int16_t count = 1;
    uint8_t flags = 0;
    int16_t gap = 0;
};

/// As it stands, the page of a document that names none: US Letter.
struct PageSetup {
    int16_t width = 12240;
    int16_t height = 15840;
    Margins margins{1440, 1440, 1440, 1440};
    int16_t header = noText;
    int16_t footer = noText;
};

} // namespace displaycode
