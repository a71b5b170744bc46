#include "archive/zip/member.h"

#include "archive/zip/methods.h"
#include "codec/streams.h"

#include <fmt/core.h>
#include <unistd.h>

namespace glancer::zip {

namespace {

using enum ZipResult;

constexpr std::string_view localSignature = "PK\3\4";
constexpr uint8_t newestVersion = 20;
constexpr uint8_t zip64Version = 45;
constexpr uint8_t vms = 2;

MemberHeader readLocalHeader(ByteReader& in, const MemberHeader& central)
{
    MemberHeader local = MemberHeader::read(in);
    in.skip(local.nameLength + local.extraLength);
    // A ZIP64 member states its sizes in its extra field, and the directory has them too.
    if (local.flags & MemberHeader::SizesFollowData || local.size == inZip64Field || local.packedSize == inZip64Field) {
        local.crc = central.crc;
        local.packedSize = central.packedSize;
        local.size = central.size;
    }
    return local;
}

void copyStored(ByteReader& in, int64_t count, OutputHistory& out)
{
    while (out.size() < count && !in.atEnd())
        out.append(in.takeSome(count - out.size()));
}

void decode(ByteReader& in, const MemberHeader& header, OutputHistory& out)
{
    const Bits bits(in, header.packedSize);
    switch (header.method) {
    case Method::Stored:
        return copyStored(in, header.packedSize, out);
    case Method::Shrunk:
        return unshrink(bits, out);
    case Method::Reduced1:
    case Method::Reduced2:
    case Method::Reduced3:
    case Method::Reduced4:
        return unreduce(bits, out, int(header.method) - int(Method::Reduced1) + 1);
    case Method::Imploded:
        return explode(bits, out,
                       {.largeDictionary = bool(header.flags & MemberHeader::LargeDictionary),
                        .codedLiterals = bool(header.flags & MemberHeader::CodedLiterals)});
    case Method::Deflated:
        return inflate(bits, out);
    }
    throw FormatError("the local header names an unknown method");
}

void decodeAndCheck(ByteReader& in, const MemberHeader& header, IoObject& file, WorstResult& worst)
try {
    OutputHistory out(file, header.size);
    try {
        if (header.packedSize > 0)
            decode(in, header, out);
    } catch (const FormatError&) {
        out.flush();
        throw;
    }
    out.flush();
    if (!out.isComplete())
        worst.note(Damaged, "the member is shorter than it says");
    else if (out.crc() != header.crc)
        worst.note(Damaged, "the member fails its CRC check");
} catch (const FormatError& error) {
    worst.note(Damaged, error);
} catch (const WriteError& error) {
    worst.note(WriteFailed, error);
}

} // namespace

std::optional<std::string> whySkipped(const MemberHeader& header)
{
    constexpr int versionDigits = 10;
    if (header.systemNeeded == vms)
        return "the member was made for VMS";
    if (header.flags & MemberHeader::Encrypted)
        return "the member is encrypted";
    if (header.versionNeeded > newestVersion && header.versionNeeded != zip64Version)
        return fmt::format("the member needs version {}.{} of ZIP", header.versionNeeded / versionDigits,
                           header.versionNeeded % versionDigits);
    if (header.method > Method::Imploded && header.method != Method::Deflated)
        return fmt::format("the member is compressed by method {}, which is not read", int(header.method));
    if (!header.sizesFit)
        return "the member is a ZIP64 one of 4 GB or more, which is not read";
    return std::nullopt;
}

void extractMember(ByteReader& in, const DirectoryEntry& entry, const Path& output, WorstResult& worst)
{
    // A writer that left its data descriptors out of the directory's offsets makes the directory look moved, while
    // the members before the first descriptor are where it says.
    if (!enterRecord(in, entry.localHeaderPosition, localSignature)
        && !enterRecord(in, entry.statedLocalHeaderPosition, localSignature))
        return worst.note(Misplaced, "the member's local header is not where the directory says");
    const MemberHeader header = readLocalHeader(in, entry.header);

    // A file that can be written is emptied instead, so that one which the host has made private stays so.
    if (::access(output.c_str(), W_OK) != 0)
        ::unlink(output.c_str());
    FileStream file(output, FileStream::Access::Write);
    if (!file)
        return worst.note(WriteFailed, "the member's file cannot be made");
    decodeAndCheck(in, header, file, worst);
    if (!file.finish())
        worst.note(WriteFailed, "the member cannot be written");
}

} // namespace glancer::zip
