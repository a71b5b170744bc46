/*
 * Builds test files as byte strings put inside one another, from single records up to whole
 * documents. opRecord() supplies the common framing, withBlock() nests Excel records in it, and
 * ExcelChart::file() assembles a chart from its fields. The Harvard builders wrap drawings, charts
 * or symbols in the same way, so a test spells out only the part it is about.
 */
#pragma once

// Builders of small Excel charts and Harvard Graphics files, for the tests and as seeds for fuzzing.

#include "engines/vector/excel/records.h"
#include "filters/vector/tests/drawings.h"

namespace glancer::test {

// The size counts the data alone, without the 4 octets in front: 3 octets of data make a record of
// 7.
inline Data opRecord(auto op, const Data& data = {})
{
    return {le16(op, data.size()), data};
}

inline Data withBlock(excel::Id id, const Data& data, const Data& block)
{
    return {opRecord(id, data), opRecord(excel::Id::Begin), block, opRecord(excel::Id::End)};
}

// The length is a single octet, so a text can have at most 255.
inline Data seriesText(const Data& text)
{
    return opRecord(excel::Id::SeriesText, {le16(0), u8(text.size()), text});
}

inline Data chartText(int x, int y, const Data& text, int flags = 0)
{
    return withBlock(excel::Id::Text, {zeros(8), le32(x, y, 0, 0), le16(flags)}, seriesText(text));
}

/// 8,500 by 6,000, so that a character is 100 wide. The series are named S0, S1, ... and the categories C0, C1, ...
struct ExcelChart {
    std::vector<std::vector<double>> series;
    Data group;       ///< the kind of chart, its axes and legend
    Data firstSeries; ///< formats of that series alone
    Data topLevel;
    int version = 4;
    Data size = le32(8500, 6000);

    Data file() const
    {
        using enum excel::Id;
        // Taken from the first series, so the others should have as many values; the labels and
        // the sheet's dimensions are based on it.
        const size_t categories = series.empty() ? 0 : series.front().size();
        const bool isOld = version == 2;
        // Cells of version 2 have 3 octets between position and value, later ones 2.
        const auto cell = [&](excel::Id id, size_t row, size_t column, const Data& value) {
            return opRecord(id, {le16(row, column), zeros(isOld ? 3 : 2), value});
        };

        // Gathered in one pass but kept apart, because the definitions go inside the Chart block
        // and the cells after it.
        ByteWriter definitions, cells;
        // The name is "C" and one character, a digit only for the first ten rows.
        for (size_t row = 0; row < categories; ++row)
            cells.bytes(cell(isOld ? Label2 : Label, row, 0, {isOld ? u8(2) : le16(2), u8('C', '0' + row)}));
        for (size_t column = 0; column < series.size(); ++column) {
            definitions.bytes(
                withBlock(Series, zeros(8), {seriesText(u8('S', '0' + column)), column ? Data() : firstSeries}));
            // Values start below the labels. With 3 categories and 2 series the labels take rows 0
            // to 2 of column 0 and the values rows 3 to 5 of columns 0 and 1, hence the 2 *
            // categories rows in the dimensions.
            for (size_t row = categories; const double value : series[column])
                cells.bytes(cell(isOld ? Number2 : Number, row++, column, ByteWriter().f64(value).data()));
        }
        return {opRecord(isOld          ? Bof2
                         : version == 3 ? Bof3
                                        : Bof4,
                         {le16(0, excel::chartDocument), zeros(isOld ? 0 : 2)}),
                withBlock(Chart, {le32(0, 0), size},
                          {definitions.data(), withBlock(ChartFormat, zeros(18), group), topLevel}),
                opRecord(isOld ? Dimensions2 : Dimensions, le16(0, 2 * categories, 0, series.size())), cells.data(),
                opRecord(Eof)};
    }
};

/// 2,000 by 1,500. The drawing is cut in two between its parts.
inline Data harvardPresentation(const Data& firstPart, const Data& rest = {})
{
    return {"HGB3",
            opRecord(0, zeros(4)),
            opRecord(516, {zeros(8), le16(0, 0, 2000, 1500)}),
            opRecord(612, {zeros(16), firstPart}),
            opRecord(614, {rest, opRecord(0x1FFF)}),
            opRecord(517),
            opRecord(1)};
}

inline Data harvardText(const Data& box, float size, int alignment, const Data& text)
{
    const Data attributes{u8(0, 0, 255, 0, 0, 0), zeros(4), ByteWriter().f32(size).data(), le16(alignment)};
    return opRecord(0x10B0, {padded(le16(62, 46), 38), box, attributes, text, u8(0)});
}

inline Data harvardElement(int kind, const Data& fields)
{
    // No size is stored for the fields; the words behind them close the element, so several can be
    // strung together for harvardChart().
    return {le16(20, 3, kind, 0), fields, le16(19, 0)};
}

inline Data harvardChart(const Data& elements)
{
    return {"Falc", opRecord(0, zeros(4)), opRecord(300, elements), opRecord(1)};
}

/// Symbol 1 is the only one, in a box of 1,000 by 500.
inline Data harvardSymbols(const Data& elements)
{
    // The mark and the three padded parts come to 4 + 60 + 120 + 240 = 424 octets, the number held
    // in the third, so the paddings and that number belong together.
    return {"smbl",
            padded(le16(0, 4), 60),
            padded(le16(0, elements.size()), 120),
            padded(le32(0, 424), 240),
            le16(0, 0, 1000, 500),
            elements};
}

} // namespace glancer::test
