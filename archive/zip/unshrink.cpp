// Shrunk members: LZW in which the encoder says when codes grow, and a full table only loses its leaves.

#include "archive/zip/methods.h"

#include <bitset>

namespace glancer::zip {

namespace {

constexpr int narrowestCode = 9;
constexpr int widestCode = 13;
constexpr size_t codeCount = 1 << widestCode;

constexpr unsigned controlCode = 256;
constexpr unsigned firstStringCode = 257;
enum Control { Widen = 1, ClearLeaves = 2 };

class StringTable {
public:
    /// The code's string, which lasts until the next call. The string before it, with this one's first byte, gets the
    /// lowest free code.
    ByteView decode(unsigned code)
    {
        while (m_free < codeCount && m_entries[m_free].prefix != none)
            ++m_free;
        const bool adds = m_previous != none && m_free < codeCount;
        // The new string may be needed at once; it then ends as the string before began.
        if (adds)
            m_entries[m_free] = {m_previous, m_firstByte};
        const ByteView string = spell(code);
        m_firstByte = string.front();
        m_previous = uint16_t(code);
        if (adds)
            m_entries[m_free].lastByte = m_firstByte;
        return string;
    }

    void clearLeaves()
    {
        std::bitset<codeCount> isPrefix;
        for (const Entry& entry : m_entries) {
            if (entry.prefix != none)
                isPrefix[entry.prefix] = true;
        }
        for (size_t code = firstStringCode; code < codeCount; ++code) {
            if (!isPrefix[code])
                m_entries[code].prefix = none;
        }
        m_free = firstStringCode;
    }

private:
    static constexpr uint16_t none = UINT16_MAX;

    struct Entry {
        uint16_t prefix = none;
        uint8_t lastByte = 0;
    };

    ByteView spell(unsigned code)
    {
        size_t start = m_string.size();
        for (; code >= firstStringCode; code = m_entries[code].prefix) {
            require(m_entries[code].prefix != none && start > 1, "a code stands for no string");
            m_string[--start] = m_entries[code].lastByte;
        }
        m_string[--start] = uint8_t(code);
        return ByteView(m_string).subspan(start);
    }

    std::array<Entry, codeCount> m_entries;
    std::array<uint8_t, codeCount> m_string;
    size_t m_free = firstStringCode;
    uint16_t m_previous = none;
    uint8_t m_firstByte = 0;
};

} // namespace

void unshrink(Bits bits, OutputHistory& out)
{
    StringTable strings;
    int width = narrowestCode;
    while (!out.isComplete()) {
        if (const unsigned code = bits.read(width); code != controlCode)
            out.append(strings.decode(code));
        else if (const unsigned control = bits.read(width); control == ClearLeaves)
            strings.clearLeaves();
        else
            require(control == Widen && ++width <= widestCode, "a control code is not valid");
        requireData(bits);
    }
}

} // namespace glancer::zip
