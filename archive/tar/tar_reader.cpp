#include "archive/entry_list.h"
#include "archive/tar/tar_header.h"
#include "codec/byte_reader.h"
#include "codec/streams.h"

#include <ctime>

namespace glancer {
namespace {

// Only names, sizes and times are read, so directories, links and the records of later formats count as files.
class TarWalk {
public:
    explicit TarWalk(IoObject& archive)
        : m_archive(archive)
    {
        require(openStream(archive), "the archive cannot be opened");
    }

    /// Moves to the next member's data. False at the end of the archive.
    bool advance()
    {
        require(m_archive.seek(&m_archive, narrow<int32_t>(m_nextHeader), SeekOrigin::Start), "a member is cut short");
        m_header = {};
        m_nextHeader += readFrom(m_archive, {reinterpret_cast<uint8_t*>(m_header.block.data()), TarHeader::blockBytes});
        if (name().empty())
            return false;
        m_size = narrow<int32_t>(m_header.number(TarHeader::size).value_or(0));
        require(m_size >= 0, "a member's size is negative");
        m_nextHeader += roundUp(m_size, TarHeader::blockBytes);
        return true;
    }

    std::string_view name() const { return m_header.text(TarHeader::name); }

    ArchiveEntry entry() const
    {
        const std::optional<time_t> seconds = m_header.number(TarHeader::time);
        std::tm time;
        if (!seconds || !gmtime_r(&*seconds, &time))
            return {.size = m_size};
        return {.size = m_size,
                .year = int16_t(time.tm_year),
                .month = uint8_t(time.tm_mon + 1),
                .day = uint8_t(time.tm_mday),
                .hour = uint8_t(time.tm_hour),
                .minute = uint8_t(time.tm_min)};
    }

    /// Of a member that is cut short, the output holds what is there.
    bool copyTo(const Path& output) const
    {
        FileStream file(output, FileStream::Access::Write);
        ByteReader in(m_archive);
        for (int64_t left = m_size; left > 0;) {
            const ByteView piece = in.takeSome(left);
            if (piece.empty() || !writeTo(file, piece))
                return false;
            left -= std::ssize(piece);
        }
        return file.finish();
    }

private:
    IoObject& m_archive;
    TarHeader m_header;
    int32_t m_size = 0;
    int64_t m_nextHeader = 0;
};

} // namespace
} // namespace glancer

using namespace glancer;

ArchiveEntryList* GETTARINFO(IoObject* archive)
{
    return guarded<ArchiveEntryList*>(nullptr, [&] {
        EntryListBuilder list(ArchiveKind::Tar);
        for (TarWalk walk(*archive); walk.advance();)
            list.add(walk.name(), walk.entry());
        return list.release();
    });
}

TarResult GETTARFILE(IoObject* archive, int16_t index, const char* outputPath)
{
    return guarded(TarResult::Failed, [&] {
        TarWalk walk(*archive);
        for (int member = 0; walk.advance(); ++member) {
            if (member == index) {
                const bool copied = walk.copyTo(outputPath);
                closeStream(*archive);
                return copied ? TarResult::Done : TarResult::Failed;
            }
        }
        return TarResult::Done;
    });
}
