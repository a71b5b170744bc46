/*
 * Recognises files for which the first byte is no sure guide, or whose mark is so short that its
 * place among the other rules matters. Many signatures look only at bytes further in, and rows
 * with anyHead leave the decision entirely to their function. The functions above the table are
 * such checks: they test offsets, sizes and lines that belong together in the format, and one of
 * them reads a name. orderedRules hands the table out, and its sequence is part of its meaning.
 */
#include "detect/examiners.h"

namespace glancer::detect {

namespace {

// Both marks of a pair have to be present. A file that begins with Z or P and a NUL has them a few
// bytes further on than one without, and each of the two layouts allows two pairs of offsets.
bool isMass11(Specimen& file)
{
    const PaddedView head = file.head();
    return head.matches("[ZP] 00") ? matchesAny(head, {"@82 1C @285 1D", "@94 1C @298 1D"})
                                   : matchesAny(head, {"@80 1C @281 1D", "@90 1C @291 1D"});
}

// Targa has no mark at its start, so its row matches on loose ranges of bytes. A width at 12 and a
// height at 14 that are not 0 rule out many chance matches.
bool hasTargaSize(Specimen& file)
{
    return file.head().u16(12) != 0 && file.head().u16(14) != 0;
}

// The format line is found in one of two ways. A file that begins with a version such as "4.0" has
// it directly behind a header of 512 bytes; one that begins with three spaces has it somewhere
// inside those 512.
bool isOfficeWriter(Specimen& file)
{
    constexpr Signature formatLine = "B3 [123QHW] FA|10|4E|50|5B|5D";
    constexpr int headerBytes = 512;

    const PaddedView head = file.head();
    if (!head.has(0, "   "))
        return head.matches("[0-9] '.' [0-9]") && head.matches(formatLine, headerBytes);
    // Only the first B3 is tried. If another byte pattern follows it, the file is refused even if
    // a later B3 would fit.
    const int at = head.find("B3", 3);
    return at < headerBytes && head.matches(formatLine, at);
}

bool hasWangFormatLine(Specimen& file)
{
    const PaddedView head = file.head();
    // The row has matched 249 and 250, so the line goes on from 251 with tabs marked 02 and
    // spaces. It must close with 03 by offset 500, which is why the row asks for at least 501
    // bytes.
    const int end = head.skip("02|20", 251);
    return end <= 500 && head[end] == 0x03;
}

Verdict examineWritingAssistant(Specimen& file)
{
    const PaddedView head = file.head();
    // The byte at 648 is the length of the name behind it: 3 takes bytes 649 to 651. More than 5
    // cannot be such a length here, and the name is left empty rather than filled with stray
    // bytes.
    return Verdict(WritingAssistant).named(head[648] <= 5 ? head.text(649, head[648]) : "");
}

// Backs up rows whose signatures are short or mostly zeros. A file of 2048 bytes passes and one of
// 2050 does not.
bool hasWholeParadoxBlocks(Specimen& file)
{
    return file.size() % 256 == 0;
}

bool beginsAsShellArchive(Specimen& file)
{
    const PaddedView head = file.head();
    // Skips leading blanks and line breaks, but at most 120 of them, and never goes closer than 50
    // bytes to the end of the head. Three line breaks in a head of 1000 bytes give 3; a head
    // shorter than 50 gives 0. The upper bound cannot fall below 0, as std::clamp requires.
    const int at = std::clamp(head.size() - 50, 0, std::min(head.skip("09|0A|0D|20", 0), 120));
    return head.has(at, "# This is a shell ar");
}

// Finds the remark when other lines, such as the one that names the shell, come before it. Only
// the first six lines are tried.
bool hasShellArchiveLine(Specimen& file)
{
    const PaddedView head = file.head();
    for (int line = 0, at = 0; line < 6; ++line) {
        const int end = head.find("0A", at);
        // Comes before the test for the remark, so an overlong line ends the search whatever it
        // says. Text that a person wrote rarely has one so early.
        if (end - at > 128)
            return false;
        if (head.has(at, "# This is a shell arch"))
            return true;
        at = end + 1;
    }
    return false;
}

bool hasDecDxMark(Specimen& file)
{
    // The window is six bytes and the mark three, so the mark may start anywhere from 116 to 119.
    return file.head().text(116, 6).find("|N@") != std::string_view::npos;
}

// Sequence counts here. Rows that add a version or a name stand above the wider row they are cut
// from: the two Framework rows with a version come before the one that asks only for ED FB at 6.
// The two-byte Unix numbers come after most of the longer signatures.
constexpr Rule rules[] = {
    {"00 >=1023 @528 11|91 @680 00 @682 00 @684 00 @686 00 @688 00", CometTop},
    {"01-FF >=1023 @16 11|91 @168 00 @170 00 @172 00 @174 00 @176 00", CometTop},
    {"00|01|03-FF CD AB", EnableDocument},
    {"@2 D3 A8 A8", Os2Metafile},
    {anyHead, examineInterleaf},
    {anyHead, Mass11, isMass11},
    {">=1024 @406 '/' @409 '/' @480 00|2C|2E @507 00|01 @510 01 00-04", examineMultiMate},
    {"82 00 @4 63 00 C8 01", Verdict(MultiMate).variant(SubKind::Footnotes).named("Advantage")},
    {"@4 63 00 C8 01", Verdict(MultiMate).variant(SubKind::Footnotes)},
    {"@1 00|01 01-03|09-11 @16 00|01|08|0F|10|18|20", Targa, hasTargaSize},
    {anyHead, examineOda},
    {anyHead, OfficeWriter, isOfficeWriter},
    {"@2 9B 00 11 01 02 00", PrimeWord},
    {"02 @3 00-0C 01-1F 01-63 @7 00-03 >=521 @520 00|0D", Verdict(DBase).version(2).named("II")},
    {"@1 00-63 01-0C 01-1F @9 00-10", examineDBase},
    {">=501 @249 82-84|86 [QHW0-3]", WangWps, hasWangFormatLine},
    {"@2 1B 00 11 01 02 00", WordMarc},
    {"@4 CE FA 11 D0", SerializedObject},
    {">=527 @522 11 01", examinePict},
    {">=527 @522 00 11 02 FF 0C 00", examinePict},
    {">=656", MacPaint, hasMacPaintRows},
    {"@6 99 FF", examinePagemaker},
    {"@6 FF 99", examinePagemaker},
    {">=700 @640 06 'IBM'", examineWritingAssistant},

    // The magic numbers of Unix.
    {"01 07|0A", Verdict(UnixExecutable).named("pdp11/pre Sys-V VAX")},
    {"01 1B|1C", CursesScreen},
    {"01 1E", SunVfont},
    {"01 42|43", Verdict(UnixExecutable).named("basic-16")},
    {"01 48|49", Verdict(UnixExecutable).named("x86")},
    {"01 4A", Verdict(UnixExecutable).named("iAPX 286")},
    {"01 50-52", Verdict(UnixExecutable).named("mc68k")},
    {"01 68|69", Verdict(UnixExecutable).named("3b20")},
    {"01 70|71", Verdict(UnixExecutable).named("WE32000")},
    {"01 78|7D", Verdict(UnixExecutable).named("VAX")},
    {"10 10", SunPex},
    {"71 C1", Cpio},
    {"71 C2", Verdict(Cpio).named("CRC header")},
    {"71 C7", Verdict(Cpio).named("CHR header")},
    {"C7 71", Verdict(Cpio).named("SUN byte-swapped")},
    {"00 00 01 0B", Verdict(UnixObjectModule).named("VAX demand")},
    {"00 00 01 40", Verdict(UnixObjectModule).named("old MS 8086")},
    {"00 00 01 78", Verdict(UnixExecutable).named("Bell 5.0")},
    {"00 00 E8 05|07-09", Verdict(UnixObjectModule).named("z8000")},
    {"13 7A 29 44|47", NewsFont},
    {"'.snd'", SunAudio},

    {"@2 00 08 @8 00 00 @11 00 @13 00", Paradox, hasWholeParadoxBlocks},
    {">=56 @1 07 @41 00 @51 00 00", Paradox},
    {"00 01 @5 82 73 02", Paradox, hasWholeParadoxBlocks},
    {"'?0' @4 04 00 'P'", Paradox, hasWholeParadoxBlocks},
    {"03 00 @6 ED FB 00*4", Verdict(Framework).version(3)},
    {"00 00 @6 ED FB 00*4", Verdict(Framework).version(2)},
    {"@6 ED FB 00*4", Framework},
    {anyHead, Shar, beginsAsShellArchive},
    {anyHead, Shar, hasShellArchiveLine},
    {"01-FF @99 00 01-FF @103 [0-7]*3", Tar},
    {"01-FF @99 00 01-FF @104 [0-7]*3", Tar},
    {"'t' 00", DecDx},
    {">=129", DecDx, hasDecDxMark},
};

} // namespace

std::span<const Rule> orderedRules()
{
    return rules;
}

} // namespace glancer::detect
