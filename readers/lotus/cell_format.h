#pragma once

#include <cstdint>
#include <string>

namespace glancer::lotus {

/// The low four bits are decimals or a special form, the next three the type.
struct CellFormat {
    uint16_t bits = 0xFF;

    bool hidesCell() const { return (bits & FormMask) == Hidden; }
    bool negativeInRed() const { return bits & NegativeInRed; }
    bool inParentheses() const { return bits & InParentheses; }

    /// The width is the column's, in characters. What is not finite shows as an error.
    std::string numberText(double value, int width) const;
    std::string errorText() const { return framed("ERR "); }
    std::string notAvailableText() const { return framed("NA "); }

private:
    enum : uint16_t { Hidden = 0x76, FormMask = 0x7F, NegativeInRed = 0x100, InParentheses = 0x200 };

    std::string framed(std::string text) const;
};

} // namespace glancer::lotus
