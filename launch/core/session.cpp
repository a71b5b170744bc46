/*
 * Calls the suite's libraries for a session. Each method gets its function through entry, and so
 * through findEntry, which reports a missing one; the method then returns an empty result or
 * Failed.
 */
#include "launch/core/session.h"

#include "platform/suite.h"

namespace glancer::launch {

void* Session::findEntry(const char* library, int ordinal) const
{
    void* found = Module::findEntry(loadSuiteModule(library).handle(), ordinal);
    if (!found)
        tell(Tone::Error, qbres::BadOrMissingModule, library);
    return found;
}

std::optional<DetectionRecord> Session::detect(const Path& file) const
{
    auto* detector = entry<decltype(QBAUTODET)>(qbad::fileName, qbad::detectOrdinal);
    DetectionRecord record{.fileName = file.c_str()};
    // The class that the detector returns is stored in the record as well as tested.
    if (!detector || (record.documentClass = detector(&record)) == DocumentClass::None)
        return std::nullopt;
    // Plain text thereby gets the converters and applications of word processing.
    if (record.formatCode == FormatCode::Text)
        record.documentClass = DocumentClass::WordProcessing;
    record.fileName = nullptr; // the record may outlive the path
    return record;
}

ConvertStatus Session::convert(ConvertRequest request) const
{
    auto* convertDocument = entry<decltype(CONVERTDOC)>(qbcm::fileName, qbcm::convertDocumentOrdinal);
    // The request is a copy, so these two fields do not reach the caller's.
    request.ownerWindow = owner();
    request.profile = LMGETPROFILESTRING;
    return convertDocument ? convertDocument(&request) : ConvertStatus::Failed;
}

std::vector<ConverterListEntry> Session::targetConverters(DocumentClass documentClass) const
{
    auto* list = entry<decltype(GETCNVLISTEX2)>(qbcm::fileName, qbcm::converterListEx2Ordinal);
    if (!list)
        return {};
    int16_t count = 0;
    // The list comes as one block that must go back through free, after its entries are copied.
    const std::unique_ptr<ConverterListEntry, decltype(&std::free)> entries(
        list(nullptr, LMGETPROFILESTRING, false, documentClass, &count), std::free);
    return {entries.get(), entries.get() + (entries ? count : 0)};
}

} // namespace glancer::launch
