#pragma once

#include "include/sheet_reader.h"
#include "readers/excel/records.h"

namespace glancer::excel {

/// Two colour numbers and the pattern that mixes them.
struct Pattern {
    int pattern, foreground, background;
};

/// Excel's standard colours. A pattern is shown as the one colour that it averages to.
class Palette {
public:
    explicit Palette(Version version);

    SheetColor color(int number) const;
    SheetColor cellFill(Pattern fill) const;
    SheetColor shapeFill(Pattern fill) const;

private:
    /// The numbers around the palette stand for the system's colours.
    bool holds(int number) const;
    SheetColor blend(Pattern fill, int tenthsOfForeground) const;

    int m_end;
};

} // namespace glancer::excel
