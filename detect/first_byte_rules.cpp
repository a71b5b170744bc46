/*
 * Recognises files whose first byte is known, from one constant table that firstByteRules hands
 * out. A row pairs its signature with a fixed format, with a format and a bool check, or with a
 * function that works out the Verdict. The checks carry the weight where a signature is short or
 * common: they look at the file's end, a length field or a count that a chance match would fail.
 * The small Verdict functions read a name or version at offsets that hold only for the layout
 * their row matched, so a signature and its function must change together.
 */
#include "codec/marks.h"
#include "detect/examiners.h"

namespace glancer::detect {

namespace {

/// The image must lie behind the directory.
bool hasCursorImage(Specimen& file)
{
    constexpr int directoryHeaderBytes = 6;
    constexpr int directoryEntryBytes = 16;

    const PaddedView head = file.head();
    // The word at 4 counts the images and the one at 18 is the first image's offset. One image
    // needs 6 + 16 = 22 or more, two need 38. This tells a cursor from a Targa picture that begins
    // with the same bytes.
    return int16_t(head.u16(18)) >= directoryEntryBytes * int16_t(head.u16(4)) + directoryHeaderBytes;
}

// A run of zeros at the start proves little, so the last three bytes must be 00 FF FF as well.
bool hasWangPcEnd(Specimen& file)
{
    return file.tail().matches(">=5 @-3 00 FF FF");
}

// One row for this format has only an escape byte to go on, which other printer and plotter files
// share. The ending 1B BF is what decides there; the longer mark 1B 25 1B does without it.
bool hasDgCdsEnd(Specimen& file)
{
    return file.tail().matches(">=3 @-2 1B BF");
}

// HP-GL ends its instructions with a semicolon, and here it has to be the very last byte.
bool hasHpGlEnd(Specimen& file)
{
    return file.tail().matches(">=3 @-1 ';'");
}

bool hasPdfEnd(Specimen& file)
{
    // The offsets count back from the end: four characters and a CR make 5, and a LF after them
    // makes 6. Only these two endings pass.
    return matchesAny(file.tail(), {"@-5 '%EOF' 0D", "@-6 '%EOF' 0D 0A"});
}

// Both letters are sought at fixed distances from the end, 12 and 8 bytes, so the tail must be the
// file's true end and not a cut piece.
bool hasEnvoyEnd(Specimen& file)
{
    return file.tail().matches("@-12 '<' @-8 'H'");
}

// Counts the escapes that open a "*" or "(" command and wants at least eight. With fewer, the file
// is left to the other rows that begin with 1B.
bool hasManyPclEscapes(Specimen& file)
{
    const PaddedView head = file.head();
    int count = 0;
    // Starts at 1 because the row has already matched the escape at 0, which is not counted.
    for (int at = 1; at < head.size(); ++at)
        count += head.has(at, "\x1B*") || head.has(at, "\x1B(");
    return count > 7;
}

// The byte at 2 is the length of the first control, counted from that byte itself, so the next
// control starts at 2 + length. With a length of 4 a second 2B must stand at 6, followed by one of
// the same types that the row accepts for the first.
bool hasSecondDcaControl(Specimen& file)
{
    const PaddedView head = file.head();
    return head.matches("2B D1-D4|D8|D9", 2 + head[2]);
}

bool hasSvifCheckByte(Specimen& file)
{
    // The two bytes may hold anything as long as they differ in exactly their top three bits: 1F
    // at 4 asks for FF at 8.
    return (file.head()[4] ^ file.head()[8]) == 0xE0;
}

/// The first record holds the module's name and nothing else.
bool hasModuleName(Specimen& file)
{
    // The record's length covers the name's own length byte, the name and a checksum byte, hence
    // the 2. A name of 5 letters gives a record of 7. The row has checked that the high byte of
    // the length is 0, so comparing the low byte is enough.
    return file.head()[1] == file.head()[3] + 2;
}

/// No text has a NUL so soon.
bool hasProgramHeader(Specimen& file)
{
    // The search starts behind the letters MZ, and the NUL must come at offset 31 or before.
    return file.head().find("00", 2) <= 31;
}

// The letters PA, PR and PC also begin ordinary words, so a NUL is required somewhere in the 31
// bytes after them, at offsets 2 to 32.
bool hasProjectHeader(Specimen& file)
{
    return file.head().text(2, 31).find('\0') != std::string_view::npos;
}

// Names the file by the three characters after "GIF", such as 87a or 89a. The row admits only two
// digits and a small letter there, so the name needs no further check.
Verdict examineGif(Specimen& file)
{
    return Verdict(Gif).named(file.head().text(3, 3));
}

Verdict examineOlidif(Specimen& file)
{
    const PaddedView head = file.head();
    // The name runs from behind the six letters of the mark to the first byte up to 23 hex, which
    // takes in control bytes, the space and "#", and is cut at five characters. "OLDIIF12#" gives
    // "12"; a stop byte directly at 6 gives an empty name.
    return Verdict(Olidif).named(head.text(6, std::min(head.find("00-23", 6) - 6, 5)));
}

Verdict examineRtf(Specimen& file)
{
    const PaddedView head = file.head();
    // The digits after "{\rtf" are the name, so "{\rtf1\ansi" gives "1". Without digits the length
    // is 0 and the name is empty.
    return Verdict(Rtf).named(head.text(5, head.skip("[0-9]", 5) - 5));
}

Verdict examineWordStar6(Specimen& file)
{
    return Verdict(WordStar6).version(file.head()[4] & 0x0F);
}

Verdict examineWriteNow(Specimen& file)
{
    // The word at 30 separates only versions 1 and 2. Version 3 starts with its own name and is
    // settled by a row of the table.
    return Verdict(WriteNow).version(file.head().u16(30) == 0 ? 2 : 1);
}

// One signature covers all the tools of Works, so the byte at 17 chooses the format from the table
// below.
Verdict examineWorksMac(Specimen& file)
{
    static constexpr ByteMeaning<FormatCode> tools[] = {
        {"01", WorksMacDocument},
        {"02", WorksMacDatabase},
        {"03", WorksMacSheet},
        {"06", WorksDosCommunications},
    };
    const PaddedView head = file.head();
    // The row lets only 4 or 8 through at offset 3, so anything but 8 here means 4, version 1.
    return Verdict(meaningOf(head[17], tools)).version(head[3] == 8 ? 2 : 1);
}

// In the order of the first byte, and among rules for one byte in the order of precedence.
constexpr Rule rules[] = {
    {"00 5B CA 04 01", NbiNet},
    {"00|40 >=512 @56 00|40*5 @79 E3", NiosTop},
    {"00 00 02|1A 00", examineLotusWorksheet},
    // A Targa picture can begin in the same way, and has its pixel depth at 16.
    {"00 00 02 00 @8 00|02|08|16 00 @16 02-07|09-0E|11-17|19-1F|21-FF", WindowsCursor, hasCursorImage},
    {"00 01 00 08|09", GemImage},
    {"00 00 BE 31", WordUnix},
    {"00 @2 'MOR'", More},
    {"00 00 00 04|08", examineWorksMac},
    {"00 02 33 51 2E 21", Reflex},
    {"00 @8 04|44 00|01 @12 04|44 00|01 @16 04|44 00|01 @20 04|44 00|01 @24 04|44 00|01", examineWriteNow},
    {"00 01 00 00 >=32 @6 00|01 @8 00 03|04 @20 00 00|01 @24 00|80-FF", TrueType},
    {"00 01 00 00 >=32 @6 00|01 @8 00 03|04 @20 80-FF @24 00|80-FF", TrueType},
    {"00 01-03 00 00 @6 00 01 @10 00 02", Filemaker},
    {"00 05 E1 03 @7 E2 05", DcaRft},
    {"00 06 @11 00|FF*4", Verdict(MacWrite).version(5)},
    {"00 2E 00 2E", MacWrite2},
    {"00 00 01 00 @6 10|20|40*2", WindowsIcon},
    {"00 @2 'MMXPR'", QuarkXpress},
    {"00 '5' 00 '5' A8|B8", QuarkXpress},
    {"00 '6' 00 '6' A8|B8", QuarkXpress},
    {"00*255", WangPc, hasWangPcEnd},
    {"00 0F|14 00|01*3", Persuasion},
    {"00 02 @8 BE BC C2 BE C2 BC BE 00", NotesCdf},
    {"00 01 82|85|8B|8E|8F|91|92|A1|A7|A9 FF", NotesCdf},
    {"00 01 81 02", NotesCdf},
    {"00 01 83 04", NotesCdf},
    {"00 01 99 00", NotesCdf},
    {"00 01 A3 0E", NotesCdf},
    {"00 01 A6 2C", NotesCdf},
    {"00 01 40 00 'DEBR'", Freelance},
    {"01 86", Multiplus},
    {"01 21 01 01", Vistaword},
    {"01 00 00 00 01 00 08 00 44 00 00 00", LotusPic},
    {"01", examineMetafile},
    {"01 FF 02 04", WindowsDraw},
    {"01 FE @252 00*4", WorksDosDocument},
    {"02 CD AB @5 '+'", Verdict(EnableSheet).version(1, 15)},
    {"02 CD AB", EnableSheet},
    {"09 00|02|04|08 04|06|08 00 @7 00|01", examineExcel},
    {"0A 00 01 01-08 >=128", Verdict(Pcx).version(2, 50)},
    {"0A 02|03 01 01-08 >=128", Verdict(Pcx).version(2, 80)},
    {"0A 05 01 01-08 >=128", Verdict(Pcx).version(3).named("3.0 or higher")},
    {"0A 01|04 01 01-08 >=128", Pcx},
    {"0B AD DE ED", PowerPointMac},
    {"0C EC|ED @4 08 AB", Verdict(Multiplan).version(1).variant(SubKind::MultiplanDos)},
    {"0F 0F 0F 0F", Svif, hasSvifCheckByte},
    {"11 22 33", UltraCalc},
    {"11 @4 13 E8", Verdict(Multiplan).version(1).variant(SubKind::MultiplanMac)},
    {"1A 'S'", Verdict(Samna).version(4)},
    {"1A @17 00|01 00 @28 00", Arc},
    {"1B '[1$K'", NavyDif},
    {"1B", Pcl, hasManyPclEscapes},
    {"1B 25 1B", DgCds},
    {"1B", DgCds, hasDgCdsEnd},
    {"1B '.'", HpGl, hasHpGlEnd},
    {"1D >=60 @3 00 50|55|60-70", examineWordStar6},
    {"1F 'G' @14 0A", PhilipsScript},
    {"1F 'A' @14 'a'", PhilipsScript},
    {"1F 9D", UnixCompress},
    {"1F 8B", Gzip},
    {"20 54 02 00", WorksDosDatabase},
    {"'!ELL' 0A|0D", Lasergraphics},
    {"'$('", CtDef},
    {"'%'", examinePostScript},
    {"'%PDF'", Pdf, hasPdfEnd},
    {"'((SCO ' @11 ' 6.0'", Verdict(Lyrix).version(6)},
    {"'((SCO '", Lyrix},
    {"2B D1-D4|D8|D9", DcaFft, hasSecondDcaControl},
    {"'--HD'", examineAbility},
    {"[0]*12", NbiAsync},
    {"31 BE @4 00 AB", examineWordDos},
    {"'22787917'", Applix},
    {"32 5E 10 10", Envoy, hasEnvoyEnd},
    {"'<MML>'", Verdict(Mml).version(1)},
    {"'<'", examineMaker},
    {"'?_' 00-04", WindowsHelp},
    {"'AutoShade' @110 'V' 03", AutoShade},
    {"'BM' @16 00 00", Bmp},
    {"'FH' @4 B9 B7 CC CE", Freehand},
    {"'Falc' 00 00", Verdict(HarvardGraphics).version(2, 30).variant(SubKind::Chart)},
    {"'FFFFIIII'", QAndAWindows},
    {"'GIF' [0-9]*2 [a-z]", examineGif},
    {"'HGB3' 00 00 @11 '/'", Verdict(HarvardGraphics).version(3).variant(SubKind::Symbols)},
    {"'HGB3' 00 00 @11 '1'", Verdict(HarvardGraphics).version(3).variant(SubKind::Configuration)},
    {"'HGB3' 00 00", Verdict(HarvardGraphics).version(3).variant(SubKind::Chart)},
    {"'HGB1' 00 00", Verdict(HarvardGraphics).version(3)},
    {"'HGA2' 00 00", Verdict(HarvardGraphics).version(3).variant(SubKind::Palette)},
    {"'HB' D1 07", examineWpsPlus},
    {"'I' ~'D;P'", Sylk},
    {"'II' @3 00", examineTiff},
    {"'IN;'", HpGl, hasHpGlEnd},
    {"'L ' @5 '\\R '", WordConnection},
    {"'MM' 00", examineTiff},
    {"'MZ' @30 'PKLITE'", Verdict(DosProgram).variant(SubKind::Packed), hasProgramHeader},
    {"'MZ'", DosProgram, hasProgramHeader},
    {"'MThd' 00 00", Midi},
    {"'OLDIIF'", examineOlidif},
    {"'PK' 03 04", Zip},
    {"'PMCC'", WindowsGroup},
    {"'PeachCal'", PeachCalc},
    {"'PA' @3 00-1F", Verdict(Project).variant(SubKind::Activities), hasProjectHeader},
    {"'PR' @3 00-1F", Verdict(Project).variant(SubKind::Resources), hasProjectHeader},
    {"'PC' @3 00-1F", Verdict(Project).variant(SubKind::Calendar), hasProjectHeader},
    {"'RIFF' @7 00 'WAVE'", Wave},
    {"'REF LIST'", WangGdlHeader},
    {"'RIFF' @16 02", Verdict(CorelDraw).version(2)},
    {"'S' >=79 @32 80 1B", examineSmartWare},
    {"'S' >=79 @52 80 1B", examineSmartWare},
    {"'S' ~'UPERCALC' @16 '1.00'", Verdict(Supercalc).version(3)},
    {"'S' ~'UPERCALC' @16 '1.10'", Verdict(Supercalc).version(4)},
    {"'S' ~'UPERCALC'", Supercalc},
    {"'S' ~'T O'", Ucalc},
    {"'SM' 00-03 00-09", AmiProDraw},
    {"'SIT!' 00", StuffIt},
    {"'SYConvert Alis D'", Alis},
    {"'S' ~'OLVANE' @8 ~'OFFICE' @41 '.' @44 '.'", Neq},
    {"'T' ~'ABLE' 0A|0D", Dif},
    {"'TBWP' 00", QAndADos},
    {"'V' >=501 @144 00*4 96", Pcl},
    {"'WLm' 00", Verdict(CorelDraw).version(2)},
    {"'W' @8 04|44 00|01 @12 04|44 00|01 @16 04|44 00|01 @20 04|44 00|01 @24 04|44 00|01", examineWriteNow},
    {"'WriteNow' 00 02", Verdict(WriteNow).version(3)},
    {"'WTCA' 05 00 F6 09 E4 0C", Act},
    {"59 A6 6A 95", examineSunRaster},
    {"'[encrypt]'", Verdict(AmiPro).lockedIf(true)},
    {"'[ver]'", examineAmiPro},
    {"'^mark'", SolvaneMarkup},
    {"'header1' 1F 'H' 0A", PhilipsScript},
    {"'smbl' 00 00", Verdict(HarvardGraphics).version(2, 30).variant(SubKind::Symbols)},
    {"'{\\' ~'RTF'", examineRtf},
    {"'{\\'", Rtf},
    {"7F ' WS2000' FF >=60", examineWordStar2000},
    {"80 @4 20 @13 60 00 @33 A0 00 @81 40 00", Verdict(DisplayWrite).version(4)},
    {"80 @2 00", DosObjectModule, hasModuleName},
    {"90 30 60 40|41 FD", Xerox860},
    {"91 01", LotusPic},
    {"9B '20 '", Dsa101},
    {"9B|DB A5", examineWordForWindows},
    {"AB CD 00 54", DiskDoubler},
    {marks::dcx, Dcx},
    {"B3 83 80 80 80", Cpt},
    {marks::notesBitmap, NotesBitmap},
    {marks::odaGroup3, OdaG31D},
    {marks::odaGroup3TwoDimensional, OdaG32D},
    {marks::epsPreview, examinePostScript},
    {marks::odaRaw, OdaRawBitmap},
    {"D0 CF 11 E0", examineCompoundFile},
    {marks::wmfPlaceable, examineMetafile},
    {marks::odaGroup4, OdaG4},
    {"E0 @2 32 D1|E1", DummyFile},
    {"E7 AC", Publisher},
    {"ED DE AD 0B", PowerPoint},
    {"F0 0D 00 00", DosObjectLibrary},
    {"F9 00 01 FB", WangWita},
    {"FE '2' >=128", Verdict(WordMac).version(1, 50)},
    {"FE '4' >=128", Verdict(WordMac).version(3)},
    {"FE '7' >=128 @214 00 00", Verdict(WordMac4).version(4)},
    {"FE '7' >=128", Verdict(WordMac4).version(5)},
    {marks::then<marks::wordPerfect, "@9 16|30">, examineWpg},
    {marks::then<marks::wordPerfect, "@8 01">, examineWordPerfect},
    {marks::then<marks::wordPerfect, "@8 09">, PlanPerfect},
    {marks::then<marks::wordPerfect, "@8 0F">, WordPerfectPresentation},
    {marks::wordPerfect, WordPerfectAuxiliary},
    {"FF FF @6 00 04 66 00 @14 01 00", HpWord},
    {"FF A5 5A 80 80", Vuda},
    {"FF FF 7F 80", Ddif},
    {"FF D8", Jpeg, hasJfifSegment},
    {"FF FF @3 00 @5 01 @7 00", Gemm},
};

} // namespace

// A new row belongs among those of its first byte, with the narrower signature above the wider
// one, as "MZ" with the PKLITE mark stands above plain "MZ". A signature that leaves the first
// byte open belongs in orderedRules instead.
std::span<const Rule> firstByteRules()
{
    // The table has static storage, so the span stays valid for as long as the program runs.
    return rules;
}

} // namespace glancer::detect
