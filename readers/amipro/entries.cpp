#include "codec/streams.h"
#include "platform/text.h"
#include "readers/amipro/reader_context.h"

#include <memory>
#include <mutex>

using namespace glancer;
using amipro::ReaderContext;

namespace {

/// Contexts go by small numbers, because a sub-stream's record has only one word for its context.
class Contexts {
public:
    ReaderContextHandle add(std::unique_ptr<ReaderContext> context)
    {
        const std::lock_guard lock(m_mutex);
        ReaderContextHandle handle = 1;
        while (m_contexts.contains(narrow<uint16_t>(handle)))
            ++handle;
        m_contexts.emplace(handle, std::move(context));
        return handle;
    }

    bool remove(ReaderContextHandle handle)
    {
        const std::lock_guard lock(m_mutex);
        return m_contexts.erase(uint16_t(handle)) > 0;
    }

    /// Throws for a handle that is not in use.
    ReaderContext& operator[](ReaderContextHandle handle)
    {
        const std::lock_guard lock(m_mutex);
        return *m_contexts.at(uint16_t(handle));
    }

private:
    std::mutex m_mutex;
    std::map<uint16_t, std::unique_ptr<ReaderContext>> m_contexts;
};

Contexts contexts;

template <typename Work>
bool withContext(ReaderContextHandle handle, Work work)
{
    return guarded(Maker::Reader, false, [&] {
        work(contexts[handle]);
        return true;
    });
}

using SubStream = ReaderContext::SubStream;

template <typename Result, typename Work>
Result withSubStream(const IoObject* record, Result failure, Work work)
{
    return guarded(Maker::Reader, failure, [&]() -> Result {
        ReaderContext& context = contexts[record->length];
        SubStream* stream = context.subStream(leadingNumber(reinterpret_cast<char*>(record->buffer)).value_or(-1));
        return stream ? work(*stream, context.input()) : failure;
    });
}

bool openSubStream(IoObject* record)
{
    return withSubStream(record, false, [](SubStream& stream, IoObject&) {
        stream.position = 0;
        stream.open = true;
        return true;
    });
}

uint16_t readSubStream(IoObject* record, void* buffer, uint16_t count)
{
    return withSubStream(record, uint16_t(0), [&](SubStream& stream, IoObject& input) {
        const int32_t wanted = std::clamp<int32_t>(stream.length - stream.position, 0, count);
        if (!stream.open || wanted == 0 || !input.seek(&input, stream.start + stream.position, SeekOrigin::Start))
            return uint16_t(0);
        const auto done = uint16_t(readFrom(input, {static_cast<uint8_t*>(buffer), size_t(wanted)}));
        stream.position += done;
        return done;
    });
}

bool seekSubStream(IoObject* record, int32_t offset, SeekOrigin origin)
{
    return withSubStream(record, false, [&](SubStream& stream, IoObject&) {
        const std::array<int64_t, 3> bases{0, stream.position, stream.length};
        const int64_t position = bases.at(size_t(origin)) + offset;
        if (!stream.open || position < 0)
            return false;
        stream.position = narrow<int32_t>(position);
        return true;
    });
}

int32_t tellSubStream(IoObject* record)
{
    return withSubStream(record, -1, [](SubStream& stream, IoObject&) { return stream.open ? stream.position : -1; });
}

bool closeSubStream(IoObject* record)
{
    return withSubStream(record, true, [](SubStream& stream, IoObject&) {
        stream.open = false;
        return true;
    });
}

constexpr IoObject subStreamProcs{.open = openSubStream,
                                  .read = readSubStream,
                                  .seek = seekSubStream,
                                  .tell = tellSubStream,
                                  .close = closeSubStream};

} // namespace

ReaderContextHandle ALLOCATECONTEXT(void* hostData, ReaderCallback callback, int16_t* flag, int32_t)
{
    *flag = 1;
    return guarded(Maker::Reader, 0, [&] { return contexts.add(std::make_unique<ReaderContext>(hostData, callback)); });
}

ReaderContextHandle FREECONTEXT(ReaderContextHandle context)
{
    return contexts.remove(context) ? 0 : context;
}

bool INITDOC(ReaderContextHandle context, int32_t, int32_t documentLength, IoObject* input)
{
    return withContext(context, [&](ReaderContext& it) { it.initialize(*input, documentLength, subStreamProcs); });
}

bool FILL4KBBUFFER(ReaderContextHandle context, uint8_t* buffer, uint16_t* count, int16_t* percentage)
{
    *count = 0;
    return withContext(context, [&](ReaderContext& it) {
        const ReaderContext::Piece piece = it.fill({buffer, readerBufferBytes});
        *count = uint16_t(piece.bytes);
        *percentage = int16_t(piece.percentage);
    });
}

bool OPENHEADER(ReaderContextHandle context, int16_t number)
{
    return withContext(context, [&](ReaderContext& it) { it.openMarginText(number); });
}

bool CLOSEHEADER(ReaderContextHandle context)
{
    return withContext(context, [](ReaderContext& it) { it.closeMarginText(); });
}

bool OPENFOOTER(ReaderContextHandle context, int16_t number)
{
    return OPENHEADER(context, number);
}

bool CLOSEFOOTER(ReaderContextHandle context)
{
    return CLOSEHEADER(context);
}

void GETREADERINTERFACE(ReaderInterface* reader)
{
    *reader = {ALLOCATECONTEXT, FREECONTEXT, INITDOC, FILL4KBBUFFER, OPENHEADER, CLOSEHEADER,
               OPENFOOTER,      CLOSEFOOTER, 0};
}
