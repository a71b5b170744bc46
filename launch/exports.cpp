// The entries of QBLM that talk to the user.

#include "codec/errors.h"
#include "launch/core/launching.h"
#include "launch/dialogs.h"
#include "platform/text.h"

using namespace glancer;
using namespace glancer::launch;

namespace {

/// Without QBRES there is nothing to talk with, and the call fails.
template <typename Result, typename Work>
Result inSession(WindowHandle owner, ModuleHandle resources, Work&& work)
{
    // Result() is the value of a failed call: false for bool, and zero for the two enumerations
    // that the entries below return.
    return guarded(Result(), [&] {
        const WindowSession session(owner, resources);
        return session.resources() ? Result(work(session)) : Result();
    });
}

// Lays out the answer as the caller reads it: the path, then the index in a single byte behind it,
// and the target format in a buffer of its own. Both buffers need the full qbcm sizes.
void deliver(const FileChoice& choice, char* path, char* targetId)
{
    const size_t length = copyText({path, qbcm::pathBytes}, choice.path.native());
    // The place depends on the length of the path: when copyText returns 6, the index goes to
    // path[7], and path[6] is left to the end of the text.
    path[length + 1] = char(choice.knownIndex);
    copyText({targetId, qbcm::idBytes}, choice.treatment.targetId);
}

// Gives false when the document is not detected or saveDocument fails. A cancelled dialog counts
// as success, since nothing went wrong.
bool saveAs(const WindowSession& session, const Path& document, const DetectionRecord* given)
{
    // A record from the caller is taken as it is, so the check below can fail only for the
    // session's own detection.
    const auto detection = given ? *given : session.detect(document);
    if (!detection)
        return false;
    // With open and searchAllowed left false, the dialog saves and offers encoding and compression
    // instead of the search.
    const auto choice = chooseFile(session, {.title = session.resources().string(qbres::SelectTarget),
                                             .filter = SaveFilter,
                                             .documentClass = detection->documentClass,
                                             .conversionOffered = offersConversion(*detection),
                                             .document = document});
    return !choice || saveDocument(session, document, *detection, choice->path, choice->treatment);
}

} // namespace

int16_t QBLMEXECUTE(const char* path, const DetectionRecord* detection, int16_t, int16_t, ModuleHandle,
                    WindowHandle owner)
{
    return inSession<bool>(owner, nullptr, [&](auto& session) { return launchDocument(session, path, detection); });
}

int16_t LMSAVEAS(ModuleHandle resources, WindowHandle owner, const char* path, const DetectionRecord* detection)
{
    // A relative path is resolved once, here, so that the name the dialog proposes and the
    // document that is saved start from the same full path.
    return inSession<bool>(owner, resources,
                           [&](auto& session) { return saveAs(session, std::filesystem::absolute(path), detection); });
}

void LAUNCHOPTIONSDIALOG(WindowHandle owner, ModuleHandle resources)
{
    // The true only gives inSession a result to pass back; this entry returns nothing to its
    // caller.
    inSession<bool>(owner, resources, [](auto& session) {
        editLaunchOptions(session);
        return true;
    });
}

ConvertStatus LMCONVERTDOC(WindowHandle owner, const char* source, const DetectionRecord* detection,
                           const char* targetId, char* target, int16_t temporaryTarget, const char* log,
                           int16_t cancelAllowed)
{
    return inSession<ConvertStatus>(owner, nullptr, [&](const Session& session) {
        return session.convert({.sourcePath = source,
                                .detection = detection,
                                .targetId = targetId,
                                .targetPath = target,
                                .temporaryTarget = temporaryTarget,
                                .logPath = log,
                                .flags = uint16_t(qbcm::ShowProgress | (cancelAllowed ? qbcm::OfferCancel : 0))});
    });
}

// On entry path holds the name to begin with, and on success the chosen file as deliver writes it.
// After a cancel the call gives 0 before anything is written through the pointers. The caller must
// supply mode, while encapsulation may be null.
int16_t GETFILE(WindowHandle owner, ModuleHandle, char* path, int16_t filter, DocumentClass documentClass,
                const char* title, ConversionMode* mode, char* targetId, int16_t searchAllowed, int16_t open,
                int16_t conversionOffered, EncapsulationChoice* encapsulation)
{
    return inSession<bool>(owner, nullptr, [&](const WindowSession& session) {
        const auto choice = chooseFile(
            session, {title, filter, documentClass, bool(open), bool(searchAllowed), bool(conversionOffered), path});
        if (!choice)
            return false;
        const auto& [id, compress, encoding] = choice->treatment;
        deliver(*choice, path, targetId);
        *mode = id.empty() ? ConversionMode::ByKnownFormats : ConversionMode::Convert;
        // Encoding is split into two flags, of which at most one is set; both are false when
        // neither encoding was chosen.
        if (encapsulation)
            *encapsulation = {compress, encoding == Encoding::BinHex, encoding == Encoding::Uuencode};
        return true;
    });
}

SearchResult SEARCHFORCLASSAPP(DocumentClass documentClass, char* path, char* targetId, ModuleHandle, int16_t, int16_t)
{
    return inSession<SearchResult>(nullptr, nullptr, [&](const WindowSession& session) {
        const auto choice = searchForApplication(session, documentClass);
        // Unlike GETFILE, this writes the buffers after a cancel too: an empty path with index 0.
        // Cancelled also covers a search that found nothing, because searchForApplication gives
        // nothing in both cases.
        deliver(choice.value_or(FileChoice()), path, targetId);
        return choice ? SearchResult::Chosen : SearchResult::Cancelled;
    });
}

int16_t LMSETUP()
{
    return 0;
}
