// IBM's Script has control words such as ".sp" and GML tags such as ":h1.", in ASCII or in EBCDIC.

#include "detect/examiners.h"
#include "platform/text.h"

#include <array>

namespace glancer::detect {

namespace {

// The two letters behind the period, in capitals because both decoders give capitals.
constexpr Signature controlWords[] = {"'A' [AMPR]",
                                      "'B' [CFLMRX]",
                                      "'C' [BCDEGLMPST]",
                                      "'D' [ACDFHLMRSU]",
                                      "'E' [CFLMS]",
                                      "'F' [LNO]",
                                      "'G' [OS]",
                                      "'H' [0-6RWY]",
                                      "'I' [CEFLMNRSTX]",
                                      "'JU'",
                                      "'KP'",
                                      "'L' [BILOSTY]",
                                      "'M' [CEGS]",
                                      "'N' [FL]",
                                      "'O' [CFR]",
                                      "'P' [AFILMNOTWX]",
                                      "'Q' [QU]",
                                      "'R' [CDEFHINV]",
                                      "'S' [ABCEIKOPSUVX]",
                                      "'T' [ABCDEHIMPRSUY]",
                                      "'U' [CDNPSW]",
                                      "'V' [RT]",
                                      "'W' [FSZ]"};

// A tag is told by its first letters and then by its length: the character at that distance must
// be one that ends a tag.
struct GmlTag {
    Signature beginning;
    int length; ///< with the colon
};

// The first row that matches holds.
constexpr GmlTag gmlTags[] = {
    {"'ABST'", 9},     {"'APPE'", 9},     {"'ADDR'", 8},    {"'ABTE'", 7},     {"'AUTH'", 7},        {"'ALIN'", 6},
    {"'BACK'", 6},     {"'BODY'", 5},     {"'CIT'", 4},     {"'C'", 2},        {"'DOCN'", 7},        {"'DDHD'", 5},
    {"'DATE'", 5},     {"'DTHD'", 5},     {"'D' [DLT]", 3}, {"'ETAB'", 7},     {"'EXMP'", 5},        {"'ETHD'", 5},
    {"'FIGL'", 8},     {"'FIG' [CR]", 7}, {"'FRON'", 7},    {"'FNRE'", 6},     {"'FIG'", 4},         {"'FN'", 3},
    {"'GDOC'", 5},     {"'GL'", 3},       {"'H' [0-6]", 3}, {"'HP' [0-3]", 4}, {"'HDRE'", 6},        {"'I' [1-3]", 3},
    {"'IH' [1-3]", 4}, {"'IREF'", 5},     {"'INDE'", 6},    {"'LIRE'", 6},     {"'L' [IPQ]", 3},     {"'NOTE'", 5},
    {"'OFSM'", 8},     {"'OL'", 3},       {"'PREF'", 8},    {"'PSC'", 4},      {"'PC'", 3},          {"'P'", 2},
    {"'Q'", 2},        {"'RDEF'", 5},     {"'ROW'", 4},     {"'SL'", 3},       {"'TITL' @5 'P'", 7}, {"'TITL'", 6},
    {"'TLIS'", 6},     {"'TDES'", 6},     {"'TABL'", 6},    {"'TNOT'", 6},     {"'TCAP'", 5},        {"'TREF'", 5},
    {"'T0C'", 4},      {"'THD'", 4},      {"'UL'", 3},      {"'XMP'", 4},
};

// No row of gmlTags may be longer than this. The buffer in isKnownWord holds one character more,
// for the one that ends the tag.
constexpr int longestTag = 9;

/// The part of code page 037 that control words are made of, in capitals.
char fromEbcdic(uint8_t byte)
{
    struct Run {
        uint8_t first;
        std::string_view characters;
    };
    // 45 decodes to a period too, but it opens no word, since Encoding looks for 4B there. It can
    // still end a tag.
    static constexpr Run runs[] = {
        {0x0D, "\r"},        {0x25, "\n"},        {0x40, " "},         {0x45, "."},          {0x4B, "."},
        {0x5E, ";"},         {0x7A, ":"},         {0x81, "ABCDEFGHI"}, {0x91, "JKLMNOPQR"},  {0xA2, "STUVWXYZ"},
        {0xC1, "ABCDEFGHI"}, {0xD1, "JKLMNOPQR"}, {0xE2, "STUVWXYZ"},  {0xF0, "0123456789"},
    };
    for (const Run& run : runs) {
        // A byte below the run wraps round to a huge index and fails the same test as one above
        // it. C3 - C1 and 83 - 81 are both 2, so both give "C".
        if (const size_t index = byte - run.first; index < run.characters.size())
            return run.characters[index];
    }
    // 0 is neither a letter nor a separator, and so fails whichever test it meets.
    return 0;
}

char fromAscii(uint8_t byte)
{
    return toUpper(char(byte));
}

// The raw bytes stand beside the decoder, so the scan can find where a word begins without
// decoding the text.
struct Encoding {
    uint8_t period, colon, semicolon, lineFeed;
    char (*decode)(uint8_t);

    bool beginsWord(const PaddedView& head, int at) const
    {
        return (head[at] == period || head[at] == colon)
               && (at == 0 || head[at - 1] == semicolon || head[at - 1] == lineFeed);
    }
};

// The bytes of a row must decode to the characters they stand for, as isKnownWord looks for the
// period in the decoded word.
constexpr Encoding encodings[] = {{'.', ':', ';', '\n', fromAscii}, {0x4B, 0x7A, 0x5E, 0x25, fromEbcdic}};

bool isKnownWord(const PaddedView& head, int at, const Encoding& encoding)
{
    std::array<uint8_t, longestTag + 1> decoded;
    // The position is a copy, so reading ahead here does not move the caller's scan.
    for (uint8_t& character : decoded)
        character = encoding.decode(head[at++]);
    const PaddedView word(decoded);
    const auto begins = [&](Signature letters) { return word.matches(letters, 1); };

    // In ".sp 2" the letters are at 1 and 2, and the blank at 3 ends the word.
    if (word[0] == '.')
        return isIn(word[3], "[ ;\r\n]") && std::ranges::any_of(controlWords, begins);
    // The first row whose letters fit decides alone. ":pscx" fits "PSC" and fails for want of a
    // separator at 4; the later row "P" is not tried. ":h1." passes with its period at 3.
    const GmlTag* tag = std::ranges::find_if(gmlTags, begins, &GmlTag::beginning);
    return tag != std::end(gmlTags) && isIn(word[tag->length], "[ .\r\n]");
}

} // namespace

bool isDcfScript(Specimen& file)
{
    const PaddedView head = file.head();
    // The first word settles the encoding.
    std::span<const Encoding> candidates = encodings;
    int knownWords = 0;
    // The scan ends at the first zero byte, which the view must also give past the end of the
    // head.
    for (int at = 0; head[at] != 0 && knownWords < 4; ++at) {
        const auto encoding = std::ranges::find_if(candidates, [&](auto& it) { return it.beginsWord(head, at); });
        if (encoding != candidates.end()) {
            // An unknown word adds nothing to the count and takes nothing away, but it settles the
            // encoding just as a known one does.
            knownWords += isKnownWord(head, at, *encoding);
            // With both rows kept, the encodings would mix: 25 and 4B, line feed and period in
            // EBCDIC, are "%" and "K" in ASCII.
            candidates = {encoding, 1};
        }
    }
    return knownWords == 4;
}

} // namespace glancer::detect
