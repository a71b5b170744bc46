/*
 * Takes a document to its target, either as a plain copy or through conversion, compression and
 * encoding. saveDocument settles the questions first and then calls copyExpanding or treat. In
 * treat each step reads what the step before it wrote, and the last one writes the target itself.
 * A step that returns false ends the chain, and by then the person has been told, unless the step
 * was merely cancelled.
 */
#include "launch/core/saving.h"

#include "include/encoders.h"
#include "include/qblm.h"
#include "launch/core/lz_copy.h"
#include "launch/core/settings.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"

namespace glancer::launch {

namespace {

// Hands the result through unchanged, so that a caller can report a failure and branch on it in
// one expression.
bool reported(const Session& session, bool written)
{
    if (!written)
        session.tell(Tone::Warning, FileError);
    return written;
}

bool convert(const Session& session, const Path& source, const DetectionRecord& detection, const std::string& targetId,
             const Path& target)
{
    auto log = Temporary::file(qblm::temporaryPrefix, ".txt");
    if (!reported(session, bool(log)))
        return false;
    // The request takes the target as a writable pointer, so it gets a copy and the caller's path
    // stays untouched.
    std::string targetPath = target;
    const ConvertStatus status = session.convert({.sourcePath = source.c_str(),
                                                  .detection = &detection,
                                                  .targetId = targetId.c_str(),
                                                  .targetPath = targetPath.data(),
                                                  .logPath = log->path().c_str(),
                                                  .flags = qbcm::ShowProgress | qbcm::OfferCancel});
    // Only Failed goes on to a message. Any other status that is not Succeeded ends here quietly
    // with false.
    if (status != ConvertStatus::Failed)
        return status == ConvertStatus::Succeeded;

    // A log that is empty or cannot be read has nothing to show, so a general message takes its
    // place. Otherwise the log is released once an application has opened it, because that
    // application may still read it after this function returns.
    if (readFile(log->path()).value_or("").empty())
        session.tell(Tone::Plain, TranslatorError);
    else if (session.ask(OfferLog) && openWithDefaultApplication(log->path()))
        log->release();
    return false;
}

bool encodeOne(const Session& session, const char* library, const Path& source, const Path& target)
{
    // When the entry is missing, entry() has told the person already, and the short circuit below
    // keeps a second message away.
    auto* encode = session.entry<decltype(QB2ZEE)>(library, encoders::encodeOrdinal);
    return encode && reported(session, session.underWaitCursor([&] { return encode(source.c_str(), target.c_str()); }));
}

bool uuencode(const Session& session, const Path& source, const Path& target)
{
    auto* encode = session.entry<decltype(QB2UUE)>(encoders::uuencodeFileName, encoders::encodeOrdinal);
    // The list of sources ends with a null pointer; here it holds a single name.
    const char* const sources[] = {source.c_str(), nullptr};
    return encode && reported(session, session.underWaitCursor([&] { return encode(0, sources, target.c_str()); }));
}

/// Every step replaces its target only with a finished file. An encoding holds the name of its source, so the files
/// between the steps lie in a folder of their own, under the names that the recipient is to see.
bool treat(const Session& session, const Path& document, const DetectionRecord& detection, const Path& target,
           const Treatment& treatment)
{
    const auto folder = Temporary::directory(qblm::temporaryPrefix);
    if (!reported(session, bool(folder)))
        return false;
    const bool encodes = treatment.encoding != Encoding::None;

    // Names the newest result throughout, and so the input of the next step. With conversion to an
    // extension of "tif", compression and uuencoding, logo.bmp becomes logo.tif and then
    // logo.tif.Z in the folder, and only the encoder writes the target.
    Path file = document;
    if (!treatment.targetId.empty()) {
        file = treatment.compress || encodes ? folder->path() / treatedName(document, {treatment.targetId}) : target;
        if (!convert(session, document, detection, treatment.targetId, file))
            return false;
    }
    if (treatment.compress) {
        const Path compressed = encodes ? folder->path() / treatedName(file, {.compress = true}) : target;
        // The exchange passes the old file as the source and leaves the compressed one in its
        // place for the encoding below.
        if (!encodeOne(session, encoders::compressFileName, std::exchange(file, compressed), compressed))
            return false;
    }
    if (treatment.encoding == Encoding::BinHex)
        return encodeOne(session, encoders::binHexFileName, file, target);
    // Without an encoding, an earlier step has already written the target, so there is nothing
    // left to do.
    return !encodes || uuencode(session, file, target);
}

} // namespace

bool offersConversion(const DetectionRecord& detection)
{
    using enum DocumentClass;
    // A fax converts as the raster picture that it is.
    const DocumentClass kind = detection.documentClass == Fax ? RasterImage : detection.documentClass;
    return (kind == WordProcessing || kind == RasterImage || kind == VectorGraphic)
           && kitReads(detection.formatCode, classCode(kind));
}

Path treatedName(const Path& document, const Treatment& treatment)
{
    // Indexed by Encoding, so the order must match that of the enumeration.
    constexpr const char* encodingExtensions[] = {"", ".hqx", ".uue"};
    Path name = document.filename();
    if (!treatment.targetId.empty()) {
        // A target without an extension in the registry uses its own id in lower case.
        const std::string extension = setting("LaunchManager\\Extensions", treatment.targetId);
        name.replace_extension(extension.empty() ? toLower(treatment.targetId) : extension);
    }
    // These extensions are appended and replace nothing: report.doc, compressed and uuencoded,
    // gives report.doc.Z.uue.
    return name.concat(treatment.compress ? ".Z" : "").concat(encodingExtensions[size_t(treatment.encoding)]);
}

bool saveDocument(const Session& session, const Path& document, const DetectionRecord& detection, const Path& target,
                  const Treatment& treatment)
{
    // Comes before the question about overwriting, since consent to that must not let a document
    // replace itself.
    if (isSameFile(document, target)) {
        session.tell(Tone::Warning, TargetIsSource);
        return false;
    }
    if (isRegularFile(target) && !session.ask(ConfirmOverwrite))
        return false;
    if (treatment.targetId.empty() && !treatment.compress && treatment.encoding == Encoding::None)
        return reported(session, session.underWaitCursor([&] { return copyExpanding(document, target); }));
    return treat(session, document, detection, target, treatment);
}

} // namespace glancer::launch
