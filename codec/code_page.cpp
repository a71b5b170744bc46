#include "codec/code_page.h"

#include "codec/charsets.h"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace glancer {

namespace {

constexpr int windowsWestern = 1252;

constexpr int macintoshRoman = 10000;
/// Excel has numbers of its own for two of them.
constexpr int excelMacintoshRoman = 32768, excelWindowsWestern = 32769;

std::string iconvName(int number)
{
    return number == macintoshRoman || number == excelMacintoshRoman ? "MACINTOSH" : "CP" + std::to_string(number);
}

} // namespace

std::optional<int> codePageOfCharacterSet(uint8_t characterSet)
{
    // Asked for every cell of a worksheet, so looked up in one step.
    static constexpr std::array<int16_t, 256> codePages = [] {
        constexpr std::pair<uint8_t, int16_t> scripts[] = {
            {161, 1253}, // Greek
            {162, 1254}, // Turkish
            {177, 1255}, // Hebrew
            {178, 1256}, // Arabic
            {186, 1257}, // Baltic
            {204, 1251}, // Cyrillic
            {222, 874},  // Thai
            {238, 1250}, // Central European
            {128, 932},  // Japanese
            {129, 949},  // Korean
            {134, 936},  // Simplified Chinese
            {136, 950},  // Traditional Chinese
        };
        std::array<int16_t, 256> table{};
        for (const auto& [set, codePage] : scripts)
            table[set] = codePage;
        return table;
    }();
    if (const int16_t codePage = codePages[characterSet])
        return codePage;
    return std::nullopt;
}

bool beginsDoubleByte(int codePage, uint8_t byte)
{
    constexpr uint8_t firstLead = 0x81, lastLead = 0xFE;
    // Japanese leaves the bytes between its two ranges of leads to letters of half width.
    constexpr uint8_t lastLowJapanese = 0x9F, firstHighJapanese = 0xE0, lastJapanese = 0xFC;
    constexpr int japanese = 932, korean = 949, simplifiedChinese = 936, traditionalChinese = 950;
    if (codePage == japanese)
        return (byte >= firstLead && byte <= lastLowJapanese) || (byte >= firstHighJapanese && byte <= lastJapanese);
    const bool isChineseOrKorean =
        codePage == korean || codePage == simplifiedChinese || codePage == traditionalChinese;
    return isChineseOrKorean && byte >= firstLead && byte <= lastLead;
}

struct CodePage::Converter {
    explicit Converter(iconv_t opened)
        : handle(opened)
    {
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { iconv_close(handle); }

    iconv_t handle;
};

CodePage::CodePage(int number, std::shared_ptr<Converter> converter)
    : m_number(number)
    , m_converter(std::move(converter))
{
}

std::optional<CodePage> CodePage::open(int number)
{
    if (number == windowsWestern || number == excelWindowsWestern)
        return CodePage(windowsWestern, nullptr);
    const iconv_t handle = iconv_open("UTF-8", iconvName(number).c_str());
    if (handle == iconv_t(-1))
        return std::nullopt;
    return CodePage(number, std::make_shared<Converter>(handle));
}

std::string CodePage::toUtf8(std::string_view text) const
{
    if (!m_converter)
        return glancer::toUtf8(text);
    iconv_t handle = m_converter->handle;
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    std::string result;
    result.reserve(text.size() * 2);
    std::array<char, 256> chunk{};
    // iconv's interface takes the input as writable, though it never writes it.
    char* in = const_cast<char*>(text.data()); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    size_t left = text.size();
    while (left > 0) {
        char* out = chunk.data();
        size_t room = chunk.size();
        const size_t done = iconv(handle, &in, &left, &out, &room);
        result.append(chunk.data(), out);
        if (done == size_t(-1) && errno != E2BIG && left > 0) {
            // Undefined here, or a double byte cut short.
            result += glancer::toUtf8(std::string_view(in, 1));
            ++in;
            --left;
            iconv(handle, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* out = chunk.data();
    size_t room = chunk.size();
    iconv(handle, nullptr, nullptr, &out, &room);
    result.append(chunk.data(), out);
    return result;
}

} // namespace glancer
