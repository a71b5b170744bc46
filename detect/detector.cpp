/*
 * Fills in a detection record for a file, a stream or a bare format code. A file or stream is
 * opened, searched for a wrapper and put to the rules, by its data fork if that is usable and
 * otherwise as a whole. The finding is then written into the record. An examination that fails
 * ends as an empty finding, so the record is still filled in; the outermost guard answers other
 * failures with Unrecognised.
 */
#include "codec/errors.h"
#include "codec/streams.h"
#include "detect/container.h"
#include "detect/format_table.h"
#include "detect/rules.h"
#include "platform/text.h"

namespace glancer::detect {

namespace {

struct Finding {
    Verdict verdict;
    Container container;
};

Verdict applyRules(Specimen& file)
{
    // The first hit ends the search, so the order of the four tables decides when a file fits
    // rules in several.
    for (const auto rules : {firstByteRules(), orderedRules(), tailRules(), textRules()}) {
        if (const Verdict verdict = firstHit(rules, file))
            return verdict;
    }
    return None;
}

Finding examine(IoObject& stream, std::string_view name)
{
    Specimen file(stream, name);
    if (file.head().size() == 0)
        return {};
    const Container container = findContainer(file);
    const auto [offset, length] = container.data;
    // Without a data fork the whole file is judged, but a wrapper that holds resources alone is
    // still reported.
    if (length == 0)
        return {applyRules(file), container};
    // Negative figures discredit the header, so the container is left out of the finding.
    if (offset < 0 || length < 0)
        return {applyRules(file)};

    SectionStream section(stream, offset, length);
    Specimen fork(section, name);
    // If 300 bytes are promised and 200 can be read, the header is not believed. Nothing beyond
    // headBytes is checked, so a longer fork may still break off later.
    if (fork.head().size() < std::min(length, Specimen::headBytes))
        return {applyRules(file)};

    const Verdict verdict = applyRules(fork);
    // Other formats can pass for a MacBinary header.
    if (!verdict && container.kind == ContainerKind::MacBinary) {
        // A hit on the whole file drops the container. Without one, the MacBinary wrapper is
        // reported with no format.
        if (const Verdict whole = applyRules(file))
            return {whole};
    }
    return {verdict, container};
}

Finding openAndExamine(IoObject& stream, std::string_view name)
{
    const OpenedStream opened(stream);
    return opened ? guarded(Finding{}, [&] { return examine(stream, name); }) : Finding{};
}

/// 5 and 10 give "5.1", 3 and 1 give "3.01".
std::string versionTextOf(const Verdict& verdict)
{
    const auto major = uint16_t(verdict.majorVersion);
    const auto minor = uint16_t(verdict.minorVersion);
    // A text set by the rule takes precedence over the numbers.
    if (verdict.versionText[0] || (major == 0 && minor == 0))
        return verdict.versionText;
    std::string text = std::to_string(major % 1000) + '.' + std::to_string(minor / 10);
    if (minor % 10 != 0)
        text += std::to_string(minor % 10);
    return text;
}

DocumentClass classOf(const Verdict& verdict, const FormatRow* row)
{
    if (!row)
        return DocumentClass::Unrecognised;
    return row->documentClass == DocumentClass::None ? verdict.documentClass : row->documentClass;
}

void report(const Finding& finding, DetectionRecord& record)
{
    const auto& [verdict, container] = finding;
    const FormatRow* row = findFormat(verdict.format);
    // Holds the opcode width where the verdict has one, otherwise the size of the head.
    record.bufferSize = verdict.opcodeWidth ? verdict.opcodeWidth : Specimen::headBytes;
    record.documentClass = classOf(verdict, row);
    record.formatCode = verdict.format;
    copyText(record.versionText, versionTextOf(verdict));
    record.majorVersion = verdict.majorVersion;
    record.minorVersion = verdict.minorVersion;
    copyText(record.shortCode, row ? row->shortCode : "");
    record.containerKind = container.kind;
    record.dataForkOffset = container.data.offset;
    record.dataForkLength = container.data.length;
    record.resourceForkOffset = container.resources.offset;
    record.resourceForkLength = container.resources.length;
    record.passwordProtected = verdict.passwordProtected;
    record.subKind = uint16_t(verdict.subKind);
    copyText(record.longName, row ? row->longName : "");
}

void reportOnFile(std::string_view path, DetectionRecord& record)
{
    // The name must be longer than this, so a file called just ".COM" is not taken. The class
    // stays as report left it.
    constexpr std::string_view programExtension = ".COM";

    // Without a slash, rfind gives npos and adding 1 wraps it to 0, so the whole path is the name.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    FileStream stream(path);
    report(openAndExamine(stream, name), record);
    // Such a program is bare machine code. Its name is too little to go by for a class.
    if (record.formatCode == None && name.size() > programExtension.size()
        && endsWithIgnoringCase(name, programExtension))
        record.formatCode = ComProgram;
}

DocumentClass fillRecord(DetectionRecord& record)
{
    // Without a file name, the format code that the caller put in is looked up for its names and
    // class.
    if (!record.fileName)
        report({record.formatCode}, record);
    else if (record.fileName == qbad::useStream)
        report(record.stream ? openAndExamine(*record.stream, {}) : Finding{}, record);
    else
        reportOnFile(record.fileName, record);
    return record.documentClass;
}

} // namespace

} // namespace glancer::detect

DocumentClass QBAUTODET(DetectionRecord* record)
{
    // The record must exist, as it is dereferenced at once.
    return glancer::guarded(DocumentClass::Unrecognised, [=] { return glancer::detect::fillRecord(*record); });
}
