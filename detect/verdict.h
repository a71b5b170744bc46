#pragma once

#include "include/detection.h"

#include <algorithm>
#include <string_view>

namespace glancer::detect {

using enum FormatCode;

/// The variants of all formats share one numbering.
enum class SubKind : uint16_t {
    None = 0,
    SunStandard = 1,
    Book = 2,
    Chart = 3,
    Macro = 4,
    ClearText = 5,
    Binary = 6,
    MultiplanDos = 7,
    MultiplanMac = 10,
    SunRgb = 11,
    SunTiff = 12,
    SunIff = 13,
    SunExperimental = 14,
    Formatting = 15,
    SunRunLength = 16,
    Symbols = 17,
    SunOld = 18,
    Footnotes = 19,
    StyleSheet = 20,
    Palette = 21,
    Configuration = 22,
    Activities = 23,
    Resources = 24,
    Calendar = 25,
    Glossary = 26,
    Dictionary = 27,
    Thesaurus = 28,
    Hyphenation = 29,
    Miscellaneous = 30,
    Vax = 32,
    Driver = 33,
    Packed = 34,
};

/// What a rule has found out. Without a format it is no hit.
struct Verdict {
    constexpr Verdict(FormatCode code = None)
        : format(code)
    {
    }

    explicit operator bool() const { return format != None; }
    Verdict orElse(const Verdict& other) const { return *this ? *this : other; }

    template <typename Field>
    constexpr Verdict with(Field Verdict::*field, Field value) const
    {
        Verdict result = *this;
        result.*field = value;
        return result;
    }

    [[nodiscard]] constexpr Verdict version(int major, int hundredths = 0) const
    {
        return with(&Verdict::majorVersion, int16_t(major)).with(&Verdict::minorVersion, int16_t(hundredths));
    }

    /// A version text of the format's own, in place of the one that the numbers would give. It is cut to fit.
    [[nodiscard]] constexpr Verdict named(std::string_view text) const
    {
        Verdict result = *this;
        std::ranges::copy(text.substr(0, sizeof versionText - 1), result.versionText);
        return result;
    }

    [[nodiscard]] constexpr Verdict variant(SubKind kind) const { return with(&Verdict::subKind, kind); }
    /// Counts only for the formats that have no class of their own.
    [[nodiscard]] constexpr Verdict classed(DocumentClass kind) const { return with(&Verdict::documentClass, kind); }
    [[nodiscard]] constexpr Verdict lockedIf(bool locked) const { return with(&Verdict::passwordProtected, locked); }

    FormatCode format;
    DocumentClass documentClass = DocumentClass::None;
    SubKind subKind = SubKind::None;
    int16_t majorVersion = 0;
    int16_t minorVersion = 0;
    char versionText[sizeof(DetectionRecord::versionText)]{};
    bool passwordProtected = false;
    uint8_t opcodeWidth = 0; ///< of a PICT picture
};

} // namespace glancer::detect
