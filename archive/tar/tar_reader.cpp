#include "archive/entry_list.h"
#include "archive/tar/sparse_member.h"
#include "archive/tar/tar_header.h"
#include "codec/byte_reader.h"
#include "codec/streams.h"

#include <algorithm>
#include <ctime>

namespace glancer {
namespace {

/// What the bookkeeping records of later formats say of the member that follows them.
struct Extension {
    std::optional<std::string> name;
    std::optional<int64_t> size;
    // Of a sparse member: its file's name and size, and the map of its pieces, or that the map is in its data.
    std::optional<std::string> sparseName;
    std::optional<int64_t> sparseFileSize;
    std::vector<int64_t> sparseNumbers;
    bool sparseMapInData = false;
};

/// Solaris tar wrote its own member's pax records under a type of its own before the standard settled on x.
enum class HeaderType : char {
    PaxMember = 'x',
    SolarisPaxMember = 'X',
    PaxGlobal = 'g',
    LongName = 'L',
    LongLinkName = 'K',
    GnuSparse = 'S',
};

bool isBookkeeping(char type)
{
    using enum HeaderType;
    constexpr std::array types{PaxMember, SolarisPaxMember, PaxGlobal, LongName, LongLinkName};
    return std::ranges::find(types, HeaderType(type)) != types.end();
}

constexpr std::string_view sparseKeys = "GNU.sparse.";
constexpr int64_t unreadable = SparseMap::unreadable;

/// The older records give the map piece by piece, or as one list; the newest say only that it is in the data.
void readSparseRecord(std::string_view key, std::string_view value, Extension& extension)
{
    constexpr int mapInDataVersion = 1;
    const int64_t number = leadingNumber(value).value_or(unreadable);
    if (key == "name")
        extension.sparseName = std::string(value);
    else if (key == "size" || key == "realsize")
        extension.sparseFileSize = number;
    else if (key == "offset" || key == "numbytes")
        extension.sparseNumbers.push_back(number);
    else if (key == "map") {
        for (const std::string_view field : split(value, ','))
            extension.sparseNumbers.push_back(leadingNumber(field).value_or(unreadable));
    } else if (key == "major")
        extension.sparseMapInData = number == mapInDataVersion;
}

/// Records such as "30 path=a/long/name/of/a/member\n", whose length counts the whole record.
void readPaxRecords(std::string_view records, Extension& extension)
{
    while (!records.empty()) {
        const size_t blank = records.find(' ');
        const std::optional<int64_t> length = leadingNumber(records.substr(0, blank));
        if (blank == records.npos || !length || *length <= int64_t(blank) + 1 || *length > std::ssize(records)
            || records[*length - 1] != '\n')
            return;
        const std::string_view record = records.substr(blank + 1, *length - blank - 2);
        records.remove_prefix(*length);
        const size_t equals = record.find('=');
        if (equals == record.npos)
            continue;
        const std::string_view key = record.substr(0, equals), value = record.substr(equals + 1);
        if (key == "path")
            extension.name = std::string(value);
        else if (key == "size")
            extension.size = leadingNumber(value);
        else if (key.starts_with(sparseKeys))
            readSparseRecord(key.substr(sparseKeys.size()), value, extension);
    }
}

// Names, sizes and times are read, and the types of the records that only describe the next member; directories and
// links count as files.
class TarWalk {
public:
    explicit TarWalk(IoObject& archive)
        : m_archive(archive)
        , m_opened(archive)
    {
        require(bool(m_opened), "the archive cannot be opened");
        // The stream is the host's, and a host that lists an archive may go on to read it, so a walk leaves it open;
        // only copying a member out closes it. Nothing is lost by that, since the next open rewinds.
        m_opened.keepOpen();
    }

    /// Moves to the next member's data. False at the end of the archive.
    bool advance()
    {
        Extension extension;
        while (readHeader()) {
            const char type = m_header.block[TarHeader::type.offset];
            if (!isBookkeeping(type)) {
                m_name = extension.sparseName ? *extension.sparseName : extension.name ? *extension.name : headerName();
                if (extension.size)
                    setSize(*extension.size);
                m_sparse = HeaderType(type) == HeaderType::GnuSparse ? readOldGnuMap() : sparseMapOf(extension);
                return true;
            }
            readBookkeeping(HeaderType(type), extension);
        }
        return false;
    }

    std::string_view name() const { return m_name; }

    ArchiveEntry entry() const
    {
        const std::optional<time_t> seconds = m_header.number(TarHeader::time);
        // A member whose file is too large for the list is listed by what it stores, and refused.
        const int32_t size = m_sparse && m_sparse->sizeFits() ? int32_t(m_sparse->fileSize) : m_size;
        std::tm time;
        if (!seconds || !gmtime_r(&*seconds, &time))
            return {.size = size};
        return {.size = size,
                .year = int16_t(time.tm_year),
                .month = uint8_t(time.tm_mon + 1),
                .day = uint8_t(time.tm_mday),
                .hour = uint8_t(time.tm_hour),
                .minute = uint8_t(time.tm_min)};
    }

    /// Of a member that is cut short, the output holds what is there. Closes the archive.
    bool extractTo(const Path& output)
    {
        try {
            const bool copied = m_sparse ? expandTo(output) : copyTo(output);
            m_opened.close();
            return copied;
        } catch (...) {
            m_opened.close();
            throw;
        }
    }

private:
    bool copyTo(const Path& output) const
    {
        FileStream file(output, FileStream::Access::Write);
        ByteReader in(m_archive);
        return copyBytes(in, file, m_size) && file.finish();
    }

    /// False when the file cannot take them.
    static bool copyBytes(ByteReader& in, FileStream& file, int64_t count)
    {
        for (int64_t left = count; left > 0;) {
            const ByteView piece = in.takeSome(left);
            require(!piece.empty(), "the archive ends before the member does");
            if (!writeTo(file, piece))
                return false;
            left -= std::ssize(piece);
        }
        return true;
    }

    /// Writes the member's file whole: its stored pieces where the map puts them, and zeros around them. A map that
    /// cannot be used leaves no file.
    bool expandTo(const Path& output)
    {
        SparseMap& map = *m_sparse;
        ByteReader in(m_archive);
        int64_t stored = m_size;
        if (map.inData) {
            const int64_t start = in.position(), mapBytes = readMapInData(in, m_size, map);
            stored -= mapBytes;
            if (stored >= 0)
                in.seek(start + mapBytes);
            map.check(stored);
        }
        require(map.problem.empty(), map.problem.c_str());
        // The holes are left to the file system, which reads them as zeros and need not store them; the last one
        // ends with a zero byte of the file's own.
        FileStream file(output, FileStream::Access::Write);
        const auto moveTo = [&file](int64_t position) {
            return file.seek(&file, narrow<int32_t>(position), SeekOrigin::Start);
        };
        int64_t written = 0;
        for (const auto& [offset, bytes] : map.pieces) {
            if (bytes == 0)
                continue; // an empty piece at the end of the file holds none of it
            if (!moveTo(offset) || !copyBytes(in, file, bytes))
                return false;
            written = offset + bytes;
        }
        constexpr std::array<uint8_t, 1> zero{};
        if (map.fileSize > written && !(moveTo(map.fileSize - 1) && writeTo(file, zero)))
            return false;
        return file.finish();
    }

    /// The records in front of the member say that it is sparse by the size of its file.
    std::optional<SparseMap> sparseMapOf(const Extension& extension) const
    {
        if (!extension.sparseFileSize)
            return std::nullopt;
        SparseMap map{.fileSize = *extension.sparseFileSize, .inData = extension.sparseMapInData};
        if (!map.inData) {
            map.addPairs(extension.sparseNumbers);
            map.check(m_size);
        } else if (!map.sizeFits()) {
            map.check(0);
        }
        return map;
    }

    /// The blocks that continue the header's map come before the data.
    SparseMap readOldGnuMap()
    {
        SparseMap map{.fileSize = m_header.number(TarHeader::sparseFileSize).value_or(unreadable)};
        addOctalPairs(m_header.bytes(TarHeader::sparseMap), map);
        for (bool goesOn = m_header.bytes(TarHeader::sparseGoesOn)[0] != '\0'; goesOn;) {
            TarHeader more;
            if (readFrom(m_archive, {reinterpret_cast<uint8_t*>(more.block.data()), TarHeader::blockBytes})
                < TarHeader::blockBytes)
                throw FormatError("a member is cut short");
            m_dataStart += TarHeader::blockBytes;
            addOctalPairs(more.bytes(TarHeader::moreSparseMap), map);
            goesOn = more.bytes(TarHeader::moreSparseGoesOn)[0] != '\0';
        }
        setSize(m_size);
        map.check(m_size);
        return map;
    }

    bool readHeader()
    {
        require(m_archive.seek(&m_archive, narrow<int32_t>(m_nextHeader), SeekOrigin::Start), "a member is cut short");
        m_header = {};
        m_dataStart = m_nextHeader
                      + readFrom(m_archive, {reinterpret_cast<uint8_t*>(m_header.block.data()), TarHeader::blockBytes});
        if (m_header.text(TarHeader::name).empty())
            return false;
        setSize(m_header.number(TarHeader::size).value_or(0));
        return true;
    }

    void setSize(int64_t size)
    {
        m_size = narrow<int32_t>(size);
        require(m_size >= 0, "a member's size is negative");
        m_nextHeader = m_dataStart + roundUp(m_size, TarHeader::blockBytes);
    }

    /// The POSIX form keeps the start of a long name apart.
    std::string headerName() const
    {
        const std::string_view name = m_header.text(TarHeader::name), prefix = m_header.text(TarHeader::prefix);
        if (m_header.text(TarHeader::magic) != "ustar" || prefix.empty())
            return std::string(name);
        return std::string(prefix).append("/").append(name);
    }

    /// A global record describes every later member, and none of what it can say is worth keeping.
    void readBookkeeping(HeaderType type, Extension& extension) const
    {
        constexpr int32_t longestRecords = 64 * 1024;
        if (m_size > longestRecords || type == HeaderType::PaxGlobal || type == HeaderType::LongLinkName)
            return;
        std::string records(m_size, '\0');
        records.resize(readFrom(m_archive, {reinterpret_cast<uint8_t*>(records.data()), records.size()}));
        if (type == HeaderType::LongName)
            extension.name = records.substr(0, records.find('\0'));
        else
            readPaxRecords(records, extension);
    }

    IoObject& m_archive;
    OpenedStream m_opened;
    TarHeader m_header;
    std::string m_name;
    std::optional<SparseMap> m_sparse;
    int32_t m_size = 0;
    int64_t m_dataStart = 0;
    int64_t m_nextHeader = 0;
};

} // namespace
} // namespace glancer

using namespace glancer;

ArchiveEntryList* GETTARINFO(IoObject* archive)
{
    return guarded<ArchiveEntryList*>(Maker::Reader, nullptr, [&] {
        EntryListBuilder list(ArchiveKind::Tar);
        for (TarWalk walk(*archive); walk.advance();)
            list.add(walk.name(), walk.entry());
        return list.release();
    });
}

TarResult GETTARFILE(IoObject* archive, int16_t index, const char* outputPath)
{
    return guarded(Maker::Reader, TarResult::Failed, [&] {
        TarWalk walk(*archive);
        for (int member = 0; walk.advance(); ++member) {
            if (member == index) {
                return walk.extractTo(outputPath) ? TarResult::Done : TarResult::Failed;
            }
        }
        return TarResult::Done;
    });
}
