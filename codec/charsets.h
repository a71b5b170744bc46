#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glancer {

/// The character sets of the documents that we show: Windows-1252, the PC's code page 437, and the Symbol font's.
enum class Charset { Ansi, Oem, Symbol };

char16_t toUnicode(uint8_t byte, Charset charset = Charset::Ansi);
std::string toUtf8(std::string_view text, Charset charset = Charset::Ansi);
/// Whether every byte above 127 belongs to a sequence of the right shape, as in other character sets it hardly ever
/// does.
bool looksLikeUtf8(std::string_view text);

} // namespace glancer
