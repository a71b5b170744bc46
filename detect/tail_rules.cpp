#include "detect/rules.h"

#include <bit>

namespace glancer::detect {

namespace {

/// What editors and transfers leave behind the real end of a file.
constexpr ByteSet filler = "00|0A|0D|1A";

Verdict examineDxf(Specimen& file)
{
    const PaddedView tail = file.tail();
    for (int at = tail.size() - 1; at >= 4; --at) {
        if (tail.has(at - 2, "EOF")) {
            at -= 3;
            if (tail[at] == 0 && tail[at - 1] == 0)
                return Verdict(Dxf).variant(SubKind::Binary);
            while (at > 3 && isIn(tail[at], "0A|0D"))
                --at;
            if (tail.has(at - 2, "  0"))
                return Verdict(Dxf).variant(SubKind::ClearText);
        } else if (tail[at] != 'F' && !isIn(tail[at], filler)) {
            break;
        }
    }
    return None;
}

bool hasEndMetafileElement(Specimen& file)
{
    const PaddedView tail = file.tail();
    const size_t last = tail.text().find_last_not_of('\0');
    return last != std::string_view::npos && tail.matches("00 40", int(last) - 1);
}

bool hasEndMetafileText(Specimen& file)
{
    const PaddedView tail = file.tail();
    for (int at = tail.size() - 1; at >= 9 && (tail[at] == ';' || isIn(tail[at], filler)); --at) {
        if (tail.matches("~'ENDMF;'", at - 5))
            return true;
    }
    return false;
}

/// A fax page ends with a run of end-of-line codes, each eleven zeros and a one, and zeros to fill the last byte.
bool hasEndOfFaxPage(Specimen& file)
{
    constexpr int codeBits = 12;
    constexpr int runBits = 5 * codeBits;

    const PaddedView tail = file.tail();
    const int last = tail.size() - 1;
    const int fill = std::countr_zero(tail[last]);
    if (tail[last] == 0 || fill + runBits >= 8 * last)
        return false;
    for (int i = 0; i < runBits; ++i) {
        const int fromEnd = fill + i;
        const bool isOne = tail[last - fromEnd / 8] >> fromEnd % 8 & 1;
        if (isOne != (i % codeBits == 0))
            return false;
    }
    return true;
}

bool hasPifExtension(Specimen& file)
{
    constexpr int extensionOffset = 369;

    const PaddedView tail = file.tail();
    const int64_t tailOffset = file.size() - tail.size();
    return tailOffset >= 0 && tailOffset <= extensionOffset
           && tail.has(int(extensionOffset - tailOffset), "MICROSOFT PIFE");
}

bool hasVolkswriterLayout(Specimen& file)
{
    const PaddedView tail = file.tail();
    const size_t mark = tail.text().rfind(std::string_view("\xFA\0", 2));
    return mark != std::string_view::npos && tail.matches("[+-/\\#@]*241", int(mark) + 2);
}

Verdict examineLastBlock(Specimen& file)
{
    const PaddedView tail = file.tail();
    if (tail.size() < 500)
        return None;
    for (int at = 56; at <= 59; ++at) {
        if (tail.matches("B0 81", at))
            return XeroxWriter;
        if (tail.matches("81 81 @257 '6'", at))
            return Verdict(TargonWord).version(2);
        if (tail.matches("81 81|B0 @442 00*4", at))
            return Verdict(QOne1).named("1.93J");
        if (tail.matches("81 81", at))
            return Verdict(QOne2).version(2);
    }
    return None;
}

constexpr Rule rules[] = {
    {anyHead, examineDxf},
    {"00 21-3F", Verdict(Cgm).variant(SubKind::Binary), hasEndMetafileElement},
    {anyHead, Verdict(Cgm).variant(SubKind::ClearText), hasEndMetafileText},
    {anyHead, FaxG3, hasEndOfFaxPage},
    {anyHead, Pif, hasPifExtension},
    {anyHead, Volkswriter, hasVolkswriterLayout},
    {anyHead, examineLastBlock},
};

} // namespace

std::span<const Rule> tailRules()
{
    return rules;
}

} // namespace glancer::detect
