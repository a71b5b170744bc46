/*
 * Tries one candidate at a time and moves one character past each that fails the whole-word test.
 */
#include "display/search.h"

namespace glancer::display {

qsizetype Search::indexIn(QStringView haystack, qsizetype from) const
{
    const auto sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto isWordAt = [&](qsizetype at) {
        return at >= 0 && at < haystack.size() && haystack[at].isLetterOrNumber();
    };
    // Upward, no match can begin past size minus length. For a haystack shorter than the text that
    // is negative, and the loop never runs.
    if (!down)
        from = std::min(from, haystack.size() - text.size());
    while (from >= 0 && !text.isEmpty()) {
        const qsizetype at =
            down ? haystack.indexOf(text, from, sensitivity) : haystack.lastIndexOf(text, from, sensitivity);
        if (at < 0 || !wholeWord || (!isWordAt(at - 1) && !isWordAt(at + text.size())))
            return at;
        // Upward from 0 this gives -1 and ends the loop; lastIndexOf would take -1 as the last
        // character.
        from = down ? at + 1 : at - 1;
    }
    return -1;
}

} // namespace glancer::display
