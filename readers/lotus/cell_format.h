#pragma once

#include <cstdint>
#include <string>

namespace glancer::lotus {

/// The low four bits are decimals or a special form, the next three the type.
struct CellFormat {
    uint16_t bits = 0xFF;

    bool hidesCell() const { return (bits & 0x7F) == 0x76; }
    bool negativeInRed() const { return bits & 0x100; }
    bool inParentheses() const { return bits & 0x200; }

    /// The width is the column's, in characters. What is not finite shows as an error.
    std::string numberText(double value, int width) const;
    std::string errorText() const { return framed("ERR "); }
    std::string notAvailableText() const { return framed("NA "); }

private:
    std::string framed(std::string text) const;
};

} // namespace glancer::lotus
