#pragma once

// IoObjects for hosts and tests, and for modules that do without MRIFUTIL.

#include "codec/bytes.h"
#include "include/io_object.h"
#include "platform/files.h"

#include <utility>

namespace glancer {

/// Calls the stream's open procedure, where it has one.
bool openStream(IoObject& stream);
bool closeStream(IoObject& stream);
/// These two take any length, where the stream's own procedures count in 16 bits.
size_t readFrom(IoObject& stream, std::span<uint8_t> into);
bool writeTo(IoObject& stream, ByteView bytes);

/// Opens a host's stream for the length of a call, and closes it when the call ends, however it ends, unless it is
/// asked to keep the stream open.
class OpenedStream {
public:
    explicit OpenedStream(IoObject& stream)
        : m_stream(stream)
        , m_open(openStream(stream))
    {
    }
    OpenedStream(const OpenedStream&) = delete;
    OpenedStream& operator=(const OpenedStream&) = delete;
    ~OpenedStream()
    {
        if (!m_keepOpen)
            close();
    }

    /// False when the stream's open procedure refused, and once the stream is closed.
    explicit operator bool() const { return m_open; }

    /// Leaves the stream open at the end, for a caller that relies on it.
    void keepOpen() { m_keepOpen = true; }

    /// Closes the stream now, even one that was to be kept open, and tells whether it stored all that was written.
    bool close() { return !std::exchange(m_open, false) || closeStream(m_stream); }

private:
    IoObject& m_stream;
    bool m_open;
    bool m_keepOpen = false;
};

/// An IoObject whose procedures are written in terms of positions. It is usable at once; opening it only rewinds.
class Stream : public IoObject {
public:
    Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    /// Callers that take a path or a stream as `const void*` must be given this, not the object's own address.
    IoObject* io() { return this; }

    virtual int64_t byteCount() const = 0;

protected:
    virtual bool isReady() const { return true; }
    /// Whether a write may go elsewhere than where the last one ended.
    virtual bool isSeekable() const { return true; }
    virtual size_t readAt(int64_t position, std::span<uint8_t> into) = 0;
    virtual bool writeAt(int64_t /*position*/, ByteView) { return false; }

private:
    int64_t m_position = 0;
};

class MemoryStream final : public Stream {
public:
    explicit MemoryStream(Bytes bytes = {})
        : m_bytes(std::move(bytes))
    {
    }

    const Bytes& bytes() const { return m_bytes; }
    int64_t byteCount() const override { return std::ssize(m_bytes); }

private:
    size_t readAt(int64_t position, std::span<uint8_t> into) override;
    bool writeAt(int64_t position, ByteView bytes) override;

    Bytes m_bytes;
};

/// Reads unbuffered, since ByteReader does that. ByteWriter hands on 65,535 bytes at most, and where its records end;
/// here the writes that follow one another are gathered, and reach the file in whole pieces of 64 KB, each where such
/// a piece of the file begins. The system then keeps the file in large pages, which a disk flushes in far less time.
class FileStream final : public Stream {
public:
    /// Reading takes regular files only. Writing makes the file, or empties it.
    enum class Access { Read, Write };

    explicit FileStream(const Path& path, Access access = Access::Read);
    /// What is gathered goes to the file even without finish(), but no one learns whether it got there.
    ~FileStream() override;

    explicit operator bool() const { return isReady(); }
    int64_t byteCount() const override;
    /// Lets go of the file, and tells whether all that was written is in it.
    [[nodiscard]] bool finish();
    /// The error number of the first write, or of the closing, that failed; 0 while none has. Kept here, since the
    /// calls that follow a failure may change errno before anyone asks why.
    int writeError() const { return m_writeError; }

private:
    static constexpr int64_t pieceBytes = 64 * 1024;

    bool isReady() const override { return bool(m_file); }
    bool isSeekable() const override { return m_seekable; }
    size_t readAt(int64_t position, std::span<uint8_t> into) override;
    /// A write that fails is told by the call that hands it to the file, which may be a later one, or finish().
    bool writeAt(int64_t position, ByteView bytes) override;
    /// Hands what is gathered to the file.
    bool send();

    FileDescriptor m_file;
    bool m_seekable;
    int64_t m_writePosition = 0;
    Bytes m_gathered;
    int64_t m_gatheredAt = 0; ///< where the gathered bytes go
    bool m_writeFailed = false;
    int m_writeError = 0;
};

/// A stretch of another, open stream, for reading.
class SectionStream final : public Stream {
public:
    SectionStream(IoObject& whole, int64_t offset, int64_t count)
        : m_whole(whole)
        , m_offset(offset)
        , m_count(count)
    {
    }

    int64_t byteCount() const override { return m_count; }

private:
    size_t readAt(int64_t position, std::span<uint8_t> into) override;

    IoObject& m_whole;
    int64_t m_offset;
    int64_t m_count;
};

} // namespace glancer
