// The releases and variants of spreadsheets and databases.

#include "detect/examiners.h"

namespace glancer::detect {

namespace {

// Walks the chain of records, each a type word and a length word before its data, so a record of
// length 4 at 0 leads to the next one at 8. A length of 0 still moves on by the header's 4 bytes,
// which keeps the loop from standing still. Only records within the head are seen.
bool hasExcelPassword(const PaddedView& head)
{
    constexpr int filePassword = 0x2F;
    constexpr int recordHeaderBytes = 4;

    for (int at = 0; at < head.size() - recordHeaderBytes; at += recordHeaderBytes + head.u16(at + 2)) {
        if (head.u16(at) == filePassword)
            return true;
    }
    return false;
}

} // namespace

Verdict examineDBase(Specimen& file)
{
    constexpr int descriptorBytes = 32;
    constexpr int typeOffset = 11;

    const PaddedView head = file.head();
    const int terminator = head.u16(8) - 1;
    // The header must hold its own 32 bytes and at least one descriptor. With one field its length
    // word is 65, which puts the closing carriage return at 64, the smallest offset accepted.
    if (terminator < 2 * descriptorBytes || head[terminator] != '\r')
        return None;
    // Field types lie at 43, 75, 107 and so on; a single unknown letter rejects the file.
    for (int at = descriptorBytes + typeOffset; at < terminator; at += descriptorBytes) {
        if (!isIn(head[at], "[CDEFLMN]"))
            return None;
    }
    return isIn(head[0], "03|83") ? Verdict(DBase).version(3).named("III") : Verdict(DBase).version(4).named("IV");
}

Verdict examineExcel(Specimen& file)
{
    static constexpr ByteMeaning<int> releases[] = {{"00", 2}, {"02", 3}, {"04", 4}, {"08", 5}};

    const PaddedView head = file.head();
    const int release = meaningOf(head[1], releases);
    // A release 5 head has the version word 0x0500, whose high byte 5 also has the lowest bit set,
    // so that release must be left out of the test.
    const bool isMultiplan = (head[5] & 1) && release != 5;
    const Verdict verdict = Verdict(isMultiplan ? Multiplan : Excel)
                                .version(release, head[4] <= 9 ? head[4] * 10 : 0)
                                .lockedIf(hasExcelPassword(head));
    enum SheetType { Chart = 0x20, MacroSheet = 0x40, Workbook = 0x100 };
    switch (head.u16(6)) {
    case Chart:
        return verdict.variant(SubKind::Chart);
    case MacroSheet:
        return verdict.variant(SubKind::Macro);
    case Workbook:
        return verdict.variant(SubKind::Book);
    default:
        return verdict;
    }
}

Verdict examineLotusWorksheet(Specimen& file)
{
    constexpr Signature longHeader = "@2 1A @6 04 00";
    // Order matters: the formatting file with 1A at 2 also fits longHeader, and those with 06 80
    // or 07 80 at 4 also fit "@5 80", so the narrower rules stand first.
    static constexpr Rule products[] = {
        {"@2 02 @4 01 10", QuattroProWindows},
        {"@2 02 @4 04 04", Verdict(Lotus123).version(1)},
        {"@2 02 @4 05 04", Verdict(Symphony).version(1, 10)},
        {"@2 02 @4 06 04", Verdict(Lotus123).version(2)},
        {"@2 02 @4 20 51", QuattroProDos},
        {"@2 1A @5 80 04 00", Verdict(Lotus123).version(3).variant(SubKind::Formatting)},
        {longHeader, Verdict(Lotus123).version(3)},
        {"@4 06 80", Verdict(Lotus123).version(2).variant(SubKind::Formatting)},
        {"@4 07 80", Verdict(Lotus123).version(3).variant(SubKind::Formatting)},
        {"@5 80", Verdict(Lotus123).variant(SubKind::Formatting)},
        {anyHead, Lotus123},
    };

    const PaddedView tail = file.tail();
    if (tail.size() <= 6)
        return None;
    // A whole file closes with an end record, type 1 and length 0.
    if (tail.matches("@-4 01 00 00 00"))
        return firstHit(products, file);
    // Only release 4 goes on after the end record.
    return file.head().matches(longHeader) ? Verdict(Lotus123).version(4) : None;
}

Verdict examineSmartWare(Specimen& file)
{
    static constexpr ByteMeaning<FormatCode> modules[] = {
        {"01", SmartWareSheet},
        {"02", SmartWareDocument},
        {"03", SmartWareDatabase},
        {"04", SmartWareCommunications},
    };
    const PaddedView head = file.head();
    return Verdict(meaningOf(head[2], modules)).version(head[1] == 4 ? 1 : 0);
}

} // namespace glancer::detect
