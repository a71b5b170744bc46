/*
 * Reads the records of one worksheet and posts its layout, columns, rows, window settings,
 * drawings and cells. XLSINIT creates the reader, whose constructor takes in the sheet's settings
 * and posts the layout and the column widths; XLSPROCESS then drives it, and XLSTHEEND ends it.
 * readRecord handles one record at a time and sends cells by kind to postNumber, postLabel or
 * straight to postAligned, through which every cell leaves. What one record leaves for later ones
 * is kept in m_ixfe and m_standardWidth.
 */
#include "readers/excel/objects.h"
#include "readers/excel/settings.h"
#include "readers/excel/workbook_stream.h"
#include "readers/worksheet/reader.h"

namespace glancer::excel {
namespace {

using namespace sheet_align;

/// An RK number is 30 bits of an integer or of a real's upper half, perhaps in hundredths.
double rkValue(uint32_t rk)
{
    // Bit 1 marks an integer, whose sign the arithmetic shift preserves; otherwise the two flag
    // bits are cleared and the rest is the upper half of a double. Bit 0 asks for the division:
    // 49383 is 12345 * 4 + 3, so both bits are set and the value is 123.45.
    const double value = bitField(rk, 1, 1) ? int32_t(rk) >> 2 : std::bit_cast<double>(uint64_t(rk & ~3u) << 32);
    return bitField(rk, 0, 1) ? value / 100 : value;
}

std::string_view booleanText(int value)
{
    return value == 1 ? "TRUE" : "FALSE";
}

std::string_view errorText(int code)
{
    constexpr std::pair<int, std::string_view> errors[] = {{0, "#NULL!"}, {7, "#DIV/0!"}, {15, "#VALUE!"},
                                                           {23, "#REF!"}, {29, "#NAME?"}, {36, "#NUM!"}};
    for (const auto& [number, text] : errors) {
        if (number == code)
            return text;
    }
    // Unknown codes are shown like this one too.
    return "#N/A";
}

/// The font of the longest run of a rich text; nothing when the stretch before the first run is the longest.
std::optional<int> mainFont(ByteReader runs, int textLength)
{
    std::optional<int> best, font;
    int longest = -1, start = 0;
    // Runs once more than there are runs, since the last stretch goes from the last run to the end
    // of the text. For 10 characters with font 5 from 2 and font 6 from 4, the stretches are 2, 2
    // and 7 long, and font 6 wins. Among equals the first is kept, because the comparison is
    // strict.
    for (int count = runs.u8(); count >= 0; --count) {
        const int end = count > 0 ? runs.u8() : textLength + 1;
        if (end - start > longest) {
            longest = end - start;
            best = font;
        }
        start = end;
        if (count > 0)
            font = runs.u8();
    }
    return best;
}

// One sheet of an Excel file of BIFF2 to BIFF5.
class ExcelReader final : public SheetReaderContext {
public:
    ExcelReader(IoObject& input, int32_t sheetOffset)
        : SheetReaderContext(input)
        , m_stream(input)
        , m_sheet(SheetSettings::read(m_stream.records(), sheetOffset))
        , m_standardWidth(m_sheet.layout.columnWidth)
    {
        // Goes out before the columns, of which just those that differ from the layout's width are
        // posted.
        post({.type = SheetRecordType::Layout, .layout = m_sheet.layout});
        postColumns();
    }

private:
    // A cell's style together with its place, counted from 0, and the width of its column. A width
    // of 0 hides the cell as a hidden format does.
    struct Cell : CellStyle {
        int row, column, width;

        bool isShown() const { return format.code != DisplayCode::Hidden && width != 0; }
    };

    bool isBiff2() const { return m_sheet.styles.version() == Version::Biff2; }

    /// A cell record of BIFF2 carries three bytes of attributes where later ones carry an XF index. Its number tells
    /// which it is, in a file of any version: some writers put the later records into BIFF2 files.
    bool hasBiff2Layout(const BiffRecord& record) const
    {
        using enum Id;
        // A number with a non-zero upper byte belongs to a later form of the record, which idOf
        // would not tell from the early one.
        if (record.type >> 8 != 0)
            return false;
        // BIFF5 numbers its own formula record as BIFF2 did.
        return idOf(record) == Formula ? isBiff2()
                                       : isAnyOf(record, {Blank, Integer, Number, Label, BoolOrError, String});
    }

    // Row and column take four bytes; three bytes of attributes or two of XF index come next.
    int valueOffset(const BiffRecord& record) const { return hasBiff2Layout(record) ? 7 : 6; }

    /// After a length of one byte in BIFF2, and of two since.
    std::string_view countedText(const BiffRecord& record, int offset) const
    {
        return hasBiff2Layout(record) ? record.text(offset + 1, record.u8(offset))
                                      : record.text(offset + 2, record.u16(offset));
    }

    // Joins neighbouring columns of the same width into one run. Posted columns count from 1 and
    // include the last: if columns 0 to 2 are alike, the run is 1 to 3. The inner loop moves on by
    // at least one column, since the first is equal to itself.
    void postColumns()
    {
        for (int first = 0, end = 0; first < sheet_reader::columnCount; first = end) {
            const int16_t width = m_sheet.columnWidth(first);
            while (end < sheet_reader::columnCount && m_sheet.columnWidth(end) == width)
                ++end;
            if (width != m_standardWidth)
                post({.type = SheetRecordType::Columns, .run = {int16_t(first + 1), int16_t(end), width}});
        }
    }

    bool readRecord() override
    {
        const BiffRecord* record = m_stream.records().next();
        if (!record || idOf(*record) == Id::EndOfFile)
            return false;
        // Taken out before the record is handled, so an index serves the very next record and
        // cannot reach a later cell.
        const std::optional<int> ixfe = std::exchange(m_ixfe, std::nullopt);
        switch (idOf(*record)) {
        case Id::Ixfe:
            if (isExactly(*record, Id::Ixfe))
                m_ixfe = record->u16(0);
            break;
        case Id::Row:
            readRow(*record);
            break;
        case Id::Window:
            readWindow(*record);
            break;
        case Id::StandardWidth:
            readStandardWidth(*record);
            break;
        case Id::Object:
            if (auto drawing = readObject(*record, m_stream.records(), m_sheet.styles))
                postObject(drawing->object, std::move(drawing->block));
            break;
        case Id::MultipleBlank:
        case Id::MultipleRk:
            readCellRun(*record);
            break;
        default:
            if (isContent(*record))
                readCell(*record, ixfe);
        }
        return true;
    }

    void readRow(const BiffRecord& record)
    {
        // BIFF2 has no such flag in its row record, so the byte is not read there.
        const bool hidden = !isBiff2() && bitField(record.u8(12), 5, 1);
        const auto row = narrow<int16_t>(record.u16(0) + 1);
        // The top bit is not part of the height: 0x80FF means 255. A hidden row gets height 0.
        const auto height = int16_t(hidden ? 0 : record.u16(6) & INT16_MAX);
        if (height != m_sheet.layout.rowHeight)
            post({.type = SheetRecordType::Row, .run = {row, row, height}});
    }

    void readWindow(const BiffRecord& record)
    {
        const auto isShown = [&](int item) {
            // BIFF2 spends a byte on each setting, later versions a bit. The item is the byte's
            // offset in one case and the bit's number in the other.
            return (isBiff2() ? record.u8(item) : bitField(record.u8(0), item, 1)) != 0;
        };
        post({.type = SheetRecordType::Window, .window = {.gridlines = isShown(1), .headings = isShown(2)}});
    }

    void readStandardWidth(const BiffRecord& record)
    {
        constexpr int tolerance = 120;
        const int16_t width = m_sheet.twips(record.u16(0));
        // Small deviations are ignored: after 1000, a width of 1100 changes nothing, while 1130 is
        // posted and becomes the new standard.
        if (std::abs(width - m_standardWidth) > tolerance) {
            m_standardWidth = width;
            // Carries 0 for both columns, which no run from postColumns does, as those count from
            // 1.
            post({.type = SheetRecordType::Columns, .run = {0, 0, width}});
        }
    }

    Cell cellAt(int row, int column, const CellStyle& style) const
    {
        // Tested before the column is used to look up its width.
        require(column < sheet_reader::columnCount, "a cell lies outside the sheet");
        return {style, row, column, m_sheet.columnWidth(column)};
    }

    /// Neighbours in a row, each with its XF index. The record ends with the number of the last column.
    void readCellRun(const BiffRecord& record)
    {
        const bool blank = idOf(record) == Id::MultipleBlank;
        const int entryBytes = blank ? 2 : 6;
        ByteReader in(record.data);
        const int row = in.u16();
        // The two bytes kept back are the last column's number. For three blank cells 8 bytes
        // remain after the row and column; entries are read at 8, 6 and 4, and the final 2 are
        // left.
        for (int column = in.u16(); in.remaining() >= entryBytes + 2; ++column) {
            const Cell cell = cellAt(row, column, m_sheet.styles.style(in.u16()));
            blank ? postAligned(cell, left, std::nullopt) : postNumber(cell, rkValue(in.u32()));
        }
    }

    void readCell(const BiffRecord& record, std::optional<int> ixfe)
    {
        const Styles& styles = m_sheet.styles;
        // An index from a preceding record matters just to cells that carry BIFF2 attributes; the
        // others bring their own.
        Cell cell =
            cellAt(record.u16(0), record.u16(2),
                   hasBiff2Layout(record) ? styles.biff2Style(record.from(4), ixfe) : styles.style(record.u16(4)));
        const int at = valueOffset(record);
        switch (idOf(record)) {
        case Id::Integer:
            return postNumber(cell, record.u16(7));
        case Id::Number:
            return postNumber(cell, record.f64(at));
        case Id::Rk:
            return postNumber(cell, rkValue(record.u32(6)));
        case Id::BoolOrError:
            // The byte after the value decides whether it is an error code or a truth value.
            return postAligned(cell, centre, std::string((record.u8(at + 1) ? errorText : booleanText)(record.u8(at))));
        case Id::Formula:
            return readFormula(record, cell);
        case Id::RichLabel:
            // Damaged font runs cost the label its main font, but its text is still posted.
            unlessDamaged([&] { applyMainFont(record, cell); });
            [[fallthrough]];
        case Id::Label:
            return postLabel(cell, countedText(record, at));
        default:
            // Cells without a value are posted too, since their style may be visible.
            return postAligned(cell, left, std::nullopt);
        }
    }

    void applyMainFont(const BiffRecord& richLabel, Cell& cell) const
    {
        const int length = richLabel.u16(6);
        // The runs follow the text, which begins at byte 8: with 5 characters they start at 13.
        if (const auto font = mainFont(richLabel.from(8 + length), length); font && cell.isShown())
            m_sheet.styles.applyFont(*font, cell.attributes);
    }

    /// A result that is no number is marked by a NaN's upper bytes.
    void readFormula(const BiffRecord& record, const Cell& cell)
    {
        enum Result { String, Boolean, Error };
        const int at = valueOffset(record);
        // These are the two highest bytes of the stored real. If they are not both 0xFF, the eight
        // bytes are the number itself.
        if (record.u16(at + 6) != UINT16_MAX)
            return postNumber(cell, record.f64(at));
        const int result = record.u8(at), value = record.u8(at + 2);
        if (result == Boolean || result == Error)
            return postAligned(cell, centre, std::string(result == Error ? errorText(value) : booleanText(value)));
        // nextString moves on in the stream, so it is called for a text result alone. The text is
        // in a record of its own, with its length at offset 0.
        if (const BiffRecord* string = result == String ? nextString() : nullptr)
            return postLabel(cell, countedText(*string, 0));
        // Reached by a text result without its record and by unknown kinds of result; the cell
        // keeps its style but has no text.
        postAligned(cell, right, std::nullopt);
    }

    /// The first cell of a range has the range's formula between itself and its text.
    const BiffRecord* nextString()
    {
        BiffReader& records = m_stream.records();
        const BiffRecord* record = records.next();
        if (record && isAnyOf(*record, {Id::ArrayFormula, Id::SharedFormula, Id::Table, Id::TwoInputTable}))
            record = records.next();
        if (record && idOf(*record) == Id::String)
            return record;
        // The record belongs to something else, so it is put back for readRecord to handle.
        records.unread();
        return nullptr;
    }

    void postNumber(Cell cell, double value)
    {
        constexpr int twipsPerCharacterAndPoint = 12;
        if (!cell.isShown())
            return postAligned(cell, right, std::nullopt);
        CellAttributes& attributes = cell.attributes;
        // A font without a size falls back on the sheet's own, which also avoids a division by
        // zero for such cells.
        const int points = attributes.font.points > 0 ? attributes.font.points : m_sheet.layout.font.points;
        // The number of characters that fit: a width of 960 twips at 10 points gives 960 / 12 / 10
        // = 8.
        const int room = cell.width / twipsPerCharacterAndPoint / points;
        Shown shown = cell.format.show(value, {room, m_sheet.datesFrom1904});
        if (shown.color)
            attributes.textColor = *shown.color;
        // Replaces the horizontal part of the alignment and keeps the vertical one.
        if (shown.fills)
            attributes.alignment = (attributes.alignment & verticalMask) | fill;
        // No text differs from an empty one. Without any, a single "#" is posted with the fill
        // alignment, which repeats it across the cell; an empty text means that the format shows
        // nothing.
        if (!shown.text) {
            shown.text = "#";
            attributes.alignment = (attributes.alignment & verticalMask) | fill | left;
        } else if (shown.text->empty()) {
            shown.text = std::nullopt;
        }
        postAligned(cell, right, std::move(shown.text));
    }

    void postLabel(Cell cell, std::string_view text)
    {
        // A label may run on into the neighbouring cells unless its alignment already says how it
        // uses the width.
        if (!(cell.attributes.alignment & (fill | wrap | across)))
            cell.attributes.alignment |= spill;
        // Without a result the format has nothing to say about labels, and the text is posted
        // unchanged below.
        if (std::optional<Shown> shown = cell.format.showLabel(text)) {
            if (shown->color)
                cell.attributes.textColor = *shown->color;
            if (shown->fills)
                cell.attributes.alignment = (cell.attributes.alignment & verticalMask) | fill;
            return postAligned(cell, left, shown->text->empty() ? std::nullopt : std::move(shown->text));
        }
        postAligned(cell, left, std::string(text));
    }

    /// The alignment is the one that the kind of value has when its format names none.
    void postAligned(Cell cell, uint8_t horizontal, Text text)
    {
        uint8_t& alignment = cell.attributes.alignment;
        if (!(alignment & verticalMask))
            alignment |= bottom;
        // A format's own choice wins: a number with no horizontal alignment goes right, one that
        // is set to the left stays there.
        if (!(alignment & horizontalMask))
            alignment |= horizontal;
        // A hidden cell is still posted with its attributes, but its text is held back.
        postCell(cell.row, cell.column, cell.attributes, cell.isShown() ? std::move(text) : std::nullopt);
    }

    // The order of these members matters: m_sheet is read from the records of m_stream, and
    // m_standardWidth is copied from m_sheet.
    WorkbookStream m_stream;
    SheetSettings m_sheet;
    int16_t m_standardWidth;
    std::optional<int> m_ixfe; ///< for the record that follows it
};

} // namespace
} // namespace glancer::excel

SheetReaderContext* XLSINIT(IoObject* input, int32_t selector)
{
    using namespace glancer;
    // The selector is passed on as the sheet's offset. Without an input, or when the settings
    // cannot be read, the result is null.
    return input ? guarded<SheetReaderContext*>(Maker::Reader, nullptr,
                                                [&] { return new excel::ExcelReader(*input, selector); })
                 : nullptr;
}

SheetProgress XLSPROCESS(SheetReaderContext* context, SheetRecord* record)
{
    return SheetReaderContext::process(context, record);
}

int16_t XLSTHEEND(SheetReaderContext* context)
{
    return SheetReaderContext::end(context);
}
