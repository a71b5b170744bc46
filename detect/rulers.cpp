// Word processors that keep their rulers, and their commands, as lines of the text.

#include "detect/examiners.h"

#include <utility>

namespace glancer::detect {

namespace {

// Shared by the rulers of all three programs, so that a few dots or letters at the start of a line
// do not pass for one.
constexpr int shortestRuler = 10;

/// Lyrix and Uniplex draw a ruler alike, but each has some marks of its own.
FormatCode ownerOfRuler(const PaddedView& head, int begin)
{
    const int end = std::min(head.find("0A|0D", begin), head.size() - 1);
    const PaddedView ruler(asBytes(head.text(begin, end - begin)));
    const auto consistsOf = [&](ByteSet marks) { return ruler.skip(marks, 0) == ruler.size(); };
    // A line of dots alone is more likely a leader in a table of contents than a ruler.
    if (ruler.size() < shortestRuler || consistsOf("[.]"))
        return None;
    // Uniplex comes first, so a ruler made only of marks that both use, such as "L....T....R",
    // goes to it. One "%", "<" or "N" makes it Lyrix.
    if (consistsOf("[.CHIJLRT#AMac|]"))
        return Uniplex;
    return consistsOf("[.CHIJLRT%<N]") ? Lyrix : None;
}

bool isUniplexByte(uint8_t byte)
{
    return byte == 0x86 || byte == 0x89 || byte == 0xA0;
}

/// What speaks for either of the two, where a format line leaves it open.
struct Evidence {
    int uniplex = 0;
    int lyrix = 0;
};

/// `at` is the "@@" that stands on a line of its own before the format line.
FormatCode ownerOfFormatLine(const PaddedView& head, int at, Evidence evidence)
{
    static constexpr ByteMeaning<FormatCode> markers[] = {{"[~]", Uniplex}, {"0D", Lyrix}};
    static constexpr ByteMeaning<FormatCode> settings[] = {{"[a-jFW]", Lyrix}, {"[M-PS-VH[]", Uniplex}};

    // The byte before the "@@" may already tell: a tilde for Uniplex, a CR for Lyrix.
    FormatCode owner = meaningOf(head[at - 1], markers);
    // Steps over "@@" and its line break, then takes the first character of the format line that
    // belongs to one program only.
    for (at += 3; owner == None && at < head.size() && head[at] != '\n'; ++at)
        owner = meaningOf(head[at], settings);
    if (owner != None)
        return owner;

    // Runs only if nothing has spoken for either side so far, and stops at the first thing that
    // does.
    for (++at; at < head.size() && evidence.uniplex == 0 && evidence.lyrix == 0; ++at) {
        evidence.uniplex += isUniplexByte(head[at]) || head.matches("'~' 0A|40", at);
        evidence.lyrix += head.matches("0D 0A|40", at);
    }
    // A tie, also one of 0 to 0, goes to Uniplex.
    return evidence.uniplex >= evidence.lyrix ? Uniplex : Lyrix;
}

/// WordStar's rulers have one left margin and at most one right margin, as in "L----!----!----R".
bool isWordStarRuler(const PaddedView& head, int begin)
{
    bool hasLeft = false;
    bool hasRight = false;
    int at = begin;
    // The ruler ends at a hard or soft return, or at the last byte of the head.
    for (; at < head.size() - 1 && !isIn(head[at], "0D|8D"); ++at) {
        if (head[at] == 'L' && !hasLeft) {
            hasLeft = true;
            // Behind an "L" that is not the first character, the next byte is passed over
            // unchecked. A leading "L" has no such allowance.
            at += at > begin;
        } else if (head[at] == 'R' && hasLeft && !hasRight) {
            hasRight = true;
        } else if (!isIn(head[at], "[-P!#V]")) {
            return false;
        }
    }
    // The right margin may be missing, but the left one may not.
    return hasLeft && at - begin >= shortestRuler;
}

bool isWordStarRulerLine(const PaddedView& head, int at)
{
    if (head.matches("~'.RR'", at))
        return isWordStarRuler(head, at + 3);
    // Blanks may precede the ruler, with or without the high bit. What follows must be "-", "V" or
    // "L", so the other ruler marks cannot open one.
    const int begin = head.skip("20|A0", at);
    return isIn(head[begin], "[-VL]") && isWordStarRuler(head, begin);
}

} // namespace

// Reads the head once and stops at the first sure sign. A format line is decided with the evidence
// gathered up to there, so the counts must be updated before it is tested. Three control bytes
// other than line ends, or "~~", end the search with None.
Verdict examineLyrixOrUniplex(Specimen& file)
{
    const PaddedView head = file.head();
    Evidence evidence;
    int controls = 0;
    bool atLineStart = true;
    bool sawRuler = false;
    for (int at = 0; at < head.size() && controls < 3 && !head.has(at, "~~"); ++at) {
        const uint8_t byte = head[at];
        evidence.lyrix += head.has(at, "\r\n");
        evidence.uniplex += isUniplexByte(byte);
        if (head.has(at, "@@\n"))
            return ownerOfFormatLine(head, at, evidence);
        if (head.has(at, "~\n") || head.has(at, ".SNCPI"))
            return Uniplex;
        // Only the first line that looks like a ruler is examined. std::exchange must stay the
        // last operand, or other bytes would use up that one chance.
        if (atLineStart && (byte == '.' || byte == 'L') && !std::exchange(sawRuler, true)) {
            if (const Verdict verdict = ownerOfRuler(head, at))
                return verdict;
        }
        if (byte == '\n' || byte == '\r')
            atLineStart = true;
        else if (byte < ' ')
            ++controls;
        else
            atLineStart = false;
    }
    return None;
}

// A soft return after a blank or hyphen, or a ruler line, proves WordStar at once. Otherwise at
// least two dot commands or escapes are needed, together with the padding at the file's end.
bool isWordStar(Specimen& file)
{
    constexpr uint8_t escape = 0x1B;
    constexpr uint8_t endOfEscape = 0x1C;

    const PaddedView head = file.head();
    int commands = 0;
    bool atLineStart = true;
    for (int at = 0; at < head.size() - 2; ++at) {
        if (head.has(at, " \x8D\n") || head.has(at, "-\x8D\n"))
            return true;
        if (head[at] == escape) {
            // An extended character takes three bytes, 1B, the character and 1C. Any other byte in
            // the third place rules WordStar out.
            at += 2;
            if (head[at] != endOfEscape)
                return false;
            ++commands;
        } else if (atLineStart) {
            // Counts a dot with two letters and a CR or space, such as ".PA", and the ".." of a
            // comment line.
            commands += matchesAny(head, {"'.' [A-Za-z]*2 0D|20", "'..'"}, at);
            if (head.has(at, "..\r"))
                at += 3;
            if (isWordStarRulerLine(head, at))
                return true;
        }
        atLineStart = head.has(at, "\r\n") || head.has(at, "\x8D\n");
        // Steps over the first byte of the line end and the loop over the second, so the next
        // round begins on the new line's first character.
        at += atLineStart;
    }
    // WordStar fills its last sector with end-of-file marks.
    return commands >= 2 && file.tail().matches(">=121 @-8 1A*7");
}

} // namespace glancer::detect
