#pragma once

// Bytes as pairs of hexadecimal digits, as RTF and PostScript hold them.

#include "codec/byte_reader.h"

namespace glancer {

bool isHexDigit(uint8_t character);

/// Passes over whatever text is not a digit.
void readHexBytes(ByteReader& in, std::span<uint8_t> into);
/// The rest of the input, which must be digits and white space. A last single digit is dropped.
Bytes readHexText(ByteReader& in);

} // namespace glancer
