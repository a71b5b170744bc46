/*
 * Turns the records of a single-sheet worksheet into layout settings and posted cells. Settings
 * fill the layout, widths and hidden columns; cells are then formatted with the widths known by
 * that time. A formula with a text result posts nothing itself, and the String record after it
 * supplies the cell.
 */
#include "readers/lotus/cell_format.h"
#include "readers/lotus/lotus_reader.h"

#include <cmath>

namespace glancer::lotus {
namespace {

// Releases 1 and 2. A cell begins with its format, column and row.
class Release2Reader final : public LotusReader {
public:
    explicit Release2Reader(IoObject& input)
        : LotusReader(input, Release::Two, 0)
    {
        // Called here and not in the base constructor, where a virtual call would not yet reach
        // the overrides below.
        readUpToFirstCell();
    }

private:
    static constexpr int valueOffset = 5;

    void readSetting(const BiffRecord& record) override
    {
        switch (Id2(record.type)) {
        case Id2::Range:
            // The record gives the last column and row counted from 0, so a last column of 5 makes
            // 6 columns, and -1 makes none.
            m_layout.columns = saturated(record.i16(4) + 1);
            m_layout.rows = saturated(record.i16(6) + 1);
            break;
        case Id2::Window:
            setDefaultWidth(narrow<uint8_t>(record.u16(6)));
            break;
        case Id2::ColumnWidth:
            m_widths[record.u8(0)] = record.u8(2);
            break;
        case Id2::HiddenColumns:
            // One bit for each column, the lowest first: column 10 is bit 2 of byte 1.
            for (int column = 0; column < sheet_reader::columnCount; ++column)
                m_hiddenColumns[column] = record.u8(column / 8) >> column % 8 & 1;
            break;
        default:
            break;
        }
    }

    void readCell(const BiffRecord& record) override
    {
        using namespace sheet_align;
        const auto id = Id2(record.type);
        const CellFormat format{record.u8(0)};
        const int column = record.u8(1), row = record.u16(3);
        if (format.hidesCell() && id != Id2::Label)
            return;

        if (id == Id2::Label || id == Id2::String) {
            const bool prefixed = id == Id2::Label;
            // A label has its alignment prefix at 5 and its text at 6, while a formula's text
            // starts at 5. Fewer than two bytes from there on post no cell.
            const int textOffset = valueOffset + prefixed;
            if (record.size() > textOffset + 1)
                postText(row, column, alignmentOfPrefix(prefixed ? record.u8(valueOffset) : 0),
                         std::string(record.text(textOffset)));
        } else if (const Text text = valueText(record, format, m_widths[column])) {
            postText(row, column, right | bottom, *text);
        }
    }

    /// A formula marks NA by the sign of what is not finite, ERR as infinity, and a text that follows as a NaN.
    static Text valueText(const BiffRecord& record, CellFormat format, int width)
    {
        const auto id = Id2(record.type);
        const double value = id == Id2::Integer ? record.i16(valueOffset) : record.f64(valueOffset);
        // The sign is tested before the NaN, since a negative NaN means NA and must not be taken
        // for a formula awaiting its text.
        if (!std::isfinite(value) && std::signbit(value))
            return format.notAvailableText();
        if (std::isnan(value) && id == Id2::Formula)
            return std::nullopt;
        return format.numberText(value, width);
    }
};

} // namespace

std::unique_ptr<LotusReader> openRelease2(IoObject& input)
{
    return std::make_unique<Release2Reader>(input);
}

} // namespace glancer::lotus
