#pragma once

#include <QString>

namespace glancer::display {

struct Search {
    QString text;
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;

    /// Where the first match begins at or after `from` or, upward, the last at or before it; -1 for none.
    qsizetype indexIn(QStringView haystack, qsizetype from) const;
    bool occursIn(QStringView haystack) const { return indexIn(haystack, down ? 0 : haystack.size()) >= 0; }
};

} // namespace glancer::display
