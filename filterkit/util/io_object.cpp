/*
 * Provides a stream object whose function pointers work either on a FILE or on a copy of the file
 * in memory. Creation opens the file and installs only `open`; the first open picks the mode and
 * fills in the other operations. Small files opened just for reading are copied, others stay on
 * disk. Closing keeps the resources, so the object can be opened again until MRDELETEIOOBJECT
 * releases them.
 */
#include "include/mrifutil.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace glancer;

namespace {

constexpr int32_t defaultMemoryLimit = 65535;
constexpr int32_t largestMemoryCopy = 65534;
constexpr int32_t hiddenHeaderBytes = 128;

int32_t hiddenBytes(const IoObject* object)
{
    return object->flags & IoObject::hidesHeader ? hiddenHeaderBytes : 0;
}

FILE* fileOf(const IoObject* object)
{
    return static_cast<FILE*>(object->stream);
}

// In memory mode `stream` points at the current byte of `buffer`, not at a FILE.
int32_t offsetInCopy(const IoObject* object)
{
    return int32_t(static_cast<uint8_t*>(object->stream) - object->buffer);
}

void useFile(IoObject& io)
{
    io.mode = IoMode::File;
    io.read = [](IoObject* object, void* into, uint16_t count) {
        return uint16_t(std::fread(into, 1, count, fileOf(object)));
    };
    io.write = [](IoObject* object, const void* bytes, uint16_t count) {
        return std::fwrite(bytes, 1, count, fileOf(object)) == count;
    };
    io.seek = [](IoObject* object, int32_t offset, SeekOrigin origin) {
        static_assert(int(SeekOrigin::Current) == SEEK_CUR && int(SeekOrigin::End) == SEEK_END);
        // Only offsets from the start must skip the header: 0 becomes 128, while the end and the
        // current position are already real places in the file.
        const long hidden = origin == SeekOrigin::Start ? hiddenBytes(object) : 0;
        return std::fseek(fileOf(object), offset + hidden, int(origin)) == 0;
    };
    io.tell = [](IoObject* object) {
        const long position = std::ftell(fileOf(object));
        return position < 0 || position > INT32_MAX ? -1 : int32_t(position) - hiddenBytes(object);
    };
    io.close = [](IoObject* object) {
        // Flushing here makes a failed buffered write visible to the caller; the FILE itself stays
        // open for another open.
        return object->tag == IoObject::liveTag && std::fflush(fileOf(object)) == 0 && !std::ferror(fileOf(object));
    };
}

// Closes the FILE, so fileOf must not be used on this object afterwards. `write` stays null,
// because only read-only modes get a limit other than 0.
void useMemoryCopy(IoObject& io)
{
    std::fclose(fileOf(&io));
    io.mode = IoMode::Memory;
    io.length = io.size;
    io.stream = io.buffer;
    io.read = [](IoObject* object, void* into, uint16_t count) {
        const int32_t offset = offsetInCopy(object);
        // At the end of the copy the remainder is 0, so reading returns 0 and the position stays
        // put.
        count = uint16_t(std::min<int32_t>(count, object->length - offset));
        std::copy_n(object->buffer + offset, count, static_cast<uint8_t*>(into));
        object->stream = object->buffer + offset + count;
        return count;
    };
    io.seek = [](IoObject* object, int32_t offset, SeekOrigin origin) {
        const int64_t bases[] = {hiddenBytes(object), offsetInCopy(object), object->length};
        // The origin indexes `bases`, so an unknown value must be turned away first.
        if (size_t(origin) >= std::size(bases))
            return false;
        // The sum is formed in 64 bits and cannot overflow; a target equal to the length is
        // allowed.
        const int64_t target = bases[size_t(origin)] + offset;
        if (target < 0 || target > object->length)
            return false;
        object->stream = object->buffer + target;
        return true;
    };
    io.tell = [](IoObject* object) { return offsetInCopy(object) - hiddenBytes(object); };
    io.close = [](IoObject* object) { return object->tag == IoObject::liveTag; };
}

/// Until now `size` was the limit for a memory copy; from now on it is the file's length.
bool loadMemoryCopy(IoObject& io)
{
    // The default limit of 65535 is cut to 65534 here, so a file of 65534 bytes is copied and one
    // of 65535 stays on disk.
    const int32_t limit = std::min(io.size, largestMemoryCopy);
    if (limit == 0)
        return false;
    FILE* file = fileOf(&io);
    std::fseek(file, 0, SEEK_END);
    io.size = int32_t(std::min<long>(std::ftell(file), INT32_MAX));
    std::rewind(file);
    if (io.size <= 0 || io.size > limit)
        return false;

    io.buffer = static_cast<uint8_t*>(std::malloc(io.size));
    if (io.buffer && std::fread(io.buffer, io.size, 1, file) == 1)
        return true;
    // The pointer is cleared because deletion frees it again, and the rewind undoes a partial read
    // before file mode takes over.
    std::free(std::exchange(io.buffer, nullptr));
    std::rewind(file);
    return false;
}

bool openObject(IoObject* object)
{
    // `close` is null until the first open has installed the operations.
    const bool first = !object->close;
    if (first) {
        loadMemoryCopy(*object) ? useMemoryCopy(*object) : useFile(*object);
        object->spare = [](IoObject*, int32_t, int16_t) {};
    }
    // A fresh stream already stands at its beginning; only a reopened one or one with a hidden
    // header has to move.
    if (!first || hiddenBytes(object))
        object->seek(object, 0, SeekOrigin::Start);
    return true;
}

int32_t memoryLimit()
{
    const char* setting = std::getenv("MRIFMAXINMEMSIZE");
    const int64_t limit = leadingNumber(setting ? setting : "").value_or(defaultMemoryLimit);
    return int32_t(std::clamp<int64_t>(limit, INT32_MIN, INT32_MAX));
}

} // namespace

IoObject* MRCREATEIOOBJECT(const char* path, const char* mode)
{
    if (!path || !mode)
        return nullptr;
    const std::string_view how = mode;
    if (how.starts_with('r') && !isRegularFile(path))
        return nullptr;
    auto* object = static_cast<IoObject*>(std::malloc(sizeof(IoObject)));
    // The added "e" keeps the descriptor from being inherited by programs started with exec.
    FILE* file = object ? std::fopen(path, (toLower(how) + "e").c_str()) : nullptr;
    if (!file) {
        std::free(object);
        return nullptr;
    }
    // Modes that can write get limit 0, which sends their output to the file and not into a copy.
    const bool onlyRead = how == "r" || how == "rt" || how == "rb";
    *object = {.tag = IoObject::liveTag, .size = onlyRead ? memoryLimit() : 0, .stream = file, .open = openObject};
    return object;
}

void MRDELETEIOOBJECT(IoObject* object)
{
    if (!MRISIOOBJ(object))
        return;
    // In memory mode the FILE was closed when the copy was made.
    if (object->mode != IoMode::Memory)
        std::fclose(fileOf(object));
    std::free(object->buffer);
    std::free(object);
}

bool MRISIOOBJ(const void* pathOrStream)
{
    // Byte by byte: an empty path has no second one.
    const auto* bytes = static_cast<const uint8_t*>(pathOrStream);
    return bytes && bytes[0] == IoObject::liveTag && bytes[1] == 0;
}
