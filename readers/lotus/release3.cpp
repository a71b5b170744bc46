/*
 * Reads one chosen sheet out of a file that may hold many. Formats arrive in records of their own,
 * so they are gathered first and each cell looks its format up by row and column. Numbers come in
 * two packed forms, which are widened to double before formatting, and texts are converted byte by
 * byte. Zeros may be hidden or replaced by a label, as the sheet's defaults say.
 */
#include "readers/lotus/lotus_reader.h"
#include "readers/lotus/row_formats.h"

#include <cmath>

namespace glancer::lotus {
namespace {

// Indexed by the byte less 0x80 without a bounds check, so it must keep exactly 128 characters.
constexpr std::string_view upperCharacters = "\xC7\xFC\xE9\xE2\xE4\xE0\xE5\xE7\xEA\xEB\xE8\xEF\xEE\xEC\xC4\xC5"
                                             "\xC9\xE6\xC6\xF4\xF6\xF2\xFB\xF9\x3F\xD6\x3F\xF8\xA3\xD8\xD7\xA0"
                                             "\xE1\xED\xF3\xFA\xF1\xD1\xAA\xBA\xBF\xAE\x3F\xBD\xBC\xA1\xAB\xBB"
                                             "\x3F\x85\x3F\x08\x1E\xC1\xC2\xC0\xA9\x3F\x10\x0B\x0D\xA2\xA5\x03"
                                             "\x07\x3F\x3F\x1F\x02\x3F\xE3\xC3\x0F\x09\x3F\x3F\x3F\x0A\x0E\xA8"
                                             "\xF0\xD0\xCA\xCB\xC8\x95\xCD\xCE\xCF\x05\x01\x3F\x3F\x3F\xCC\x3F"
                                             "\xD3\xDF\xD4\xD2\xF5\xD5\xB5\xFE\xDE\xDA\xDB\xD9\xFD\xDD\xBE\xB4"
                                             "\xAD\xB1\x5F\xBE\xB6\xA7\xF7\xB8\xB0\xA8\xB7\xB9\xB3\xB2\x3F\xFF";

/// Some control characters name another group of characters, and lead one or two bytes of it.
int bytesLedBy(uint8_t control)
{
    // Expects a byte below 0x20: the last comparison would take a printable character for a
    // control.
    return control == 0x10 ? 2 : control == 0x01 || control == 0x02 || control == 0x05 || control >= 0x18 ? 1 : 0;
}

// A character of another group becomes a single question mark and the bytes it leads are skipped:
// 10 41 42 43 in hexadecimal gives "?C". A group cut off by the end of the text moves the index
// past the end, which simply ends the loop.
std::string toAnsi(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = uint8_t(text[i]);
        result += byte >= 0x80 ? upperCharacters[byte - 0x80] : byte >= ' ' ? char(byte) : '?';
        if (byte < ' ')
            i += bytesLedBy(byte);
    }
    return result;
}

/// The 80-bit real of the x87: 64 bits of mantissa, with their leading one, then the exponent and the sign.
double extendedValue(ByteReader in)
{
    // The mantissa is read as a whole number, 2^63 times too large, so 63 is added to the
    // exponent's own bias. For 1.0 the mantissa is 2^63 and the exponent 16383, giving 2^63 *
    // 2^-63.
    constexpr int bias = 16383 + 63;
    const auto mantissa = in.number<uint64_t>(ByteOrder::Little);
    const uint16_t exponent = in.u16();
    const double magnitude = std::ldexp(double(mantissa), (exponent & INT16_MAX) - bias);
    return exponent > INT16_MAX ? -magnitude : magnitude;
}

double smallValue(int16_t word)
{
    constexpr double factors[] = {5000, 500, 0.05, 0.005, 0.0005, 0.00005, 1.0 / 16, 1.0 / 64};
    return word & 1 ? (word >> 4) * factors[word >> 1 & 7] : word >> 1;
}

// Releases 3 and 4. A cell begins with its row, sheet and column; a setting with its sheet and its window.
class Release3Reader final : public LotusReader {
public:
    Release3Reader(IoObject& input, int sheet)
        : LotusReader(input, Release::Three, sheet)
    {
        // Must run in this constructor, once the members below are initialised, because the
        // overrides it leads to fill them.
        readUpToFirstCell();
    }

private:
    // A cell's value follows two bytes of row, one of sheet and one of column. The column settings
    // and the sheet's default format start at the same offset.
    static constexpr int valueOffset = 4;
    static constexpr int printOptionOffset = 51;
    static constexpr uint8_t valueAlignment = sheet_align::right | sheet_align::bottom | sheet_align::spill;

    struct Cell {
        int row, column;
        CellFormat format;
    };

    struct Label {
        uint8_t alignment;
        std::string text;
    };

    static Label labelAt(const BiffRecord& record, int offset)
    {
        return {alignmentOfPrefix(record.u8(offset)), toAnsi(record.text(offset + 1))};
    }

    void readSetting(const BiffRecord& record) override
    {
        switch (Id3(record.type)) {
        case Id3::DefaultWidth:
        case Id3::ColumnWidths:
        case Id3::HiddenColumns:
            // Settings of other sheets, and of windows other than the first, are passed over.
            if (record.u8(0) == m_sheet && record.u8(1) == 0)
                readColumns(Id3(record.type), record.from(valueOffset));
            break;
        case Id3::PrintSettings:
            // The values 0 and 1 are stored as 1 and 2; a larger one leaves the layout's print
            // option as it was.
            if (record.u8(0) == 1 && record.u8(printOptionOffset) <= 1)
                m_layout.printOption = int16_t(record.u8(printOptionOffset) + 1);
            break;
        case Id3::Formats:
            readFormats(record);
            break;
        case Id3::ColumnExtent:
            // The stretches of the column that are in use, each a first and a last row.
            if (record.size() > 7 && record.u8(0) == m_sheet) {
                m_layout.columns = std::max(m_layout.columns, saturated(record.u8(1) + 1));
                // Stretches start at byte 4 and take four bytes each, so the last row of stretch n
                // is at 4n + 2: with two stretches, at byte 10. The maximum is kept because each
                // record speaks for one column.
                m_layout.rows = std::max(m_layout.rows, saturated(record.u16(4 * record.u8(2) + 2) + 1));
            }
            break;
        default:
            break;
        }
    }

    void readColumns(Id3 id, ByteReader in)
    {
        if (id == Id3::DefaultWidth)
            return setDefaultWidth(in.u8());
        // Widths come as pairs of column and width, hidden columns as single bytes.
        while (!in.atEnd()) {
            const int column = in.u8();
            if (id == Id3::ColumnWidths)
                m_widths[column] = in.u8();
            else
                m_hiddenColumns.set(column);
        }
    }

    void readFormats(const BiffRecord& record)
    {
        using enum RowFormats::Kind;
        constexpr int zeroFlagOffset = 10, zeroLabelOffset = 12;
        const auto kind = RowFormats::Kind(record.u8(1));
        // Rows of all sheets are kept, not just those of m_sheet, because a SameAsRow record can
        // refer to a row on another sheet.
        if (kind == Row || kind == SameAsRow)
            m_rowFormats.add(record);
        if (kind != SheetDefaults || record.u8(0) != m_sheet)
            return;
        m_defaultFormat = {record.u16(valueOffset)};
        if (record.u8(zeroFlagOffset) != 0) {
            m_showZeros = false;
            // The text here still includes the alignment prefix, so one character means an empty
            // label. Zeros then post no cell at all.
            if (record.text(zeroLabelOffset).size() > 1)
                m_zeroLabel = labelAt(record, zeroLabelOffset);
        }
    }

    void readCell(const BiffRecord& record) override
    {
        // The record's own sheet byte is not looked at: formats are sought under m_sheet, so the
        // caller must pass cells of that sheet. The format record has to be read before the cell
        // it applies to.
        Cell cell{.row = record.u16(0), .column = record.u8(3)};
        cell.format = m_rowFormats.find(m_sheet, cell.row, cell.column).value_or(m_defaultFormat);
        if (cell.format.hidesCell())
            return;
        switch (Id3(record.type)) {
        case Id3::Error:
            return postLabel(cell, {valueAlignment, cell.format.errorText()});
        case Id3::NotAvailable:
            return postLabel(cell, {valueAlignment, cell.format.notAvailableText()});
        case Id3::Label:
            // A label needs its prefix and at least two bytes more; a formula's text below has no
            // prefix and needs one byte less.
            if (record.size() > valueOffset + 2)
                postLabel(cell, labelAt(record, valueOffset));
            return;
        case Id3::String:
            if (record.size() > valueOffset + 1)
                postLabel(cell, {alignmentOfPrefix(0), toAnsi(record.text(valueOffset))});
            return;
        case Id3::SmallNumber:
            return postNumber(cell, smallValue(record.i16(valueOffset)));
        case Id3::Formula:
            return readFormula(record, cell);
        default:
            return postNumber(cell, extendedValue(record.from(valueOffset)));
        }
    }

    /// A result that is no number is a NaN, whose mantissa's high byte tells what it is. A text follows on its own.
    void readFormula(const BiffRecord& record, const Cell& cell)
    {
        constexpr uint8_t errorMark = 0xC0, notAvailableMark = 0xD0;
        const uint8_t mark = record.u8(valueOffset + 7);
        // An exponent word with all bits set marks a result that is no number. With neither mark
        // nothing is posted, which leaves the cell to the String record that follows.
        if (record.u16(valueOffset + 8) != UINT16_MAX)
            postNumber(cell, extendedValue(record.from(valueOffset)));
        else if (mark == errorMark)
            postLabel(cell, {valueAlignment, cell.format.errorText()});
        else if (mark == notAvailableMark)
            postLabel(cell, {valueAlignment, cell.format.notAvailableText()});
    }

    // A hidden zero posts the sheet's zero label if there is one, and otherwise nothing. Negative
    // zero compares equal to 0 and is treated alike.
    void postNumber(const Cell& cell, double value)
    {
        const bool inRed = value < 0 && cell.format.negativeInRed();
        if (value != 0 || m_showZeros)
            postText(cell.row, cell.column, valueAlignment, cell.format.numberText(value, m_widths[cell.column]),
                     inRed ? sheet_color::red : sheet_color::black);
        else if (m_zeroLabel)
            postLabel(cell, *m_zeroLabel);
    }

    // Takes the label by value so that its text can be moved on, while m_zeroLabel is copied and
    // stays whole for the next zero.
    void postLabel(const Cell& cell, Label label)
    {
        postText(cell.row, cell.column, label.alignment, std::move(label.text));
    }

    RowFormats m_rowFormats;
    CellFormat m_defaultFormat;
    bool m_showZeros = true;
    std::optional<Label> m_zeroLabel;
};

} // namespace

std::unique_ptr<LotusReader> openRelease3(IoObject& input, int sheet)
{
    return std::make_unique<Release3Reader>(input, sheet);
}

} // namespace glancer::lotus
