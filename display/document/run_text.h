#pragma once

#include "display/document/document.h"

#include <chrono>

namespace glancer::document {

struct FieldValues {
    int page = 1;
    std::chrono::year_month_day date = today();
    /// In UTF-8.
    std::string documentName;

    static std::chrono::year_month_day today();
};

/// What a person reads there, in UTF-8: a symbol is its Unicode kin, a field its value, a picture nothing.
std::string runText(const Run& run, const Document& document, const FieldValues& values);
std::string paragraphText(const Paragraph& paragraph, const Document& document, const FieldValues& values);

/// Empty for a number that the document does not have.
std::string_view faceOf(const CharacterFormat& format, const Document& document);

} // namespace glancer::document
