/*
 * Turns WordPerfect text records into drawing calls. A text line or text block record first puts
 * position and angle into a TextFrame and the style; drawText then decodes the text data that
 * follows. TextDecoder does its whole job in its constructor: it walks the codes once, gathers the
 * characters into one string and writes colour, face and styles straight into the drawing's
 * TextStyle. One style serves the whole record, so the last size or justification wins. The size
 * is then scaled by the placement's matrix, and the text goes to one point for a line, or row by
 * row down the box for a block.
 */
#include "filters/vector/wpg2/text.h"

#include "filters/vector/reading/vector_reader.h"
#include "filters/vector/reading/wpg_file.h"
#include "platform/text.h"

#include <cmath>

namespace glancer::wpg2 {

namespace {

// WordPerfect 6 keeps common accented letters where ASCII has its control codes and its blank.
constexpr uint8_t lowCharacters[] = {
    0x00, 0xE5, 0xC5, 0xE6, 0xC6, 0xE4, 0xC4, 0xE1, 0xE0, 0xE2, 0xE3, 0xC3, 0xE7, 0xC7, 0xEB, 0xE9, 0xC9,
    0xE8, 0xEA, 0xED, 0xF1, 0xD1, 0xF8, 0xD8, 0xF5, 0xD5, 0xF6, 0xD6, 0xFC, 0xDC, 0xFA, 0xF9, 0xDF,
};

/// Its character set 1, as far as Windows-1252 has the letters or their bases.
constexpr uint8_t multinationalCharacters[] = {
    0x60, 0xB7, 0x98, 0x88, 0x97, 0x2F, 0xB4, 0xA8, 0xAF, 0x27, 0x27, 0x27, 0x3F, 0x27, 0xB0, 0x3F, 0xB2, 0xB8, 0x3F,
    0x3F, 0x3F, 0x3F, 0x3F, 0xDF, 0x3F, 0x3F, 0xC1, 0xE1, 0xC2, 0xE2, 0xC4, 0xE4, 0xC0, 0xE0, 0xC5, 0xE5, 0xC6, 0xE6,
    0xC7, 0xE7, 0xC9, 0xE9, 0xCA, 0xEA, 0xCB, 0xEB, 0xC8, 0xE8, 0xCD, 0xED, 0xCE, 0xEE, 0xCF, 0xEF, 0xCC, 0xEC, 0xD1,
    0xF1, 0xD3, 0xF3, 0xD4, 0xF4, 0xD6, 0xF6, 0xD2, 0xF2, 0xDA, 0xFA, 0xDB, 0xFB, 0xDC, 0xFC, 0xD9, 0xF9, 0x9F, 0xFF,
    0xC3, 0xE3, 0xD0, 0x3F, 0xD8, 0xF8, 0xD5, 0xF5, 0xDD, 0xFD, 0xD0, 0xF0, 0xDE, 0xFE, 0x41, 0x61, 0x41, 0x61, 0x41,
    0x61, 0x43, 0x63, 0x43, 0x63, 0x43, 0x63, 0x43, 0x63, 0x44, 0x64, 0x45, 0x65, 0x45, 0x65, 0x45, 0x65, 0x45, 0x65,
    0x47, 0x67, 0x47, 0x67, 0x47, 0x67, 0x47, 0x67, 0x47, 0x67, 0x47, 0x67, 0x48, 0x68, 0x48, 0x68, 0x49, 0x69, 0x49,
    0x69, 0x49, 0x69, 0x49, 0x69, 0x3F, 0x3F, 0x4A, 0x6A, 0x4B, 0x6B, 0x4C, 0x6C, 0x4C, 0x6C, 0x4C, 0x6C, 0x4C, 0x6C,
    0x4C, 0x6C, 0x4E, 0x6E, 0x4E, 0x6E, 0x4E, 0x6E, 0x4E, 0x6E, 0xD3, 0xF3, 0x4F, 0x6F, 0x8C, 0x9C, 0x52, 0x72, 0x52,
    0x72, 0x52, 0x72, 0x53, 0x73, 0x8A, 0x9A, 0x53, 0x73, 0x53, 0x73, 0x54, 0x74, 0x54, 0x74, 0x54, 0x74, 0x55, 0x75,
    0xDA, 0xFA, 0x55, 0x75, 0x55, 0x75, 0x55, 0x75, 0x55, 0x75, 0x57, 0x77, 0x59, 0x79, 0x5A, 0x7A, 0x5A, 0x7A, 0x5A,
    0x7A, 0x3F, 0x3F, 0x44, 0x64, 0x4C, 0x6C, 0x4E, 0x6E, 0x52, 0x72, 0x53, 0x73, 0x54, 0x74, 0x59, 0x79, 0x59, 0x79,
    0x44, 0x64, 0x4F, 0x6F, 0x55, 0x75, 0x45, 0x65, 0x49, 0x69, 0x49, 0x69, 0x4F, 0x6F,
};

// Compared with the whole name after the style words are cut off, so "Wingdings Regular" counts as
// a symbol face and "Symbol Set" does not.
constexpr std::string_view symbolFaces[] = {
    "Lucida Bright Math", "Fences",      "ITC Zapf Dingbats", "Lucida Arrows", "Lucida Icons",
    "Lucida Stars",       "MS LineDraw", "MT Extra",          "Wingdings",     "Symbol",
};

// readCode sorts codes by range, so the order of these values matters: 0xD0 to 0xEF start a group
// that states its length, 0xF0 to 0xFE have fixed lengths, and lower codes are single bytes.
enum Code : uint8_t {
    SoftSpace = 0x80,
    HardSpace = 0x81,
    HardHyphen = 0x84,
    HardLineEnd = 0xCC,
    SoftLineEnd = 0xCF,
    FirstGroup = 0xD0,
    ExtendedCharacter = 0xF0,
    AttributeOn = 0xF2,
    Bracket = 0xFF,
};

/// A group's code and its subfunction.
enum class Function {
    Justification = 0xD305,
    Color = 0xD418,
    Face = 0xD41A,
    Size = 0xD41B,
    PenColor = 0xE116,
    WidePenColor = 0xE117,
};

// The values are the numbers used in the file, counted up from 7, so Bold is 12 and Underline 14.
// A name inserted in between would shift those after it.
enum class Attribute { Outline = 7, Italic, Shadow, Redline, DoubleUnderline, Bold, StrikeOut, Underline };

/// Decodes one text data record. The colour and the face outlast it; the styles and the size do not.
class TextDecoder {
public:
    std::string characters;
    HorizontalAlignment justification = HorizontalAlignment::Left;
    // In the file's units, before any matrix. It stays 0 if the record sets no size.
    int16_t height = 0;

    TextDecoder(ByteReader& in, TextStyle& style, int unitsPerInch)
        : m_style(style)
        , m_unitsPerInch(unitsPerInch)
    {
        FaceRecord& face = style.face;
        // The style still holds what the previous text switched on. Name, character set and pitch
        // are left alone, so they last until a face group replaces them.
        face.bold = face.italic = face.underline = face.strikeOut = face.outline = face.shadow = false;
        while (!in.atEnd())
            readCode(in);
        // Applied after the last code, so redline beats every colour set in the record, wherever
        // it was switched on.
        if (m_redline)
            style.color = {255, 0, 0};
    }

private:
    void readCode(ByteReader& in)
    {
        const uint8_t code = in.u8();
        // This test has to come first: 0xFF would also pass the next one and index `lengths` one
        // past its 15 entries. What stands between two brackets is dropped; without a second one
        // the text ends.
        if (code == Bracket) {
            while (!in.atEnd() && in.u8() != Bracket) {}
        } else if (code >= ExtendedCharacter) {
            // The lengths include the code itself, hence the 1 taken off: 0xF0 has length 4 and so
            // three bytes of arguments.
            constexpr int lengths[] = {4, 5, 3, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 8, 8};
            readFixedCode(code, in.takeSome(lengths[code - ExtendedCharacter] - 1));
        } else if (code >= FirstGroup) {
            readGroup(code, in);
        } else if (const char character = characterOf(code)) {
            characters += character;
        }
    }

    // Zero stands for no character, and readCode then adds nothing.
    static char characterOf(uint8_t code)
    {
        // Codes past the table's 33 entries stand for themselves, so 0x41 stays 'A'. 0x20 is still
        // inside the table; blanks come from the two space codes below.
        if (code <= '~')
            return char(lookUp(lowCharacters, code, code));
        if (code == SoftSpace || code == HardSpace)
            return ' ';
        if (code == HardLineEnd || code == SoftLineEnd)
            return '\n';
        return code == HardHyphen ? '-' : 0;
    }

    void readFixedCode(uint8_t code, ByteView arguments)
    {
        if (arguments.size() < 2)
            return;
        // The first byte is the character, the second its set. Any set but 1, and any character
        // past the table, comes out as '?'.
        if (code == ExtendedCharacter)
            characters += arguments[1] == 1 ? char(lookUp<uint8_t>(multinationalCharacters, arguments[0], '?')) : '?';
        else if (code == AttributeOn)
            switchOn(Attribute(arguments[0] & 0x3F));
    }

    // Styles add up, and one that is switched on at any point holds for the whole text. A number
    // outside the enumeration changes nothing.
    void switchOn(Attribute attribute)
    {
        FaceRecord& face = m_style.face;
        face.outline |= attribute == Attribute::Outline;
        face.italic |= attribute == Attribute::Italic;
        face.shadow |= attribute == Attribute::Shadow;
        face.bold |= attribute == Attribute::Bold;
        face.strikeOut |= attribute == Attribute::StrikeOut;
        face.underline |= attribute == Attribute::Underline || attribute == Attribute::DoubleUnderline;
        m_redline |= attribute == Attribute::Redline;
    }

    /// A group whose length makes no sense ends the text.
    void readGroup(uint8_t code, ByteReader& in)
    {
        if (in.remaining() < 3)
            return in.seek(in.size());
        const auto function = Function(code << 8 | in.u8());
        // The length counts the code, the subfunction and the length word itself, four bytes in
        // all. A length of 12 leaves 8 data bytes, and the last of them has to repeat the code.
        const int dataBytes = in.u16() - 4;
        if (dataBytes < 0 || dataBytes > in.remaining())
            return in.seek(in.size());
        // The data is taken before the check, so a group without its closing code is skipped whole
        // and decoding goes on behind it.
        if (const ByteView data = in.take(dataBytes); !data.empty() && data.back() == code)
            interpret(function, data);
    }

    void interpret(Function function, ByteView data)
    {
        constexpr int sizeUnitsPerInch = 3600;
        // A group too short for a value yields zeros instead of a read past its end.
        const auto byte = [&](size_t at) { return at < data.size() ? data[at] : uint8_t(0); };
        const auto colorAt = [&](size_t at, size_t step) {
            return Rgb{byte(at), byte(at + step), byte(at + 2 * step)};
        };
        using enum HorizontalAlignment;
        switch (function) {
        case Function::Justification:
            // 0 and 1 mean left, 2 centre and 3 right.
            justification = lookUp({Left, Left, Centre, Right}, byte(3), Left);
            break;
        case Function::Color:
            m_style.color = colorAt(3, 1);
            break;
        case Function::PenColor:
        case Function::WidePenColor:
            // If byte 3 is not 0, two more bytes stand before the components, as in the brush
            // colour records.
            m_style.color = colorAt(byte(3) ? 6 : 4, function == Function::PenColor ? 1 : 2);
            break;
        case Function::Size:
            // With 1200 units per inch, a stored 600 gives 1200 * 600 / 3600 = 200. Both factors
            // can be near 65535, so the product is formed as a double, which an int could not
            // hold.
            height = clampedLength(double(m_unitsPerInch) * (byte(6) | byte(7) << 8) / sizeUnitsPerInch);
            break;
        case Function::Face:
            readFace(data);
            break;
        }
    }

    /// The name follows a mark and its length, a word.
    void readFace(ByteView data)
    {
        constexpr size_t markOffset = 34, nameOffset = 38, mostNameBytes = 60;
        // Also makes sure that the subspan below starts inside the data.
        if (data.size() <= nameOffset)
            return;
        ByteReader in(data.subspan(markOffset));
        if (!in.skipIf("\x8B\x14"))
            return;
        // A longer name is taken for nonsense and leaves the face as it was. Up to 60 bytes, or 30
        // characters of two bytes, are used.
        if (const size_t nameBytes = in.u16(); nameBytes <= UINT8_MAX)
            selectFace(in.takeSome(std::min(nameBytes, mostNameBytes)));
    }

    void selectFace(ByteView wideName)
    {
        std::string name;
        // Keeps the low byte of each two-byte character and stops at the first that is 0.
        for (size_t at = 0; at < wideName.size() && wideName[at]; at += 2)
            name += char(wideName[at]);
        // Cuts the name off where the word begins and tells whether it was there. Without a match
        // `at` is npos, and substr keeps the whole name.
        const auto cutAt = [&](std::string_view word) {
            const size_t at = name.find(word);
            name = name.substr(0, at);
            return at != name.npos;
        };

        FaceRecord& face = m_style.face;
        // Italic has to be cut first: "Arial Bold Italic" becomes "Arial Bold", then "Arial", with
        // both styles set. Cutting at " Bold" first would remove " Italic" unseen. The |= keeps
        // styles that attribute codes have already switched on.
        face.italic |= cutAt(" Italic");
        face.bold |= cutAt(" Bold");
        cutAt(" Regular");
        setFaceName(face, name);
        const bool isSymbol = std::ranges::count(symbolFaces, name) > 0;
        face.charSet = isSymbol ? FontCharSet::Symbol : FontCharSet::Ansi;
        // The search leaves out the initial, so it matches "Courier New" and "courier" alike.
        face.pitch = isSymbol || name.find("ourier") != name.npos ? FontPitch::Fixed : FontPitch::Variable;
    }

    TextStyle& m_style;
    int m_unitsPerInch;
    bool m_redline = false;
};

int16_t angleOf(const Placement& placement)
{
    // From degrees to tenths of a degree with the opposite sign: 30.5 becomes -305 before
    // withinTurn.
    return withinTurn(int(-placement.rotation * 10));
}

/// Characters keep their proportions: they take the smaller of the matrix's two scales.
void setSize(TextStyle& style, int16_t height, const Placement& placement)
{
    const int16_t width = usualCharacterWidth(height);
    style.height = height;
    style.width = width;
    // A width of 0 would be a divisor below.
    if (!placement.matrix || width == 0)
        return;
    // Measured from the mapped origin, so the matrix's translation cancels out.
    const auto mappedLength = [&](Point side) {
        return std::trunc(distance(placement.mapTruncating({0, 0}), placement.mapTruncating(side)));
    };
    const double newWidth = mappedLength({width, 0});
    const double newHeight = mappedLength({0, height});
    // With height 100, width 50 and scales of 3 across and 2 up, the mapped lengths are 150 and
    // 200. The height becomes min(200, 300) = 200 and the width min(150, 100) = 100, so both grow
    // by 2.
    style.height = clampedLength(std::min(newHeight, height * newWidth / width));
    style.width = clampedLength(std::min(newWidth, width * newHeight / height));
}

} // namespace

void TextFrame::readLine(RecordData& in, const Placement& placement, TextStyle& style)
{
    using enum VerticalAlignment;
    in.skip(2);
    const Point point = in.point();
    m_isBlock = false;
    m_box = {point.x, point.y, point.x, point.y};
    style.angle = angleOf(placement);
    style.horizontal = wpg::alignmentOf(in.u8());
    style.vertical = lookUp({Top, Cap, Half, Base, Bottom}, in.u8(), Base);
}

void TextFrame::readBlock(RecordData& in, const Placement& placement, TextStyle& style)
{
    const Point a = in.point();
    const Point b = in.point();
    m_isBlock = true;
    // The two corners may come in any order; drawText relies on y1 being the upper edge and x0 the
    // left one.
    m_box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    style.angle = angleOf(placement);
}

void TextFrame::drawText(ByteReader& in, const Placement& placement, int unitsPerInch, Drawing& drawing) const
{
    TextStyle& style = *drawing.text;
    // Decoding comes before setSize, which needs the height it finds. `lines` below holds views
    // into `text.characters`, so `text` has to outlive them.
    const TextDecoder text(in, style, unitsPerInch);
    setSize(style, text.height, placement);
    std::vector<std::string_view> lines = split(text.characters, '\n');
    // A final line end closes the last line and does not start another.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    if (!m_isBlock)
        return drawing.drawText(placement.mapRounding({m_box.x0, m_box.y0}),
                                lines.size() == 1 ? lines[0] : text.characters);

    style.horizontal = text.justification;
    style.vertical = VerticalAlignment::Top;
    const int x = text.justification == HorizontalAlignment::Left    ? m_box.x0
                  : text.justification == HorizontalAlignment::Right ? m_box.x1
                                                                     : (m_box.x0 + m_box.x1) / 2;
    // Rows are laid out in the untransformed box with the unscaled height, and each position is
    // mapped afterwards. With y1 = 1000 and a height of 200 they start at 950, 750, 550 and so on.
    Point position = clampedPoint(x, m_box.y1 - text.height / 4);
    for (const std::string_view line : lines) {
        drawing.drawText(placement.mapRounding(position), line);
        position = clampedPoint(x, position.y - text.height);
    }
}

} // namespace glancer::wpg2
