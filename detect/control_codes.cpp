// Word processors without a header, which give themselves away by the codes that they strew into the text.

#include "detect/examiners.h"
#include "platform/text.h"

namespace glancer::detect {

namespace {

bool hasWordEraName(Specimen& file)
{
    // The extension runs from the first dot, so "A.B.GL" gives "B.GL" and is not taken.
    const size_t dot = file.name().find('.');
    const std::string extension = dot == std::string_view::npos ? "" : toUpper(file.name().substr(dot + 1));
    return extension == "GL" || extension == "FR" || (extension == "DC" && file.head()[230] == '1');
}

// Expects the position just behind the opening guillemet.
bool isKnownXyWriteCommand(const PaddedView& head, int at)
{
    return matchesAny(
        head, {"[RL] 'M' [0-9]", "[SI] 'P' [0-9]", "'F' [RLC] AF", "'MD' @4 AF", "'R' @2 'A' AF", "'P' [GN] AF"}, at);
}

/// A function code of WordPerfect 4.2. Most end with the byte that they begin with.
struct FunctionCode {
    ByteSet first;
    // distance from the first byte to its repeat; 0 compares the byte with itself and so demands
    // nothing
    int repeatedAt;
    int weight;
    // the scan jumps to the repeated byte, so that the bytes between do not count as text
    bool isSkipped;
    Signature body;
    int ascendingAt[2]; ///< pairs of bytes, such as two margins, of which the first is not the greater
};

// The first row that fits is taken, so DC may return after 8 bytes or after 31. C0 10 46 08 4A C0
// fits the first row: 10 is not above 46, 08 is not above 4A, and C0 returns at 5.
constexpr FunctionCode functionCodes[] = {
    {"C0", 5, 1, true, "", {1, 3}},
    {"C3", 4, 2, false, "@1 00|01"},
    {"C6", 3, 2, false, "@1 00-08*2"},
    {"C9", 41, 1, true},
    {"D1", 0, 2, false, "@3 FF FF", {5}},
    {"D2", 0, 2, false, "@3 FF", {4}},
    {"D5", 3, 2, false, "@1 00-0F*2"},
    {"D6", 5, 1, true, "@1 A0-FF @3 A0-FF"},
    {"DA", 3, 2, false, "@1 00-03*2"},
    {"DB", 3, 2, false, "@1 00-20*2"},
    {"DC", 8, 1, false},
    {"DC", 31, 1, false},
    {"DD", 23, 1, true, "", {2, 13}},
    {"DE", 3, 1, true, "", {1}},
    {"DF", 2, 1, false, "@1 00-BE"},
    {"DF", 3, 1, false, "@1 BF 00-BE"},
    {"E3", 149, 2, false, "@5 00-05 @11 00-10"},
    {"EC", 3, 2, false, "@1 00|01"},
    {"ED", 0, 2, false, "@1 00-0F|20 00"},
    {"F2", 0, 2, false, "@1 00|01 @4 00"},
    {"C2|CA|CF|E1|E7|E8", 2, 1, true},
    {"C1|CC|CE|D3|D4|D8|D9|E0", 3, 1, true},
    {"C5|C7|CB|D0|E4|F0", 5, 1, true},
    {"C8", 7, 1, true},
    {"E5", 22, 1, false},
    {"E6", 10, 1, false},
    {"EB", 31, 1, false},
    {"EE", 43, 1, false},
    {"EF", 17, 1, false, ">=23"},
    {"F1", 105, 1, false},
    {"F3", 99, 1, false},
};

constexpr uint8_t firstFunctionCode = 0xC0;

const FunctionCode* functionCodeAt(const PaddedView& head, int at)
{
    if (head[at] < firstFunctionCode)
        return nullptr;
    // A 0 in ascendingAt stands for no pair, which is what the rows that leave it out contain.
    const auto ascends = [&](int pair) { return pair == 0 || head[at + pair] <= head[at + pair + 1]; };
    const auto* code = std::ranges::find_if(functionCodes, [&](const FunctionCode& row) {
        return head[at + row.repeatedAt] == head[at] && isIn(head[at], row.first) && head.matches(row.body, at)
               && std::ranges::all_of(row.ascendingAt, ascends);
    });
    return code == std::end(functionCodes) ? nullptr : code;
}

// Tells the codes whose end is found by looking for the same byte again, not at a fixed distance.
bool hasVariableLength(uint8_t code)
{
    return code >= firstFunctionCode && isIn(code, "D7|DC|DF|E2|E5|E6|E9-EB|ED-F3");
}

} // namespace

bool isCeoWrite(Specimen& file)
{
    const PaddedView head = file.head();
    for (int at = 0; at < head.size(); ++at) {
        if (head.has(at, "\x1E\x1F") && isDigit(head[at + 2]))
            return true;
        // At least 9 of the 16 bytes behind the mark must be 90.
        if (head.has(at, "\n.# ") && std::ranges::count(head.text(at + 4, 16), '\x90') > 8)
            return true;
    }
    return false;
}

bool isWordEra(Specimen& file)
{
    const PaddedView head = file.head();
    int codes = 0;
    for (int at = 0; at < head.size(); ++at) {
        if (head[at] == '\\' && head.matches("[<>IBctUXDOuxdo] '\\'", at + 1)) {
            ++codes;
            at += 2;
        }
    }
    return codes >= 4 || (head.size() < 10 && head.text().ends_with('\f')) || hasWordEraName(file);
}

/// Every line begins with a command to the printer's carriage.
bool isIbm1403(Specimen& file)
{
    constexpr ByteSet carriageControls = "01|03|09|0B|11|13|19|1B|89|8B";
    constexpr ByteSet ebcdicNewLine = "15";

    const PaddedView head = file.head();
    // Four new lines are enough, as the fifth line is judged by its first byte alone. A line that
    // begins otherwise ends the search.
    for (int line = 0, at = 0; isIn(head[at], carriageControls); at = head.find(ebcdicNewLine, at) + 1) {
        if (++line == 5)
            return true;
    }
    return false;
}

/// Commands stand between the guillemets of code page 437.
bool isXyWrite(Specimen& file)
{
    constexpr uint8_t opening = 0xAE;
    constexpr uint8_t closing = 0xAF;

    const PaddedView head = file.head();
    int opened = 0;
    int closed = 0;
    int controls = 0;
    // Stops at the fourth close, or as soon as a close comes without its opening.
    for (int at = 0; at + 2 < head.size() && closed <= opened && closed <= 3; ++at) {
        if (head[at] < ' ' && !isIn(head[at], "09|0A|0D") && ++controls == 3)
            return false;
        if (head[at] == opening && !head.matches("[A-Z]*2", at + 1))
            return false;
        // A known command counts twice, once as a pair here and once by its own guillemets. Two
        // commands PG therefore reach 4 opened and 4 closed, where it takes four unknown ones.
        const bool countsAsPair = head[at] == opening ? isKnownXyWriteCommand(head, at + 1) : head.has(at, "\xFF\x81");
        opened += countsAsPair + (head[at] == opening);
        closed += countsAsPair + (head[at] == closing);
    }
    return closed > 3 && closed <= opened;
}

bool isWordPerfect42(Specimen& file)
{
    const PaddedView head = file.head();
    // A head below 100 bytes gets one point in advance, so that a single code of weight 2 reaches
    // the 3 that mostly text needs.
    int weight = head.size() < 100 ? 1 : 0;
    int printable = 0;
    int other = 0;
    uint8_t openCode = 0;
    for (int at = 0; at < head.size() - 8; ++at) {
        if (openCode == 0) {
            if (const FunctionCode* code = functionCodeAt(head, at)) {
                weight += code->weight;
                at += code->isSkipped ? code->repeatedAt : 0;
            } else {
                ++(head[at] >= ' ' && head[at] <= '~' ? printable : other);
            }
        }
        // With enough weight, 20 printable and 9 other bytes pass, since 18 is below 20; with 10
        // others they do not.
        const bool isMostlyText = weight > 2 && 2 * other < printable;
        // Text may be all but absent if the codes weigh more and the scan has come past byte 500.
        const bool isAllCodes = weight > 3 && printable < 5 && other <= printable && at > 500;
        if (isMostlyText || isAllCodes)
            return true;
        // Inside a span nothing is counted until its opening byte returns. A code of variable
        // length that fits no row counts as other, but still opens a span.
        if (head[at] == openCode)
            openCode = 0;
        else if (openCode == 0 && hasVariableLength(head[at]))
            openCode = head[at];
    }
    return false;
}

} // namespace glancer::detect
