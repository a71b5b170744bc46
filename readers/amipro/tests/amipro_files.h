/*
 * Puts together whole documents as strings for the tests to feed to the reader. The section
 * builders return fragments that a test joins and hands to file(), which adds the opening
 * sections, the body, the pictures and their index. Anchored frames carry the number that a code
 * such as <:A0> in a text names. What a builder writes has to agree in count and order with what
 * the reader takes line by line.
 */
#pragma once

// Builders of Ami Pro documents. Lines are written with "\n" and become CR LF in file().

#include "platform/text.h"

#include <fmt/format.h>

namespace glancer::test::amipro {

/// One value to a line.
inline std::string values(int depth, const std::vector<int>& numbers)
{
    std::string text;
    for (const int number : numbers)
        text += fmt::format("{}{}\n", std::string(depth, '\t'), number);
    return text;
}

// Tests fill this with designated initializers, which must follow the order of the fields. The
// size is in points and is written times 20, so 18 becomes 360.
struct Style {
    std::string name;
    std::string face = "Times New Roman";
    int points = 12;
    int color = 0;
    int attributes = 0;
    int alignment = 1;
    int allIndent = 0;
    int firstIndent = 0;
    int restIndent = 0;
    int above = 0;
    int below = 0;
    int level = 0;
    // Left empty, it gives a line of tabs alone, which the reader takes as a style without a list.
    std::string bullet;
};

inline std::string style(const Style& s)
{
    // 33 has its lowest bit set and so gives single spacing, and the 4 under [brk] leaves own tabs
    // off. Format 1 with a decimal point turns on the trimming of numbers in table cells.
    return fmt::format("[tag]\n\t{}\n\t2\n\t[fnt]\n\t\t{}\n{}\t[algn]\n{}\t[spc]\n{}\t[brk]\n\t\t4\n"
                       "\t[spec]\n{}\t\t{}\n{}\t[nfmt]\n{}\t\t.\n\t\t,\n\t\t$\n",
                       s.name, s.face, values(2, {s.points * 20, s.color, s.attributes}),
                       values(2, {s.alignment, 1, s.allIndent, s.firstIndent, s.restIndent}),
                       values(2, {33, 288, 1, s.above, s.below, 1, 100}), values(2, {0, s.level}), s.bullet,
                       values(2, {0, 1, 1, 0, 0, 0, 0}), values(2, {272, 1, 2}));
}

/// 12000 by 16000, with margins of 1000, 1100, 1200 and 1300, a gap of 300, and a centre tab and a right one.
inline std::string pageSide(int columns = 1)
{
    std::string text = values(2, {16000, 12000, 1, 1000, 1300, 1, 1100, 1200, 2, 0, 0, 0, 0, 2, columns});
    // 10100 is the text width, 12000 - 1000 - 1200, plus one gap of 300. Two columns get a step of
    // 5050 and run from 1000 to 5750 and from 6050 to 10800.
    const int step = 10100 / columns;
    for (int i = 0; i < columns; ++i)
        text += values(2, {1000 + i * step, 700 + (i + 1) * step, 2, 2, 2000, 3, 4000});
    return text;
}

/// The tag is "hrght", "frght", "hlft" or "flft".
inline std::string marginText(std::string_view tag, std::string_view text)
{
    return fmt::format("\t[{}]\n\t[lyfrm]\n{}\t[frmlay]\n{}\t[txt]\n{}>\n", tag, values(2, {1, 11200, 0, 0}),
                       pageSide(), text);
}

inline std::string layout(std::string_view more = "", int columns = 1, int flags = 0x204,
                          std::string_view name = "Standard")
{
    return fmt::format("[lay]\n\t{}\n\t{}\n\t[rght]\n{}{}[elay]\n[l1]\n\t0\n", name, flags, pageSide(columns), more);
}

constexpr int noAnchor = -1;

inline std::string frame(int flags, int anchor, int number = 0)
{
    // An anchor sets bit 0x80000 and adds three closing lines, the anchor first; without one, both
    // are left out.
    return fmt::format("[frm]\n{}\t1 0 0 100 100 18 0\n{}{}",
                       values(1, {1, anchor == noAnchor ? flags : flags | 0x80000, number, 0, 0, 0, 1, 1, 1}),
                       values(1, {0, 16777215, 4}), anchor == noAnchor ? "" : values(1, {anchor, 0, 0}));
}

inline std::string textFrame(int anchor, std::string_view text, int columns = 1)
{
    return fmt::format("{}\t[frmlay]\n{}\t[txt]\n{}>\n", frame(0x200, anchor), pageSide(columns), text);
}

/// 2880 by 1440. A name such as ".X1" is the first of the pictures given to file().
inline std::string picture(int anchor, std::string_view name, int flags = 0)
{
    return fmt::format("{}\t[isd]\n\t\t{}\n\t\t.bmp\n\t\t\n{}", frame(0x20000000 | flags, anchor), name,
                       values(2, {1, 1, 0, 0, 2880, -1440, 100, 0, 0}));
}

inline std::string cell(int row, int column, std::string_view text, int flags = 0, int span = 0)
{
    // The eighth number, 1, announces a text, even an empty one. Flag 0x40 must not be passed: the
    // reader would then skip three formula lines, which are not written here.
    return fmt::format("\t\t\t {} {} {} 0 {} 0 0 1 0 0 0 0\n{}\n\n>\n", row, column, flags, span, text);
}

/// The first column is 3100 wide, the others 2100.
inline std::string table(int anchor, int rows, int columns, std::string_view cells, int flags = 4, int number = 0)
{
    return fmt::format("{}\t[tbl]\n\t\t {} {} 0 80 2000 100 1 0 0\n\t\t[w]\n\t\t\t 0 3000 100 0 0\n\t\t[e]\n"
                       "\t\t[data]\n{}\t\t[e]\n\t\t[tble]\n",
                       frame(flags, anchor, number), rows, columns, cells);
}

inline std::string file(std::string_view sections, std::string_view body, const std::vector<std::string>& pictures = {})
{
    // Line ends are converted before a picture is added, so the picture's bytes stay as given and
    // the offsets in the index count CR LF.
    std::string text = replaced(fmt::format("[ver]\n\t4\n[sty]\n\t\n{}[edoc]\n{}>\n\n", sections, body), "\n", "\r\n");
    std::string index = "[Embedded]\r\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        index += fmt::format("{} .bmp {} {} 0 0\r\n", i + 1, text.size(), pictures[i].size());
        text += pictures[i];
    }
    // The last line gives, in at least eight digits, the offset where the index begins, which is
    // the size of all that precedes it.
    return fmt::format("{}{}{:08}\r\n", text, index, text.size());
}

/// Something of everything.
inline std::string sampler(const std::string& storedPicture)
{
    // A test replaces "Report" and "Last" and then counts the letter y in the stream, so both
    // words have to stay and no text here may bring a y of its own.
    const std::string sections =
        style({.name = "Title", .face = "Arial", .points = 18, .color = 0x800000, .attributes = 1, .alignment = 4})
        + style({.name = "Bullet", .firstIndent = 288, .restIndent = 288, .bullet = "<*0>"})
        + style({.name = "List", .allIndent = 360, .firstIndent = 360, .restIndent = 360, .bullet = "<*:>."})
        + textFrame(0, "Framed\n\n") + textFrame(noAnchor, "Aside\n\n") + picture(1, ".X1")
        + table(2, 2, 2, cell(0, 0, "Wide", 0x180, 2) + cell(1, 0, "Apples") + cell(1, 1, "12"))
        + layout(marginText("hrght", "Annual\n\n") + marginText("frght", "<+B>Page <:P1,0,>\n\n"));
    return file(sections,
                "@Title@Report\n\nCaf<\\i> <+\">au<-\"> <:f,,255,0,0>lait<:f><:FA note\n\n>\n\n@Bullet@Point\n\n"
                "@List@One\n\n@List@Two\n\n<:A0><:A1><:A2>\n\n<:p<* >>\n\n<:B*9>Last\n\n",
                {storedPicture});
}

} // namespace glancer::test::amipro
