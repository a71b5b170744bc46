#include "archive/zip/member.h"
#include "codec/streams.h"

#include <cstring>

namespace glancer::zip {
namespace {

ZipListRecord listRecord(const DirectoryEntry& entry)
{
    constexpr int firstDosYear = 1980;
    const MemberHeader& header = entry.header;
    return {.length = int16_t(sizeof(ZipListRecord) + entry.name.size()),
            .size = header.size,
            .month = int16_t(header.dosDate >> 5 & 15),
            .day = int16_t(header.dosDate & 31),
            .year = int16_t((firstDosYear + (header.dosDate >> 9)) % 100),
            .hour = int16_t(header.dosTime >> 11),
            .minute = int16_t(header.dosTime >> 5 & 63)};
}

/// Keeps the host's buffer a valid listing after every step.
class Listing {
public:
    static constexpr int32_t leastBytes = 8;

    explicit Listing(std::span<char> buffer)
        : m_start(buffer.data())
        , m_room(buffer.subspan(sizeof m_header))
    {
        std::memset(m_start, 0, leastBytes);
    }

    void add(const DirectoryEntry& entry)
    {
        const ZipListRecord record = listRecord(entry);
        if (std::ssize(m_room) <= record.length || m_header.count == INT16_MAX)
            return;
        std::memcpy(m_room.data(), &record, sizeof record);
        std::memcpy(m_room.data() + sizeof record, entry.name.c_str(), entry.name.size() + 1);
        m_room = m_room.subspan(record.length);
        ++m_header.count;
        m_header.longestName = std::max(m_header.longestName, int16_t(entry.name.size()));
        std::memcpy(m_start, &m_header, sizeof m_header);
    }

private:
    ZipListHeader m_header{};
    char* m_start;
    std::span<char> m_room;
};

ZipResult withArchive(IoObject& archive, const std::function<void(ByteReader&, WorstResult&)>& work)
{
    const ComplaintScope scope;
    const OpenedStream opened(archive);
    if (!opened)
        return ZipResult::NoStream;
    WorstResult worst;
    try {
        ByteReader in(archive);
        work(in, worst);
    } catch (const FormatError& error) {
        worst.note(ZipResult::EndsEarly, error);
    } catch (const std::exception& error) {
        worst.note(ZipResult::NoMemory, error);
    }
    return worst.result();
}

void extractNamed(ByteReader& in, WorstResult& worst, std::string_view name, const Path& output)
{
    std::optional<DirectoryEntry> chosen;
    walkDirectory(in, worst, [&](const DirectoryEntry& entry) {
        if (entry.name != name)
            return;
        if (const std::optional<std::string> why = whySkipped(entry.header)) {
            // Kept even after an earlier warning: the host tells it for the member that it asked for.
            keepComplaint(std::runtime_error(*why));
            worst.note(ZipResult::Warning);
        } else {
            chosen = entry;
        }
    });
    if (chosen)
        extractMember(in, *chosen, output, worst);
}

} // namespace
} // namespace glancer::zip

using namespace glancer;
using namespace glancer::zip;

ZipResult GETZIPINFO(IoObject* archive, char* buffer, int32_t bufferSize)
{
    if (bufferSize < Listing::leastBytes)
        return ZipResult::NoMemory;
    Listing listing({buffer, size_t(bufferSize)});
    return withArchive(*archive, [&](ByteReader& in, WorstResult& worst) {
        walkDirectory(in, worst, [&](const DirectoryEntry& entry) { listing.add(entry); });
    });
}

ZipResult GETZIPFILE(IoObject* archive, const char* name, const char* outputPath)
{
    return withArchive(*archive,
                       [&](ByteReader& in, WorstResult& worst) { extractNamed(in, worst, name, outputPath); });
}
