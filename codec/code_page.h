#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glancer {

/// The code page whose letters a Windows font of this character set shows, where the set names a script.
std::optional<int> codePageOfCharacterSet(uint8_t characterSet);
/// Whether a byte of a text in the code page begins a letter of two bytes, as in the East Asian ones.
bool beginsDoubleByte(int codePage, uint8_t byte);

/// Text in a code page of Windows, DOS or the Macintosh, turned to UTF-8 through the C library.
class CodePage {
public:
    /// Nothing when the system cannot convert from it. Windows-1252 is always there.
    static std::optional<CodePage> open(int number);

    int number() const { return m_number; }
    /// A byte that the code page leaves undefined reads as it would in Windows-1252.
    std::string toUtf8(std::string_view text) const;

private:
    struct Converter;

    CodePage(int number, std::shared_ptr<Converter> converter);

    int m_number;
    std::shared_ptr<Converter> m_converter; ///< none for Windows-1252
};

} // namespace glancer
