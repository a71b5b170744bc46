#include "archive/entry_list.h"
#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "codec/kernels.h"
#include "codec/streams.h"
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace glancer {
namespace {

constexpr std::string_view beginWord = "begin";
constexpr std::string_view endLine = "end";

/// The name on a line such as "begin 644 a.zip"; nothing for any other line.
std::optional<std::string> sectionName(std::string_view line)
{
    constexpr size_t longestName = 255;
    if (!line.starts_with(beginWord))
        return std::nullopt;
    const std::string_view fields = trimmed(line.substr(beginWord.size()));
    const size_t modeDigits = std::min(fields.find_first_not_of("01234567"), fields.size());
    const std::vector<std::string_view> rest = words(fields.substr(modeDigits));
    if (modeDigits == 0 || rest.empty())
        return std::nullopt;
    return std::string(rest[0].substr(0, longestName));
}

/// Where the first line of the text ends, past any NUL; npos when it goes on.
size_t lineEndIn(std::string_view text)
{
    for (size_t at = 0; at < text.size(); ++at) {
        const size_t stop = lineStop(text.substr(at));
        if (stop == text.npos || text[at + stop] != '\0')
            return stop == text.npos ? stop : at + stop;
        at += stop;
    }
    return text.npos;
}

constexpr uint8_t notEncoding = 0x80;

/// The blank and the grave accent both stand for 0.
constexpr std::array<uint8_t, 256> sixBits = [] {
    std::array<uint8_t, 256> table;
    table.fill(notEncoding);
    for (int c = ' '; c <= '`'; ++c)
        table[c] = uint8_t((c - ' ') & 63);
    return table;
}();

/// The twelve bits of two characters, read as they lie in memory; notEncoding in the high byte marks a pair of which
/// either is no encoding character.
const std::array<uint16_t, 65536> pairBits = [] {
    std::array<uint16_t, 65536> table;
    for (size_t pair = 0; pair < table.size(); ++pair) {
        const std::array<char, 2> two = std::bit_cast<std::array<char, 2>>(uint16_t(pair));
        const uint8_t first = sixBits[uint8_t(two[0])], second = sixBits[uint8_t(two[1])];
        table[pair] = (first | second) & notEncoding ? uint16_t(notEncoding << 8) : uint16_t(first << 6 | second);
    }
    return table;
}();

constexpr size_t groupCharacters(size_t bytes)
{
    return (bytes + 2) / 3 * 4;
}

/// A line's first character counts its bytes, and each group of four characters holds three of them. Mail may have
/// turned the blanks into grave accents, cut the blanks at the end of a line, or added a check character.
class EncodedLine {
public:
    static constexpr size_t mostBytes = 63;

    /// A line that is known to hold only encoding characters need not be checked again.
    explicit EncodedLine(std::string_view line, bool onlyEncoding = false)
        : m_line(line)
        , m_onlyEncoding(onlyEncoding)
    {
    }

    size_t byteCount() const { return sixBits[uint8_t(m_line[0])]; }

    /// A mail header, a signature, a blank line or a "cut here" mark is none: its length is not the one that its
    /// first character says, or it holds characters that no encoder writes. A line of its whole length with only a
    /// stray one or two of those is data that was damaged on its way, and taking it keeps every later byte in place.
    bool isData() const { return hasItsLength() && (m_onlyEncoding || isUuEncoding(encoded()) || hasFewStrays()); }

    /// Writes byteCount() bytes, then what is left of the last group and two more: mostBytes + 2 at most. False, with
    /// the bytes written all the same, when the line is no data after all.
    bool decode(uint8_t* out) const
    {
        if (!hasItsLength())
            return false;
        const std::string_view text = encoded();
        const size_t whole = text.size() / 4 * 4;
        uint16_t seen = 0;
        const auto put = [&](const char* group, uint8_t* bytes) {
            uint16_t first, second;
            std::memcpy(&first, group, 2);
            std::memcpy(&second, group + 2, 2);
            first = pairBits[first];
            second = pairBits[second];
            seen |= first | second;
            const uint32_t value = uint32_t(first) << 12 | second;
            bytes[0] = uint8_t(value >> 16);
            bytes[1] = uint8_t(value >> 8);
            bytes[2] = uint8_t(value);
        };
        uint8_t* const start = out;
        size_t at = m_onlyEncoding ? decodeUuGroups(text.substr(0, whole), out) : 0;
        out += at / 4 * 3;
        for (; at < whole; at += 4, out += 3)
            put(text.data() + at, out);
        // The characters that mail has cut stood for 0.
        for (at = whole; at < groupCharacters(byteCount()); at += 4, out += 3) {
            std::array<char, 4> group{' ', ' ', ' ', ' '};
            text.substr(std::min(at, text.size())).copy(group.data(), 4);
            put(group.data(), out);
        }
        if (!(seen & notEncoding << 8))
            return true;
        if (!hasFewStrays())
            return false;
        // Each character as a decoder that knows no other rule takes it.
        decodeUuGroups(text, start);
        return true;
    }

private:
    /// Lines of text between the parts of a posting hold small letters throughout.
    bool hasFewStrays() const
    {
        constexpr size_t charactersPerStray = 16;
        const std::string_view text = encoded();
        if (text.size() < encodedLength())
            return false;
        const auto strays = size_t(std::ranges::count(text, notEncoding, [](char c) { return sixBits[uint8_t(c)]; }));
        return strays <= std::max<size_t>(1, text.size() / charactersPerStray);
    }

    size_t encodedLength() const { return groupCharacters(byteCount()); }
    /// As far as the count goes: a check character may follow.
    std::string_view encoded() const { return m_line.substr(1, encodedLength()); }

    bool hasItsLength() const
    {
        constexpr size_t lostBlanks = 4, checkCharacters = 1;
        if (m_line.empty() || sixBits[uint8_t(m_line[0])] == notEncoding)
            return false;
        const size_t expected = encodedLength(), length = m_line.size() - 1;
        return length + lostBlanks >= expected
               && (length <= expected || trimmed(m_line.substr(1 + expected)).size() <= checkCharacters);
    }

    std::string_view m_line;
    bool m_onlyEncoding;
};

/// Walks the lines of a text that has encoded sections anywhere in it.
class SectionScanner {
public:
    explicit SectionScanner(IoObject& file)
        : m_in(file)
    {
    }

    /// Moves behind the next begin line, and returns its name.
    std::optional<std::string> findBegin()
    {
        while (nextLine()) {
            if (auto name = sectionName(m_line))
                return name;
        }
        return std::nullopt;
    }

    /// Moves behind the end line of the section, and counts the bytes of its lines. Nothing when the file ends first.
    std::optional<int64_t> findEnd()
    {
        int64_t bytes = 0;
        // No encoded line holds a small letter, so none is the end line.
        while (true) {
            if (const std::string_view whole = nextWholeLine(); !whole.empty()) {
                bytes += sixBits[uint8_t(whole[0])];
                continue;
            }
            if (!nextLine())
                break;
            if (const EncodedLine line(m_line, m_onlyEncoding); line.isData())
                bytes += line.byteCount();
            else if (m_line == endLine)
                return bytes;
        }
        return std::nullopt;
    }

    /// False when the file ends, or another section begins, before the end line. The lines between the parts of a
    /// posting are passed over.
    bool decodeSection(ByteWriter& out)
    {
        // Each group gives three bytes, of which the last line may use fewer, and wide steps write two beyond.
        std::array<uint8_t, EncodedLine::mostBytes + 2> bytes;
        while (true) {
            if (const std::string_view whole = nextWholeLine(); !whole.empty()) {
                decodeUuGroups(whole.substr(1), bytes.data());
                out.bytes(ByteView(bytes).first(sixBits[uint8_t(whole[0])]));
                continue;
            }
            if (!nextLine())
                break;
            if (const EncodedLine line(m_line, m_onlyEncoding); line.decode(bytes.data()))
                out.bytes(ByteView(bytes).first(line.byteCount()));
            else if (trimmed(m_line) == endLine)
                return true;
            else if (sectionName(m_line))
                return false;
        }
        return false;
    }

private:
    /// The next line where it is as an encoder writes every line, which most are: the characters that its first one
    /// counts, all of them encoding characters, and an LF. Passes it and returns it, without the LF; for any other
    /// line, and where the bytes at hand run short, it passes nothing and returns nothing, and nextLine() goes on.
    std::string_view nextWholeLine()
    {
        if (m_atLineEnd || std::ssize(m_ahead) < longestKept)
            return {};
        const uint8_t bytes = sixBits[uint8_t(m_ahead[0])];
        const size_t length = 1 + groupCharacters(bytes);
        if (bytes == notEncoding || m_ahead[length] != '\n' || !isUuEncoding(m_ahead.substr(1, length - 1)))
            return {};
        m_line = m_ahead.substr(0, length);
        m_onlyEncoding = true;
        pass(length + 1);
        return m_line;
    }

    /// A line ends with any number of CRs, an LF, or both: each transfer as text may have added a CR. The line lasts
    /// until the next call, and keeps its first 512 characters, up to a NUL.
    bool nextLine()
    {
        if (std::exchange(m_atLineEnd, false)) {
            settle();
            while (m_in.skipIf("\r")) {}
            m_in.skipIf("\n");
        }
        const std::string_view window = ahead();
        if (window.empty())
            return false;
        // Most lines are encoded ones, which end at the first character that is no encoding character.
        const size_t encoded = uuEncodingEnd(window);
        m_onlyEncoding = encoded != window.npos && window[encoded] == '\n';
        if (m_onlyEncoding) {
            m_line = window.substr(0, encoded);
            pass(encoded + 1);
            return true;
        }
        const size_t stop = lineStop(window);
        const size_t lineEnd = stop == window.npos || window[stop] != '\0' ? stop : lineEndIn(window);
        if (lineEnd == window.npos) {
            m_longLine.assign(window.substr(0, stop));
            settle();
            m_in.skip(std::ssize(window));
            skipRestOfLine();
            m_line = m_longLine;
            m_atLineEnd = true;
            return true;
        }
        m_line = window.substr(0, stop);
        size_t next = lineEnd + 1;
        if (window[lineEnd] == '\r') {
            while (next < window.size() && window[next] == '\r')
                ++next;
            if (next == window.size())
                m_atLineEnd = true; // more of it may lie beyond
            else if (window[next] == '\n')
                ++next;
        }
        // Within the bytes at hand, which the line's view still shows.
        pass(next);
        return true;
    }

    /// The next bytes, as many as a line keeps, or all that are left. They come from a larger piece at hand, so that
    /// a line costs the reader nothing.
    std::string_view ahead()
    {
        constexpr int64_t piece = 32 * 1024;
        if (std::ssize(m_ahead) < longestKept && !m_aheadReachesEnd) {
            settle();
            m_ahead = asText(m_in.peek(piece));
            m_aheadReachesEnd = std::ssize(m_ahead) == m_in.remaining();
        }
        return m_ahead.substr(0, longestKept);
    }

    void pass(size_t count)
    {
        m_ahead.remove_prefix(count);
        m_passed += int64_t(count);
    }

    /// Brings the reader to where the next line starts.
    void settle()
    {
        m_in.skip(std::exchange(m_passed, 0));
        m_ahead = {};
        m_aheadReachesEnd = false;
    }

    void skipRestOfLine()
    {
        constexpr int64_t piece = 4096;
        for (size_t end = std::string_view::npos; end == std::string_view::npos && !m_in.atEnd();) {
            const std::string_view some = asText(m_in.peek(piece));
            end = lineEndIn(some);
            m_in.skip(std::ssize(some.substr(0, end)));
        }
    }

    static constexpr int64_t longestKept = 512;

    ByteReader m_in;
    std::string_view m_ahead; ///< the bytes from where the next line starts, of those that the reader holds
    int64_t m_passed = 0;     ///< of them, those that lines have taken since the reader stood there
    bool m_aheadReachesEnd = false;
    std::string_view m_line;
    std::string m_longLine;
    bool m_atLineEnd = false;    ///< the end of the line before has not all been passed
    bool m_onlyEncoding = false; ///< the line holds nothing but encoding characters
};

/// A section is listed only when its end line comes.
void listSections(IoObject& file, EntryListBuilder& list)
{
    SectionScanner scanner(file);
    while (const auto name = scanner.findBegin()) {
        if (const auto bytes = scanner.findEnd())
            list.add(*name, {.size = narrow<int32_t>(*bytes)});
    }
}

UudResult extractSection(IoObject& file, int index, const Path& output)
{
    SectionScanner scanner(file);
    for (int section = 0; scanner.findBegin(); ++section) {
        if (section != index) {
            scanner.findEnd();
            continue;
        }
        FileStream target(output, FileStream::Access::Write);
        ByteWriter out(target);
        const bool complete = target && scanner.decodeSection(out);
        if (!out.flush() || !target.finish())
            return UudResult::FileFailed;
        return complete ? UudResult::Done : UudResult::EndsEarly;
    }
    return UudResult::Done;
}

} // namespace
} // namespace glancer

using namespace glancer;

ArchiveEntryList* GETUUDINFO(IoObject* file)
{
    const OpenedStream opened(*file);
    if (!opened)
        return nullptr;
    EntryListBuilder list(ArchiveKind::Uuencoded);
    // After a failure, the sections found before it are still worth having.
    guarded(Maker::Reader, false, [&] {
        listSections(*file, list);
        return true;
    });
    return list.release();
}

UudResult GETUUDFILE(IoObject* file, int16_t index, const char* outputPath)
{
    const OpenedStream opened(*file);
    if (!opened)
        return UudResult::FileFailed;
    return guarded(Maker::Reader, UudResult::EndsEarly, [&] { return extractSection(*file, index, outputPath); });
}
