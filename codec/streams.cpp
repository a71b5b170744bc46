/*
 * Puts memory, files and sections of other streams behind the function pointers of IoObject. The
 * pointers set in Stream's constructor turn calls into virtual ones at an explicit position, which
 * Stream keeps and advances. FileStream gathers consecutive writes and hands them over in send(),
 * so a read must send first, and a caller needs finish() to learn of a late failure. The free
 * functions at the top go the other way and drive an IoObject in portions that fit 16 bits.
 */
#include "codec/streams.h"

#include "codec/errors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glancer {

namespace {

Stream& self(IoObject* object)
{
    return *static_cast<Stream*>(object);
}

// 70,000 bytes thus go as 65,535 and then 4,465.
uint16_t portion(size_t count)
{
    return uint16_t(std::min<size_t>(count, UINT16_MAX));
}

/// Empties what the file held. A file that is empty already, such as a fresh draft, is left alone: once truncated,
/// ext4 starts writing a file to the disk as it is closed, work that the writer would wait for.
FileDescriptor openForWriting(const Path& path)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    struct stat status;
    // A device such as /dev/full reports size 0 too, and ftruncate() would refuse it.
    if (file && ::fstat(file.get(), &status) == 0 && (status.st_size == 0 || ::ftruncate(file.get(), 0) == 0))
        return file;
    return {};
}

} // namespace

bool openStream(IoObject& stream)
{
    return !stream.open || stream.open(&stream);
}

bool closeStream(IoObject& stream)
{
    return !stream.close || stream.close(&stream);
}

size_t readFrom(IoObject& stream, std::span<uint8_t> into)
{
    size_t done = 0;
    while (done < into.size()) {
        const uint16_t wanted = portion(into.size() - done);
        const uint16_t count = stream.read(&stream, into.data() + done, wanted);
        // More than was asked for is a negative count: the stream has failed.
        if (count == 0 || count > wanted)
            break;
        // A short count is not the end: the loop asks again until a read yields 0.
        done += count;
    }
    return done;
}

bool writeTo(IoObject& stream, ByteView bytes)
{
    for (; !bytes.empty(); bytes = bytes.subspan(portion(bytes.size()))) {
        if (!stream.write || !stream.write(&stream, bytes.data(), portion(bytes.size())))
            return false;
    }
    return true;
}

// Lambdas without captures can serve as plain function pointers, so each finds its stream through
// the object it is handed.
Stream::Stream()
    : IoObject{.tag = liveTag, .mode = IoMode::File}
{
    open = [](IoObject* object) {
        self(object).m_position = 0;
        return self(object).isReady();
    };
    read = [](IoObject* object, void* into, uint16_t count) {
        Stream& it = self(object);
        // A readAt() that throws counts as 0 bytes, so no exception reaches the caller and the
        // position stays.
        const size_t done = guarded<size_t>(0, [&] {
            return it.readAt(it.m_position, {static_cast<uint8_t*>(into), count});
        });
        it.m_position += int64_t(done);
        return uint16_t(done);
    };
    write = [](IoObject* object, const void* bytes, uint16_t count) {
        Stream& it = self(object);
        // Moves on by the whole count before writing, even if the write then fails.
        const int64_t position = std::exchange(it.m_position, it.m_position + count);
        return guarded(false, [&] { return it.writeAt(position, {static_cast<const uint8_t*>(bytes), count}); });
    };
    seek = [](IoObject* object, int32_t offset, SeekOrigin origin) {
        Stream& it = self(object);
        const int64_t base = origin == SeekOrigin::Start ? 0
                             : origin == SeekOrigin::End ? it.byteCount()
                                                         : it.m_position;
        // A stream that cannot seek, such as a pipe, still accepts a seek to where it stands.
        if (base + offset < 0 || (base + offset != it.m_position && !it.isSeekable()))
            return false;
        it.m_position = base + offset;
        return true;
    };
    tell = [](IoObject* object) {
        return self(object).m_position <= INT32_MAX ? int32_t(self(object).m_position) : -1;
    };
    close = [](IoObject*) { return true; };
}

size_t MemoryStream::readAt(int64_t position, std::span<uint8_t> into)
{
    const ByteView rest = ByteView(m_bytes).subspan(std::min(position, byteCount()));
    const size_t count = std::min(rest.size(), into.size());
    std::copy_n(rest.data(), count, into.data());
    return count;
}

bool MemoryStream::writeAt(int64_t position, ByteView bytes)
{
    // resize() fills a gap with zeros: 2 bytes written at 10 into a stream of 3 make 12, with
    // zeros from 3 to 9. Writing inside keeps the size.
    m_bytes.resize(std::max(byteCount(), position + std::ssize(bytes)));
    std::ranges::copy(bytes, m_bytes.begin() + position);
    return true;
}

// m_file is declared, and so set up, before m_seekable, whose lseek() needs it.
FileStream::FileStream(const Path& path, Access access)
    : m_file(access == Access::Read ? openForReading(path) : openForWriting(path))
    , m_seekable(m_file && ::lseek(m_file.get(), 0, SEEK_CUR) >= 0)
{
}

FileStream::~FileStream()
{
    if (m_file)
        send();
}

int64_t FileStream::byteCount() const
{
    struct stat status;
    const int64_t stored = ::fstat(m_file.get(), &status) == 0 ? status.st_size : 0;
    // Takes the larger, since gathered bytes may lie inside the file: 5 bytes for offset 10 leave
    // a file of 100 at 100.
    return m_gathered.empty() ? stored : std::max(stored, m_gatheredAt + std::ssize(m_gathered));
}

bool FileStream::finish()
{
    if (!m_file)
        return false;
    send();
    if (!m_file.close()) {
        m_writeFailed = true;
        m_writeError = m_writeError != 0 ? m_writeError : errno;
    }
    return !m_writeFailed;
}

size_t FileStream::readAt(int64_t position, std::span<uint8_t> into)
{
    // Gathered bytes must be in the file before it is read. pread() leaves the file's own offset
    // alone, so m_writePosition stays true.
    send();
    return std::max<ssize_t>(TEMP_FAILURE_RETRY(::pread(m_file.get(), into.data(), into.size(), position)), 0);
}

bool FileStream::writeAt(int64_t position, ByteView bytes)
{
    if (!m_gathered.empty() && position != m_gatheredAt + std::ssize(m_gathered))
        send();
    if (m_gathered.empty()) {
        m_gathered.reserve(pieceBytes);
        m_gatheredAt = position;
    }
    // Cuts at multiples of 65,536 in the file, not in the gathered bytes: a long write at 10 first
    // gathers 65,526 bytes, and whole pieces after that.
    while (!bytes.empty()) {
        const int64_t end = m_gatheredAt + std::ssize(m_gathered);
        const ByteView some = bytes.first(std::min(bytes.size(), size_t(pieceBytes - end % pieceBytes)));
        m_gathered.insert(m_gathered.end(), some.begin(), some.end());
        bytes = bytes.subspan(some.size());
        if ((end + std::ssize(some)) % pieceBytes == 0) {
            send();
            // send() has emptied the buffer, and the next turn computes `end` from here.
            m_gatheredAt = end + std::ssize(some);
        }
    }
    return !m_writeFailed;
}

bool FileStream::send()
{
    if (m_gathered.empty())
        return !m_writeFailed;
    // Seeks only when it must, so that a pipe can be written too.
    const bool placed =
        m_gatheredAt == m_writePosition || ::lseek(m_file.get(), m_gatheredAt, SEEK_SET) == m_gatheredAt;
    m_writePosition = m_gatheredAt + std::ssize(m_gathered);
    // After one failure nothing more is written, so the first errno is the one kept; the gathered
    // bytes are dropped either way.
    if (!m_writeFailed && !(placed && m_file.writeAll(asText(ByteView(m_gathered))))) {
        m_writeFailed = true;
        m_writeError = errno;
    }
    m_gathered.clear();
    return !m_writeFailed;
}

size_t SectionStream::readAt(int64_t position, std::span<uint8_t> into)
{
    // Seeks anew for each read, since others may have moved the shared stream. A place beyond
    // 2,147,483,647 makes narrow() throw, which Stream's read procedure turns into 0 bytes.
    if (position >= m_count || !m_whole.seek(&m_whole, narrow<int32_t>(m_offset + position), SeekOrigin::Start))
        return 0;
    return readFrom(m_whole, into.first(std::min(std::ssize(into), m_count - position)));
}

} // namespace glancer
