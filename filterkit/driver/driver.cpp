/*
 * Converts a picture by pulling objects from a reader filter and handing them to a writer filter.
 * The exported functions at the end differ mainly in the Request they fill; convert runs it behind
 * the barrier, run opens the source and starts the reader, writeTarget picks a stream or a file,
 * and pumpObjects moves the objects. Reader and writer share one ConversionContext, which lives in
 * run and so outlasts both. Without a target the work stops once the reader has started, which is
 * enough to learn the picture's size.
 */
#include "codec/streams.h"
#include "filterkit/filter_table.h"
#include "filterkit/open_picture.h"
#include "filterkit/sniffer.h"
#include "include/mrifcnvt.h"
#include "platform/interrupt.h"
#include "platform/messages.h"

using namespace glancer;

namespace {

// Source and target are each a path or a stream object, told apart by streamIn and pathIn. Several
// entry points fill the fields by position, so their order must match those lists.
struct Request {
    void* loaderContext = nullptr;
    FilterLoader loader = nullptr;
    const char* sourceFormat = nullptr;
    const char* targetFormat = nullptr;
    const void* source = nullptr;
    const void* target = nullptr;
    PictureInfo* info = nullptr;
    ProgressProc progress = nullptr;
    FilterFormatId preset = FilterFormatId::None;
};

IoObject* streamIn(const void* pathOrStream)
{
    return MRISIOOBJ(pathOrStream) ? static_cast<IoObject*>(const_cast<void*>(pathOrStream)) : nullptr;
}

const char* pathIn(const void* pathOrStream)
{
    return MRISIOOBJ(pathOrStream) ? nullptr : static_cast<const char*>(pathOrStream);
}

/// A filter's failure for want of memory is no fault of the file, nor of the target.
ConversionResult failedFor(ConversionResult otherwise)
{
    return memoryRanOut() ? ConversionResult::NoMemory : otherwise;
}

/// A picture that yields nothing to draw is a file that the reader could not read.
ConversionResult pumpObjects(ReaderHandle& reader, WriterHandle& writer, ProgressProc progress)
{
    // The writer decides when the picture is complete; a reader that returns no object has failed,
    // even after a good start.
    for (bool drawn = false;;) {
        if (progress && !progress(&writer))
            return ConversionResult::Cancelled;
        // Cleared before the call, so that an error left by earlier work is not taken for a lack
        // of memory here.
        errno = 0;
        GraphicObject* object = reader.get(&reader);
        if (!object)
            return failedFor(ConversionResult::ReadFailed);
        // Relies on the numeric order of the object types: whatever lies from OT_POLYLINE to
        // OT_RASTER counts as drawing, and a picture without such an object ends in ReadFailed.
        drawn |= object->type >= OT_POLYLINE && object->type <= OT_RASTER;
        errno = 0;
        const PutResult result = writer.put(&writer, object);
        if (result == PutResult::Complete)
            return drawn ? ConversionResult::Done : ConversionResult::ReadFailed;
        if (result == PutResult::Failed)
            return failedFor(ConversionResult::WriteFailed);
    }
}

ConversionResult writeStream(ReaderPtr reader, const Module& filter, IoObject& target, ProgressProc progress)
{
    errno = 0;
    const WriterPtr writer = startWriter(filter, target, *reader->context, progress);
    if (!writer)
        return failedFor(ConversionResult::NoWriter);
    const ConversionResult result = pumpObjects(*reader, *writer, progress);
    // The reader goes while the writer still exists; left to the end of the function, the local
    // writer would go first.
    reader.reset();
    return result;
}

/// `targetError` receives the error number of a target file that could not be made or written.
ConversionResult writeTarget(ReaderPtr reader, const Request& request, int& targetError)
{
    const Module filter =
        loadWriterFilter(request.targetFormat ? request.targetFormat : "", request.loader, request.loaderContext);
    // Tested before the target is touched, so that an unknown target format leaves no file behind.
    if (!filter.entry<StartWriter>(filterStartOrdinal))
        return ConversionResult::NoWriter;

    if (IoObject* stream = streamIn(request.target)) {
        const ConversionResult result = writeStream(std::move(reader), filter, *stream, request.progress);
        return result == ConversionResult::Done && !closeStream(*stream) ? ConversionResult::WriteFailed : result;
    }

    ConversionContext& context = *reader->context;
    context.targetPath = pathIn(request.target);
    // Refused before a file is created, as the reader still draws on the source; targetError stays
    // 0.
    if (context.sourcePath && isSameFile(context.sourcePath, context.targetPath))
        return ConversionResult::NoStream;
    auto pending = PendingFile::create(context.targetPath);
    if (!pending) {
        targetError = errno;
        return ConversionResult::NoStream;
    }
    FileStream file(pending->path(), FileStream::Access::Write);
    if (!file) {
        targetError = errno;
        return ConversionResult::NoStream;
    }
    const ConversionResult result = writeStream(std::move(reader), filter, file, request.progress);
    targetError = file.writeError();
    // The order matters: the stream is finished first, and only then is the pending file
    // committed. Any result but Done skips both.
    if (result == ConversionResult::Done && !(file.finish() && pending->commit())) {
        targetError = file.writeError() != 0 ? file.writeError() : errno;
        return ConversionResult::WriteFailed;
    }
    return result;
}

ConversionResult run(const Request& request, int& targetError)
{
    ConversionContext context{
        .sourcePath = pathIn(request.source), .targetFormat = request.preset, .pictureInfo = request.info};
    const Owned<IoObject> sourceFile(MRCREATEIOOBJECT(context.sourcePath, "rb"));
    // A path that cannot be opened also arrives at streamIn, which gives null for a path, so it
    // ends as NoStream. Only a file opened here is owned; a caller's stream is not.
    IoObject* source = sourceFile ? sourceFile.get() : streamIn(request.source);
    if (!source)
        return ConversionResult::NoStream;

    std::string_view format = request.sourceFormat ? request.sourceFormat : "?";
    if (format == "?" || format == "0")
        format = FormatSniffer(*source);
    // Declared before the reader, so that the module is released after it.
    const Module filter = loadReaderFilter(format, request.loader, request.loaderContext);
    errno = 0;
    ReaderPtr reader = startReader(filter, *source, context);
    if (!reader)
        return failedFor(ConversionResult::NoReader);

    if (request.info) {
        request.info->width = context.width;
        request.info->height = context.height;
    }
    return request.target ? writeTarget(std::move(reader), request, targetError) : ConversionResult::Done;
}

ConversionResult convert(const Request& request)
{
    int targetError = 0;
    const ConversionResult result =
        guarded(Maker::Driver, ConversionResult::NoMemory, [&] { return run(request, targetError); });
    // For a caller in another module that asks why, once the cleaning up that may have changed errno is over: the
    // error of the target, 0 where the target was not at fault, and ENOMEM where memory ran out.
    if (result != ConversionResult::Done && result != ConversionResult::NoMemory)
        errno = targetError;
    return result;
}

/// Keeps the caller's windows alive, and tells every window that a conversion is under way.
bool statusPump(WriterHandle*)
{
    constexpr int callsPerStatus = 32;
    constexpr intptr_t fivePercent = 5 << 16;
    // Shared by all conversions: messages are pumped on calls 0, 32, 64 and so on, while an
    // interruption is looked for on each call.
    static unsigned calls = 0;
    if (calls++ % callsPerStatus == 0) {
        pumpMessages();
        broadcastMessage({.id = registerMessage(mrifcnvt::statusMessage), .lParam = fivePercent});
    }
    return !isInterrupted();
}

int16_t convertToPlainMetafile(const char* format, const void* source, const char* target)
{
    // The comparison turns the result into 0 for success and 1 for any failure.
    return convert({.sourceFormat = format,
                    .targetFormat = "wmf",
                    .source = source,
                    .target = target,
                    .preset = FilterFormatId::Wmf})
           != ConversionResult::Done;
}

int32_t twips(double inches)
{
    constexpr int twipsPerInch = 1440;
    // 2.5 inches are 3600 twips; where the narrowing fails, the barrier gives 0.
    return guarded(0, [=] { return narrow<int32_t>(inches * twipsPerInch); });
}

} // namespace

ConversionResult MRIFCONVERT(const char* sourceFormat, const char* targetFormat, const void* source, const void* target,
                             PictureInfo* info)
{
    return convert({nullptr, nullptr, sourceFormat, targetFormat, source, target, info, statusPump});
}

ConversionResult MRVECONVERT(void* loaderContext, FilterLoader loader, const char* sourceFormat,
                             const char* targetFormat, const void* source, const void* target, PictureInfo* info,
                             ProgressProc progress)
{
    return convert({loaderContext, loader, sourceFormat, targetFormat, source, target, info, progress});
}

ConversionResult MRPICTSIZE(void* loaderContext, FilterLoader loader, const char* sourceFormat, const void* source,
                            int32_t* width, int32_t* height)
{
    PictureInfo info{};
    // No target, so nothing is written. As info starts zeroed, a source that cannot be read
    // reports 0 by 0.
    const ConversionResult result = convert({loaderContext, loader, sourceFormat, nullptr, source, nullptr, &info});
    *width = twips(info.width);
    *height = twips(info.height);
    return result;
}

int16_t WMFCONVERT(const void* source, const char* targetPath)
{
    return convertToPlainMetafile("?", source, targetPath);
}

int16_t CGM2WMF(const void* source, const char* targetPath)
{
    return convertToPlainMetafile("cgm", source, targetPath);
}
