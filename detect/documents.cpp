// The releases and variants of word processors and page layout programs that have a header.

#include "detect/examiners.h"
#include "platform/text.h"

namespace glancer::detect {

namespace {

/// The hundredths of a version such as "5.1" or "3.25", whose first digit after the point is at `at`.
int hundredthsAt(const PaddedView& head, int at)
{
    // The first character must be a digit, which both callers check. "5.1" gives 10 and "3.25"
    // gives 25; further digits are ignored.
    return (head[at] - '0') * 10 + (isDigit(head[at + 1]) ? head[at + 1] - '0' : 0);
}

int amiProRelease(const PaddedView& head)
{
    const int at = head.skip("00-0D", 6);
    // The number in the file is not the release: 1 to 3 mean release 1, 4 means release 2 or 3,
    // and anything else gives 0.
    if (head[at] != '4')
        return isIn(head[at], "[1-3]") ? 1 : 0;
    // Releases 2 and 3 write the same number, but only 3 has these sections.
    const bool isThird = head.text(at, head.size() - 1 - at).find("[port]") != std::string_view::npos
                         || head.text(at).find("[GramStyle]") != std::string_view::npos;
    return isThird ? 3 : 2;
}

} // namespace

/// "--HD 1.2-- TX;" and the like: the version, then the part of the program that wrote the file.
Verdict examineAbility(Specimen& file)
{
    constexpr int versionAt = 5;

    const PaddedView head = file.head();
    // In "--HD 1.2-- TX;" the hyphen is found at 8 and the semicolon at 13, so the version is the
    // 3 characters from 5 and the part is read from 11.
    const int versionEnd = head.find("2D", versionAt);
    const int semicolon = head.find("[;]", versionEnd + 3);
    // The two limits keep a hyphen or semicolon from far down in the text from passing for part of
    // the header.
    if (versionEnd > 14 || !head.has(versionEnd, "-- ") || semicolon > 29
        || !matchesAny(head, {"'CO;'", "'DB;'", "'GR;'", "'SS;'", "'TX;'"}, semicolon - 2))
        return None;
    return Verdict(Ability).named(head.text(versionAt, versionEnd - versionAt));
}

/// A document names its style sheet in its second section; a style sheet has no such section.
Verdict examineAmiPro(Specimen& file)
{
    const PaddedView head = file.head();
    // Starting at 4 passes over the bracket that opens the first section.
    const int section = head.find("5B", 4);
    const bool isDocument = section < head.size() - 6 && head.has(section, "[sty]");
    return Verdict(AmiPro).version(amiProRelease(head)).variant(isDocument ? SubKind::None : SubKind::StyleSheet);
}

Verdict examineInterleaf(Specimen& file)
{
    const PaddedView head = file.head();
    // Skips leading blanks and control characters, but goes no further than 8 bytes before the
    // end, and not below 0 in a shorter head.
    const int begin = std::clamp(head.size() - 8, 0, head.skip("00-20", 0));
    if (!head.has(begin, "<!OPS"))
        return None;
    // Leaving out the first letter admits both "Version" and "version". The text is taken from 0,
    // not from the tag, so that label is also a position in the head.
    const size_t label = head.text(0, head.find("[>]", begin)).find("ersion");
    if (label == std::string_view::npos)
        return Interleaf;
    // The closing bracket is in the set so that a label without a number stops there and gives an
    // empty version, instead of picking up digits from the text.
    const int version = head.find("[0-9.>]", int(label));
    return Verdict(Interleaf).named(head.text(version, head.find("[,>]", version) - version));
}

Verdict examineMaker(Specimen& file)
{
    struct Form {
        std::string_view tag;
        Verdict verdict;
    };
    static constexpr Form forms[] = {
        {"<MIFFile", Mif},
        {"<MakerFile", FrameMaker},
        {"<MML", Mml},
        {"<Bookfile", Verdict(FrameMaker).variant(SubKind::Book)},
    };

    const PaddedView head = file.head();
    const Form* form = std::ranges::find_if(forms, [&](const Form& it) { return head.has(0, it.tag); });
    if (form == std::end(forms))
        return None;
    // One character is assumed between the tag and the version: in "<MIFFile 3.25>" the tag takes
    // 8, so the 3 is at 9 and the hundredths begin at 11.
    const int at = int(form->tag.size()) + 1;
    if (!head.matches("[1-9] 2E-FF [0-9]", at))
        return form->verdict;
    return form->verdict.version(head[at] - '0', hundredthsAt(head, at + 2));
}

Verdict examineMultiMate(Specimen& file)
{
    const PaddedView head = file.head();
    const Verdict verdict(MultiMate);
    // The marks are tested in a fixed order and the first that holds decides, so a 4 here
    // outweighs the bytes that tell the Advantage releases.
    if (head[511] == 4)
        return verdict.version(4);
    // Two bytes apart, not one byte between A and Z: the rule has always told Advantage II so.
    if (head[467] >= 'A' && head[421] <= 'Z')
        return verdict.named("Advantage II");
    if (head[465] || head[466] || head[493])
        return verdict.named("Advantage");
    // The name is what gets shown, as versionTextOf prefers it to the "3.0" that the number would
    // give.
    return head[507] == 1 ? verdict.version(3).named("3.x") : verdict;
}

/// The object identifier of the document's application profile lies near the start.
Verdict examineOda(Specimen& file)
{
    struct Profile {
        Signature identifier;
        Verdict verdict;
    };
    // The row with any byte at 4 must stay behind the rows for 1A and 24, or it would take their
    // files and lose the name.
    static constexpr Profile profiles[] = {
        {"05 00 14 83 76 00", Verdict(Oda).named("Q1-11")},    {"05 82 71 09 09 09", Verdict(Oda).named("Q1-12")},
        {"06 2B 10 02 06 00 01", Verdict(Oda).named("Q1-12")}, {"05 58 04 00 1A 00", Verdict(OdaFod).named("FOD26")},
        {"05 58 04 00 24 00", Verdict(OdaFod).named("FOD36")}, {"05 58 04 00 @5 00", OdaFod},
    };

    // Each identifier above begins with one of these, so the scan can pass over other bytes. A
    // profile with another first byte would need it added here.
    constexpr ByteSet identifierLengths = "05|06";
    // An identifier must begin within the first 65 bytes, but may run beyond them, as it is
    // compared with the full head.
    const PaddedView starts(asBytes(file.head().text(0, 65)));
    for (int at = 0; (at = starts.find(identifierLengths, at)) < starts.size(); ++at) {
        for (const Profile& profile : profiles) {
            if (file.head().matches(profile.identifier, at))
                return profile.verdict;
        }
    }
    return None;
}

Verdict examinePagemaker(Specimen& file)
{
    const bool isMac = file.head()[6] == 0x99;
    // The byte order follows the platform, so 02 04 on the Mac and 04 02 on the PC both read as
    // 0204, which is release 4.2.
    const int release = file.head(isMac ? ByteOrder::Big : ByteOrder::Little).u16(10);
    const Verdict verdict(isMac ? PagemakerMac : PagemakerDos);
    if (release >= 0x0300)
        return verdict.version(5);
    if (release >= 0x0200)
        return verdict.version(4, release == 0x0204 ? 20 : 0);
    // Any other number below 0200 leaves the version open.
    return release == 0x0005 ? verdict.version(3) : verdict;
}

/// Windows Write took the header over from Word, and added the count of its pages.
Verdict examineWordDos(Specimen& file)
{
    static constexpr ByteMeaning<SubKind> kinds[] = {
        {"00", SubKind::None},
        {"01", SubKind::Glossary},
        {"02", SubKind::StyleSheet},
        {"03", SubKind::Driver},
    };
    static constexpr ByteMeaning<Verdict> releases[] = {
        {"00", Verdict(WordDos).version(4)},
        {"01-05", Verdict(WordDos).version(5)},
        {"06|07", Verdict(WordDos).version(5, 50)},
        {"08|09", Verdict(WordDos).version(6)},
    };

    const PaddedView head = file.head();
    // A page count other than 0 settles for Windows Write, and byte 116 is then not consulted. A
    // value above 09 there gives Word without a version.
    const Verdict verdict = head.u16(96) != 0 ? WindowsWrite : meaningOf(head[116], releases, Verdict(WordDos));
    return verdict.variant(meaningOf(head[2], kinds, SubKind::Miscellaneous));
}

Verdict examineWordForWindows(Specimen& file)
{
    const PaddedView head = file.head();
    // The lowest bit of byte 11 marks a locked document; the other bits are masked off.
    return Verdict(WordForWindows).version(head[0] == 0xDB ? 2 : 1).lockedIf(head[11] & 1);
}

Verdict examineWordPerfect(Specimen& file)
{
    // These values are decimal, while the sets below are hexadecimal: 10, 44 and 45 are 0A, 2C and
    // 2D, which is why the table has no rows for them.
    enum FileType { Document = 10, MacDocument = 44, VaxDocument = 45 };
    static constexpr ByteMeaning<SubKind> auxiliaryKinds[] = {
        {"01|19", SubKind::Macro},
        {"0B|1D|21|22|2E|2F", SubKind::Dictionary},
        {"0C|25|26", SubKind::Thesaurus},
        {"10|13|14|1E|38", SubKind::Resources},
        {"11|20|29|2B", SubKind::Configuration},
        {"17|18|1B", SubKind::Hyphenation},
        {"1A|24|2A", SubKind::Driver},
    };

    const PaddedView head = file.head();
    const int major = head[10];
    const int tenths = head[11];
    switch (head[9]) {
    case Document:
        // In a document the stored major number is a code, 0 for release 5 and 2 for release 6.
        // Thus 0 and 1 in bytes 10 and 11 give 5.1. Other values are not taken for a document.
        if (tenths > 9 || (major != 0 && major != 2))
            return WordPerfectAuxiliary;
        return major == 0 ? Verdict(WordPerfect5).version(5, tenths * 10)
                          : Verdict(WordPerfect6).version(6, tenths * 10);
    case MacDocument:
        // Here the major number is the release itself. Out of range, the format is kept and the
        // version left open.
        return major <= 9 && tenths <= 9 ? Verdict(WordPerfectMac).version(major, tenths * 10) : WordPerfectMac;
    case VaxDocument:
        return Verdict(WordPerfectAuxiliary).version(4, 20).variant(SubKind::Vax);
    default:
        return Verdict(WordPerfectAuxiliary).variant(meaningOf(head[9], auxiliaryKinds, SubKind::Miscellaneous));
    }
}

Verdict examineWordStar2000(Specimen& file)
{
    const PaddedView head = file.head();
    // Where the longer header has "se" at 49 and FF at 51, the version follows at 52.
    const int at = head.matches("@49 'se' FF") ? 52 : 9;
    if (!isIn(head[at], "[1-9]"))
        return WordStar2000;
    // Without a point and a digit the minor version is 0: "3.5" gives 3 and 50, a lone "3" gives 3
    // and 0.
    const bool hasMinor = head.matches("'.' [0-9]", at + 1);
    return Verdict(WordStar2000).version(head[at] - '0', hasMinor ? hundredthsAt(head, at + 2) : 0);
}

/// The release shows only in the text's first block, two block numbers away. Blocks count from 1.
Verdict examineWpsPlus(Specimen& file)
{
    constexpr int blockBytes = 512;

    const int indexBlock = file.head().u16(12);
    // Block 1 is the one that holds this number, so an index can begin at block 2 at the earliest.
    if (indexBlock < 2)
        return None;
    // Block 3, for example, begins at 2 * 512 = 1024.
    const Bytes index = file.read((indexBlock - 1) * blockBytes, blockBytes);
    // Two blocks are read because the mark lies at a distance given by the text block itself,
    // which may reach past its first 512 bytes.
    const Bytes block = file.read((PaddedView(index).u16(14) - 1) * blockBytes, 2 * blockBytes);
    const PaddedView text(block);
    // The distance is read by u16 but the mark by be16, high byte first, so FD must come before 00
    // in the file.
    const int mark = text.be16(text.u16(0) + 2);
    return Verdict(WpsPlus).version(mark == 0xFD00 ? 4 : mark == 0x5200 ? 3 : 0);
}

} // namespace glancer::detect
