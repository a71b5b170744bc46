/*
 * Runs converters one after another until the result needs no further one. RunConversionChain()
 * holds the loop: a step writes a new temporary file, which takes the place of the request's file,
 * and RedetectStep() examines it to find the next step. The record is overwritten by that
 * detection, so carryNames() has to read it before the step runs. Faults end the chain by
 * exception, while the host giving up comes back as an empty result.
 */
#include "viewer/core/conversion_chain.h"

#include "include/mrifutil.h"
#include "include/vapi.h"
#include "platform/process.h"
#include "platform/text.h"
#include "viewer/core/libraries.h"

namespace glancer::viewer {

namespace {

/// The source is an IoObject in the stream form, and a path in the path form. 0 is success.
using Converter = int16_t(const void* source, const char* targetPath);

class SourceStream {
public:
    // The delete entry is looked up before the object is created, so a library without it fails
    // while there is nothing to delete.
    explicit SourceStream(const Path& file)
        : m_library(LoadViewerLibrary(mrifutil::fileName, faults::noStreamLibrary))
        , m_stream(nullptr, entry<decltype(MRDELETEIOOBJECT)>(mrifutil::deleteIoObjectOrdinal))
    {
        const auto create = entry<decltype(MRCREATEIOOBJECT)>(mrifutil::createIoObjectOrdinal);
        m_stream.reset(orThrow(create(file.c_str(), "rb"), faults::noSourceStream));
    }

    const void* get() const { return m_stream.get(); }

private:
    template <typename Function>
    Function* entry(int ordinal) const
    {
        return orThrow(m_library.entry<Function>(ordinal), faults::noStreamEntry);
    }

    // Must stay ahead of m_stream. Members die in reverse order, and the stream's deleter is code
    // inside this library.
    Module m_library;
    std::unique_ptr<IoObject, decltype(&MRDELETEIOOBJECT)> m_stream;
};

bool hasContents(const Path& file)
{
    // On failure file_size() returns the largest possible number, which would pass as contents
    // without the check of the error.
    std::error_code error;
    return std::filesystem::file_size(file, error) > 0 && !error;
}

/// Null when the host gave up.
SharedFile runStep(const Path& source, const ViewerSpec& spec, const ChainHost& host)
{
    std::optional<SourceStream> stream;
    if (spec.mode != ViewerSpec::ConvertByPath)
        stream.emplace(source);
    const LibraryEntry<Converter> convert(spec.library, *spec.ordinal, faults::noConverter, faults::noConverterEntry);
    auto target =
        std::make_shared<DocumentFile>(*orThrow(Temporary::directory(vapi::temporaryPrefix), faults::noTemporaryFile));

    // Remembers the host's last answer, so that giving up is told apart from a converter that
    // failed.
    bool waiting = true;
    const auto result = runTrapped(
        [&] {
            // The work files of a converter that crashes go away with the target's folder.
            ::setenv("TMPDIR", target->path().parent_path().c_str(), true);
            return convert(stream ? stream->get() : source.c_str(), target->path().c_str());
        },
        [&] { return waiting = host.keepWaiting(); });
    if (!waiting)
        return nullptr;
    // An answer of 3 from a path converter ends as converterFailed, but from a stream converter as
    // invalidFile below. An empty result also ends there, since it compares unequal to 0.
    if (result && *result != 0 && !stream)
        throw faults::converterFailed;
    // A converter may also answer 0 and write nothing.
    if (result != 0 || !hasContents(target->path()))
        throw faults::invalidFile;
    return target;
}

/// The spec of the next step, if the file needs one. A file whose spec names no converter is shown as it is.
std::optional<ViewerSpec> RedetectStep(const DocumentFile& file, DetectionRecord& record, const ChainHost& host)
{
    record = detect(host.detector, file);
    auto spec = FindViewerSpec(record);
    if (!spec || !spec->converts())
        return std::nullopt;
    // Later in the chain this is only a warning, because the file converted so far can still be
    // shown. The same defect in the first spec throws in RunConversionChain().
    if (!spec->ordinal) {
        host.warn(faults::badConversionSpec);
        return std::nullopt;
    }
    return spec;
}

void carryNames(DocumentRequest& request, const DetectionRecord& record, const ViewerSpec& spec)
{
    request.viewerName = spec.keepsNames() ? spec.viewerName : "";
    request.formatName = spec.keepsNames() ? fieldText(record.longName) : "";
    if (spec.keepsNames())
        request.keptSource = request.file;
}

} // namespace

std::optional<DocumentRequest> RunConversionChain(DocumentRequest request, DetectionRecord record, ViewerSpec spec,
                                                  const ChainHost& host)
{
    request.requested = request.original();
    for (std::optional step = std::move(spec); step; step = RedetectStep(*request.file, record, host)) {
        // Counting goes on from the detours that the request brings along. Starting at 0, sixteen
        // steps may run and the seventeenth throws, which ends a circle of formats that convert
        // into each other.
        if (!step->ordinal || ++request.detours > DocumentRequest::detourLimit)
            throw faults::badConversionSpec;
        carryNames(request, record, *step);

        // The exchange happens only after runStep() has returned, so the source stays alive while
        // it is being read.
        const SharedFile source = std::exchange(request.file, runStep(request.file->path(), *step, host));
        if (!request.file)
            return std::nullopt;
        // In a chain from A through B to C, A stays because the user asked for it. B is deleted
        // once C exists, unless it is the kept source.
        if (source != request.requested && source != request.keptSource && !source->remove())
            host.warn(faults::intermediateStays);
    }
    return request;
}

} // namespace glancer::viewer
