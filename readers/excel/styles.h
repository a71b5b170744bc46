#pragma once

#include "readers/excel/number_format.h"
#include "readers/excel/palette.h"

#include <array>

namespace glancer::excel {

struct CellStyle {
    CellAttributes attributes{.fill = sheet_color::white};
    NumberFormat format;
};

/// A workbook's fonts, number formats and cell formats (XF records), which refer to each other by their numbers.
class Styles {
public:
    explicit Styles(Version version);

    Version version() const { return m_version; }
    const Palette& palette() const { return m_palette; }

    /// Takes the record in, if it is one of the three kinds or names the code page. A damaged one throws, but has used
    /// up its number.
    void read(const BiffRecord& record);

    CellStyle style(int xfIndex) const;
    /// A BIFF2 cell carries three bytes of attributes in place of an index. Their number 63 stands for the XF
    /// of an IXFE record in front of the cell, if there is one.
    CellStyle biff2Style(ByteReader attributes, std::optional<int> ixfe) const;
    SheetColor fillOf(int xfIndex) const;
    /// Sets the font and the text colour, if the font is known.
    void applyFont(int index, CellAttributes& attributes) const;

private:
    struct Font {
        SheetFont font;
        SheetColor color;
    };

    struct Xf {
        int font = 0;
        int format = 0;
        CellAttributes attributes{.fill = sheet_color::none};
    };

    void readFont(const BiffRecord& record);
    void readFormat(const BiffRecord& record);
    void readEarlyXf(const BiffRecord& record);
    void readXf(const BiffRecord& record);
    void setBorder(Xf& xf, CellAttributes::Side side, int style, int colorNumber) const;
    NumberFormat format(int index) const;
    /// Of the letters of the workbook's texts.
    int codePage() const;
    /// The formats whose numbers lie beyond it are not kept.
    size_t formatLimit() const;

    Version m_version;
    Palette m_palette;
    std::optional<int> m_codePage;
    std::vector<Font> m_fonts;
    std::vector<Xf> m_xfs;
    // BIFF5 numbers a workbook's own formats from 164, and 50 of them are kept. A format that is stored under a lower
    // number takes the place of the built-in one: other programs number theirs from 5 up.
    static constexpr size_t firstCustomFormat = 164, mostCustomFormats = 50;
    std::array<std::optional<NumberFormat>, firstCustomFormat + mostCustomFormats> m_formats;
    size_t m_formatCount = 0;
};

} // namespace glancer::excel
