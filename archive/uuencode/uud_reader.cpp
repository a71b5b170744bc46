#include "archive/entry_list.h"
#include "codec/byte_writer.h"
#include "codec/lines.h"
#include "codec/streams.h"
#include "platform/text.h"

#include <algorithm>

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

/// The bytes that so much text would hold if it were all full lines.
int32_t estimatedBytes(int64_t characters)
{
    constexpr int fullLine = 62;
    return int32_t((characters - characters / fullLine) * 3 / 4);
}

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

    /// Moves behind the next end line, and returns where it began.
    std::optional<int64_t> findEnd()
    {
        for (int64_t start = m_in.position(); nextLine(); start = m_in.position()) {
            if (m_line == endLine)
                return start;
        }
        return std::nullopt;
    }

    /// False when the file ends before the section does.
    bool decodeSection(ByteWriter& out)
    {
        while (nextLine()) {
            const size_t count = sixBitsAt(0);
            if (count == 0 || trimmed(m_line) == endLine)
                return true;
            for (size_t done = 0, column = 1; done < count; done += 3, column += 4) {
                const uint32_t group = sixBitsAt(column) << 18 | sixBitsAt(column + 1) << 12
                                       | sixBitsAt(column + 2) << 6 | sixBitsAt(column + 3);
                const size_t bytes = std::min<size_t>(count - done, 3);
                out.number(group >> 8 * (3 - bytes), bytes, ByteOrder::Big);
            }
        }
        return false;
    }

private:
    /// Mail strips the blanks at the end of a line, and a blank stands for 0.
    uint32_t sixBitsAt(size_t column) const { return column < m_line.size() ? (m_line[column] - ' ') & 63 : 0; }

    bool nextLine()
    {
        constexpr size_t longestKept = 512;
        if (m_in.atEnd())
            return false;
        m_line = readLine(m_in, longestKept);
        m_line.resize(fieldText(m_line).size());
        return true;
    }

    ByteReader m_in;
    std::string m_line;
};

/// A section's size is estimated from all the text since the section before it ended.
void listSections(IoObject& file, EntryListBuilder& list)
{
    SectionScanner scanner(file);
    int32_t before = 0;
    while (const auto name = scanner.findBegin()) {
        if (const auto end = scanner.findEnd()) {
            list.add(*name, {.size = estimatedBytes(*end) - before});
            before = estimatedBytes(*end);
        }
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
    if (!openStream(*file))
        return nullptr;
    EntryListBuilder list(ArchiveKind::Uuencoded);
    // After a failure, the sections found before it are still worth having.
    guarded(false, [&] {
        listSections(*file, list);
        return true;
    });
    closeStream(*file);
    return list.release();
}

UudResult GETUUDFILE(IoObject* file, int16_t index, const char* outputPath)
{
    if (!openStream(*file))
        return UudResult::FileFailed;
    const UudResult result = guarded(UudResult::EndsEarly, [&] { return extractSection(*file, index, outputPath); });
    closeStream(*file);
    return result;
}
