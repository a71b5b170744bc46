/*
 * Opens compound files and reads their streams as if each lay in one piece. HOLEOPEN reads the
 * storage into an OleFile, BOLEOPENSTREAM or BOLEOPENMETAOBJ then chooses a stream, and LOLESEEK
 * and IOLEREAD work on that one until another is opened; IOLECLOSE deletes the OleFile. The
 * position is kept in the OleFile and translated to a place in the file before reading. Lookups in
 * the storage throw, so they run inside guarded with the value to return on failure. Fetching a
 * picture or metafile replaces the open stream for a while and then goes back to the document.
 */
#include "codec/streams.h"
#include "filterkit/objects.h"
#include "include/compound_file.h"
#include "readers/compound/storage.h"

using namespace glancer;
using compound::Storage;

// The storage stays empty if HOLEOPEN could not read it, and the stream is empty while none is
// open. The position is -1 until the first stream is opened.
struct OleFile {
    std::optional<Storage> storage;
    std::optional<compound::StreamMap> stream;
    int32_t position = -1;

    /// Moves the file to the byte at the stream's position.
    bool place(IoObject& io) const
    {
        // With pieces of 512 bytes, position 1300 lies in piece 2, at byte 276 of it.
        const size_t piece = position / stream->pieceSize;
        // An empty stream may have no pieces at all. Then there is nowhere to move, and that
        // counts as success.
        if (piece >= stream->pieces.size())
            return stream->size == 0;
        const int64_t offset = stream->pieces[piece] + position % stream->pieceSize;
        // The file's seek takes 32 bits, so a larger offset is refused before the cast could
        // change it.
        return offset <= INT32_MAX && io.seek(&io, int32_t(offset), SeekOrigin::Start);
    }

    /// How many of the bytes from the stream's position on lie in a row in the file.
    int32_t adjoining(int32_t limit) const
    {
        // Begins with the rest of the current piece and adds the pieces that follow directly in
        // the file. With pieces of 512 at 1024, 1536 and 4096, position 100 gives 412 + 512 = 924,
        // and the gap before 4096 ends the count.
        int32_t count = stream->pieceSize - position % stream->pieceSize;
        const auto& pieces = stream->pieces;
        for (size_t next = position / stream->pieceSize + 1;
             count < limit && next < pieces.size() && pieces[next] == pieces[next - 1] + stream->pieceSize; ++next)
            count += stream->pieceSize;
        return std::min(count, limit);
    }
};

namespace {

constexpr const char* documentStream = "WordDocument";
// Has to fit the 16-bit count of IOLEREAD.
constexpr uint16_t copyBlockBytes = 10240;

bool hasOpenStream(OleFile** file)
{
    return file && *file && (*file)->stream;
}

/// The stream itself, or one on the path, which `made` then owns.
IoObject& streamOf(const void* pathOrStream, const char* mode, Owned<IoObject>& made)
{
    auto* stream = static_cast<IoObject*>(const_cast<void*>(pathOrStream));
    if (!MRISIOOBJ(pathOrStream)) {
        // Filled just when a path was given, so callers can tell from `made` whether the object is
        // their own.
        made.reset(MRCREATEIOOBJECT(static_cast<const char*>(pathOrStream), mode));
        stream = made.get();
    }
    require(stream != nullptr, "the file cannot be opened");
    return *stream;
}

// When the lookup throws, the assignment is not reached and the former stream stays open.
template <typename Find>
bool openFound(OleFile** file, IoObject* io, Find find)
{
    return file && *file && (*file)->storage && guarded(Maker::Reader, false, [&] {
               (*file)->stream = find(*(*file)->storage);
               // The position still belongs to the former stream until this seek sets it to 0.
               return LOLESEEK(file, io, 0, SeekOrigin::Start) == 0;
           });
}

bool openPresentation(OleFile** file, IoObject* io, int32_t object, const char* name)
{
    return openFound(
        file, io, [&](const Storage& storage) { return storage.findPresentation("_" + std::to_string(object), name); });
}

/// Does the work on one of an object's streams, and then returns to the document.
template <typename Work>
bool visitPresentation(OleFile** file, IoObject* io, int32_t object, const char* name, Work work)
{
    // Saved first, because opening the object's stream sets the position to 0.
    const int32_t position = LOLETELL(file, io);
    const bool done = BOLECLOSESTREAM(file, io, nullptr) && openPresentation(file, io, object, name)
                      && guarded(Maker::Reader, false, work);
    // `done` is tested last, so that the document is reopened and its position restored even when
    // the work has failed.
    return BOLEOPENSTREAM(file, io, documentStream) && LOLESEEK(file, io, position, SeekOrigin::Start) >= 0 && done;
}

/// The metafile follows a header that begins with its own length.
bool copyMetafile(OleFile** file, IoObject* io, const void* target)
{
    Bytes block(copyBlockBytes);
    require(IOLEREAD(file, io, block.data(), 2) == 2, "the metafile has no header");
    const int headerBytes = ByteReader(block).u16();
    // LOLESEEK stops at the last byte and returns where it came to rest. In a stream of 100 bytes
    // a header length of 100 gives 99, and the difference shows that nothing follows the header.
    require(LOLESEEK(file, io, headerBytes, SeekOrigin::Start) == headerBytes, "the metafile is all header");

    Owned<IoObject> made;
    IoObject& out = streamOf(target, "wb", made);
    OpenedStream opened(out);
    require(bool(opened), "the file cannot be opened");
    bool copied = true;
    while (copied && (*file)->position < (*file)->stream->size) {
        const uint16_t count = IOLEREAD(file, io, block.data(), copyBlockBytes);
        // A read of nothing before the stream's end means that the file is damaged, and without
        // this test the loop would not end.
        copied = count != 0 && writeTo(out, ByteView(block).first(count));
    }
    return opened.close() && copied;
}

} // namespace

IoObject* HOLEOPEN(OleFile** file, const void* pathOrStream, int32_t)
{
    // A failure after this point leaves *file allocated with no storage; IOLECLOSE deletes it.
    if (!file || !(*file = new (std::nothrow) OleFile))
        return nullptr;
    return guarded<IoObject*>(Maker::Reader, nullptr, [&] {
        Owned<IoObject> made;
        IoObject& io = streamOf(pathOrStream, "rb", made);
        OpenedStream opened(io);
        require(bool(opened), "the file cannot be opened");
        (*file)->storage.emplace(io);
        opened.keepOpen(); // until IOLECLOSE
        return made ? made.release() : &io;
    });
}

int16_t IOLECLOSE(OleFile** file, IoObject* io)
{
    if (io)
        closeStream(*io);
    // The pointer is set to null, so a second close finds nothing to delete.
    if (file)
        delete std::exchange(*file, nullptr);
    return 1;
}

bool BOLEOPENSTREAM(OleFile** file, IoObject* io, const char* name)
{
    return name && openFound(file, io, [&](const Storage& storage) { return storage.findStream(name); });
}

bool BOLECLOSESTREAM(OleFile** file, IoObject*, const char*)
{
    // True if a stream was open. The position is left alone, so LOLETELL still reports it.
    return hasOpenStream(file) && std::exchange((*file)->stream, std::nullopt);
}

int32_t LOLESEEK(OleFile** file, IoObject* io, int32_t lOffset, SeekOrigin iFromWhere)
{
    if (!hasOpenStream(file) || !io)
        return -1;
    OleFile& it = **file;
    // Seeking goes no further than the last byte, and offsets from the end count from there: in
    // 100 bytes, -9 leads to 90. Reading, however, can bring the position to the size itself.
    const int64_t last = std::max(it.stream->size - 1, 0);
    const int64_t bases[] = {0, it.position, last};
    if (size_t(iFromWhere) >= std::size(bases))
        return -1;
    it.position = int32_t(std::clamp<int64_t>(bases[size_t(iFromWhere)] + lOffset, 0, last));
    return it.place(*io) ? it.position : -1;
}

int32_t LOLETELL(OleFile** file, IoObject*)
{
    return file && *file ? (*file)->position : -1;
}

uint16_t IOLEREAD(OleFile** file, IoObject* io, void* buffer, uint16_t count)
{
    if (!hasOpenStream(file) || !io)
        return 0;
    OleFile& it = **file;
    const int32_t wanted = std::min<int32_t>(count, it.stream->size - it.position);
    int32_t done = 0;
    // Each turn reads one stretch that lies in a row in the file, then finds the place of the
    // next.
    while (done < wanted && it.place(*io)) {
        const int32_t asked = it.adjoining(wanted - done);
        int32_t got = io->read(io, static_cast<uint8_t*>(buffer) + done, uint16_t(asked));
        const bool endsEarly = got != asked;
        // With sectors of 512 bytes, 700 bytes got from position 0 count as 512. From position
        // 100, 50 bytes would give 50 - 150, which becomes 0.
        if (endsEarly) // a sector that is cut short does not count
            got = std::max(got - (it.position + got) % it.stream->pieceSize, 0);
        it.position += got;
        done += got;
        if (endsEarly)
            break;
    }
    return uint16_t(done);
}

bool BOLEGETPICOBJ(OleFile** file, IoObject* io, int32_t object, uint8_t header[glzdnfio::pictureHeaderBytes])
{
    return visitPresentation(file, io, object, Storage::pictureStream, [&] {
        return IOLEREAD(file, io, header, glzdnfio::pictureHeaderBytes) == glzdnfio::pictureHeaderBytes;
    });
}

bool BOLEGETMETAOBJ(OleFile** file, IoObject* io, int32_t object, const void* targetPathOrStream)
{
    return visitPresentation(file, io, object, Storage::metafileStream,
                             [&] { return copyMetafile(file, io, targetPathOrStream); });
}

// Leaves the metafile's stream open for the caller to read, without going back to the document.
bool BOLEOPENMETAOBJ(OleFile** file, IoObject* io, int32_t object)
{
    return openPresentation(file, io, object, Storage::metafileStream);
}
