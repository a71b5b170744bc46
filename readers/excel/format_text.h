#pragma once

#include "readers/excel/number_format.h"

#include <vector>

namespace glancer::excel {

/// A format of the workbook's own, shown element by element as its text says: up to three sections for positive
/// numbers, negative ones and zero, then one for texts; each of digits or date fields, literal text and a colour.
/// A section may name the numbers that it shows by a condition in brackets; languages in brackets are passed over.
class FormatText {
public:
    /// The code page is that of the text's letters.
    FormatText(std::string_view text, int codePage);

    Shown number(double value, NumberSetting setting) const;
    /// Nothing where the format leaves texts as they stand.
    std::optional<Shown> label(std::string_view text) const;

    enum class Kind : uint8_t {
        Literal,
        Digit, ///< 0, # or ?
        Point,
        Grouping,
        Thousandth, ///< a comma after the digits: shows the number in thousands
        Percent,
        Exponent, ///< E+ or E-
        Bar,      ///< between the numerator and the denominator
        Text,     ///< @
        General,
        Year,
        Month,
        Day,
        Hour,
        Minute,
        Second,
        HalfDay, ///< AM/PM or A/P, in the case written
        ElapsedHours,
        ElapsedMinutes,
        ElapsedSeconds,
        Tenths, ///< of a second: as many digits as its width
    };

    struct Element {
        Kind kind;
        std::string text; ///< as written; what a literal shows
        int width = 1;    ///< letters of a date field
    };

    /// Such as [<=-25]: the numbers that a section shows.
    struct Condition {
        enum class Test : uint8_t { Less, LessOrEqual, Equal, NotEqual, GreaterOrEqual, Greater };
        Test test;
        double bound;

        bool isMetBy(double value) const;
        /// A section for such numbers shows them without their minus.
        bool isMetOnlyByNegatives() const;
    };

    struct Section {
        std::vector<Element> elements;
        std::optional<SheetColor> color;
        std::optional<Condition> condition;
        bool fills = false; ///< a literal repeats its character across the cell
        bool isDate = false;
        bool isText = false;
    };

private:
    struct Choice {
        const Section* section;
        bool keepsSign;
    };
    Choice numberSection(double value) const;

    std::vector<Section> m_sections;
    size_t m_numberSections = 0;
    std::optional<size_t> m_textSection;
};

/// A section of digits shows a number that is not negative.
std::string numberText(const FormatText::Section& section, double value, NumberSetting setting);
/// Nothing for a negative number, or one beyond the year 9999.
std::optional<std::string> dateText(const FormatText::Section& section, double value, bool datesFrom1904);

} // namespace glancer::excel
