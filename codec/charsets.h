#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glancer {

/// The character sets of the documents that we show: Windows-1252, and the PC's code page 437.
enum class Charset { Ansi, Oem };

char16_t toUnicode(uint8_t byte, Charset charset = Charset::Ansi);
std::string toUtf8(std::string_view text, Charset charset = Charset::Ansi);

} // namespace glancer
