/*
 * Lists the members of Zip, tar and uuencoded archives and writes single members out, through
 * reader modules whose functions are fetched by ordinal. Archive picks a row of the formats table
 * by the detected code and lists at once; later extractions use the same row and an index into
 * that listing. Readers fail by result code, errno and a kept complaint. Archive::extract clears
 * the last two before each call, and the function for the format turns what it finds into a
 * FormatError. Both public ways out, a temporary file and a replaced target, run through that one
 * method.
 */
#include "display/archive/archive.h"

#include "codec/byte_reader.h"
#include "codec/charsets.h"
#include "include/archive_readers.h"
#include "include/host_pool.h"
#include "include/vapi.h"
#include "platform/suite.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <fmt/core.h>

namespace glancer::display {

// One row of the dispatch table. The extract function gets the listing as well as the index
// because the Zip reader finds a member by name, while the other two take its position.
struct ArchiveFormat {
    FormatCode code;
    ArchiveListing (*list)(Stream& archive);
    void (*extract)(Stream& archive, std::span<const ArchiveMember> members, size_t index, const Path& output);
};

namespace {

using namespace archive_readers;

constexpr const char* notValid = "This is not a valid file";
constexpr const char* cannotWrite = "The file cannot be written.";
constexpr const char* cutShort = "The archive ends before the member does.";

/// Why the member's file could not be made or written, where the system said; errno was cleared before.
std::optional<std::string> writeFailure()
{
    if (diskRanOut())
        return "The disk is full.";
    if (errno == EACCES || errno == EPERM || errno == EROFS)
        return "The folder cannot be written to.";
    // Without a cause from the system the caller puts in its own text through value_or.
    return std::nullopt;
}

/// What the reader kept of why it failed, as a sentence, or the host's own where it kept nothing.
std::string readerReason(const char* fallback)
{
    std::string reason = lastComplaint();
    if (reason.empty())
        return fallback;
    // Makes a sentence of a bare phrase: "bad block" becomes "Bad block." The early return above
    // ensures that there is a first letter.
    reason[0] = toUpper(reason[0]);
    return reason + ".";
}

// Yields a reference, so callers need no null check. The function type and the ordinal are chosen
// separately by the caller and must belong together.
template <typename Function>
Function& readerEntry(const char* fileName, int ordinal)
{
    auto* function = loadSuiteModule(fileName).entry<Function>(ordinal);
    if (!function)
        throw FormatError(fmt::format("Bad or missing {}", fileName));
    return *function;
}

// Keeps the reader's bytes beside the UTF-8 name, since extractZip must hand back exactly what was
// listed. The charset counts only for a name that does not already look like UTF-8.
ArchiveMember makeMember(std::string_view name, Charset charset, int64_t size)
{
    return {std::string(name), looksLikeUtf8(name) ? std::string(name) : toUtf8(name, charset), size};
}

std::string limitNotice(int count)
{
    return fmt::format("Only the first {} members are listed; the archive may hold more.", count);
}

ArchiveMember readZipRecord(ByteReader& in)
{
    constexpr int firstDosYear = 80;
    ZipListRecord record;
    in.read({reinterpret_cast<uint8_t*>(&record), sizeof record});
    // The record's length covers the fixed part and the name, so taking the rest leaves the reader
    // at the next record.
    ArchiveMember member = makeMember(asText(in.take(record.length - sizeof record)), Charset::Oem, record.size);
    // Two-digit years below 80 belong to the next century: 5 becomes 105, which is 2005, while 99
    // stays 1999. Months count from 0 in std::tm.
    member.modified = std::tm{.tm_min = record.minute,
                              .tm_hour = record.hour,
                              .tm_mday = record.day,
                              .tm_mon = record.month - 1,
                              .tm_year = record.year < firstDosYear ? record.year + 100 : record.year};
    return member;
}

ArchiveListing listZip(Stream& archive)
{
    // A record is shorter than the directory entry that it comes from, so no record is left out for want of room.
    constexpr int64_t largestListing = INT16_MAX * (sizeof(ZipListRecord) + ZipListRecord::mostNameBytes + 1);
    // The buffer grows with the archive, but not beyond what INT16_MAX records can fill, as the
    // count that comes back is a signed 16-bit number.
    Bytes buffer(std::clamp<int64_t>(archive.byteCount(), sizeof(ZipListRecord), largestListing));
    const ZipResult result = readerEntry<decltype(GETZIPINFO)>(zipFileName, listOrdinal)(
        archive.io(), reinterpret_cast<char*>(buffer.data()), int32_t(buffer.size()));

    ByteReader in(buffer);
    const int count = in.record(sizeof(ZipListHeader)).i16();
    require(result != ZipResult::MultiDisk, "This is one disk of an archive that spans several.");
    // A failure that still brought members is let through, and gets a notice below instead. Only a
    // failure with an empty list is refused; an empty list without a failure is an empty archive.
    require(count > 0 || result <= ZipResult::Warning, notValid);
    ArchiveListing listing;
    std::generate_n(std::back_inserter(listing.members), count, [&] { return readZipRecord(in); });
    if (result > ZipResult::Warning)
        listing.notice = "The archive is damaged; members may be missing from the list.";
    else if (count == 0)
        listing.notice = "The archive is empty.";
    else if (count == INT16_MAX)
        listing.notice = limitNotice(count);
    return listing;
}

void extractZip(Stream& archive, std::span<const ArchiveMember> members, size_t index, const Path& output)
{
    const ArchiveMember& member = members[index];
    // The reader is given only a name. Of two members called "twin" at 2 and 3, the count from 2
    // is two and is refused, the count from 3 is one and passes.
    require(std::ranges::count(members.subspan(index), member.listedName, &ArchiveMember::listedName) == 1,
            "A later member is listed under the same name, and only that one can be reached.");
    const ZipResult result = readerEntry<decltype(GETZIPFILE)>(zipFileName, extractOrdinal)(
        archive.io(), member.listedName.c_str(), output.c_str());

    // Results with a text of their own are told apart first; the comparison with Warning then
    // catches the other failures.
    if (result == ZipResult::WriteFailed)
        throw FormatError(writeFailure().value_or(cannotWrite));
    require(result != ZipResult::EndsEarly, cutShort);
    if (result == ZipResult::Damaged)
        throw FormatError(readerReason("The archive is damaged, or the member fails its CRC check."));
    if (result > ZipResult::Warning)
        throw FormatError(readerReason("The member cannot be found in the archive."));
    // A warning may be about another member; only the output tells whether this one was skipped, and the reader
    // keeps why it skipped it.
    std::error_code error;
    // If the output does not exist, file_size gives the largest unsigned value, which turns into
    // -1 and matches no real size, so a missing file counts as skipped too.
    if (result != ZipResult::Done && int64_t(file_size(output, error)) != member.size)
        throw FormatError(readerReason("The member was skipped."));
}

// Reads the entry's fields as UTC and converts them to the local zone: midnight becomes 02:00 in a
// zone two hours ahead.
std::optional<std::tm> localTimeOf(const ArchiveEntry& entry)
{
    if (entry.year == ArchiveEntry::unknownYear)
        return std::nullopt;
    std::tm time{.tm_min = entry.minute,
                 .tm_hour = entry.hour,
                 .tm_mday = entry.day,
                 .tm_mon = entry.month - 1,
                 .tm_year = entry.year};
    const std::time_t seconds = timegm(&time);
    localtime_r(&seconds, &time);
    return time;
}

// Deleter for the list that a reader returns, which has to go back through the host pool.
// unique_ptr does not call it for a null list.
void freeList(ArchiveEntryList* list)
{
    ScopedHostPool pool;
    pool.free(&pool, list);
}

// Serves both tar and uuencoded files, whose modules offer the same listing function at the same
// ordinal. Names are copied into the members, so the reader's list can go on return.
ArchiveListing listEntries(const char* reader, Stream& archive)
{
    const std::unique_ptr<ArchiveEntryList, decltype(&freeList)> list(
        readerEntry<decltype(GETTARINFO)>(reader, listOrdinal)(archive.io()), freeList);
    require(bool(list), notValid);
    ArchiveListing listing;
    for (const ArchiveEntry& entry : std::span(list->entries(), list->count)) {
        ArchiveMember& member =
            listing.members.emplace_back(makeMember(fieldText(entry.name), Charset::Ansi, entry.size));
        member.modified = localTimeOf(entry);
    }
    // A full list may have been cut off, so an archive with exactly the maximum gets the notice as
    // well.
    if (list->count == ArchiveEntryList::mostEntries)
        listing.notice = limitNotice(list->count);
    return listing;
}

// The index fits the reader's 16 bits because the listing stops at mostEntries. The system's
// reason comes first, then the reader's complaint, then the general text.
void extractTar(Stream& archive, std::span<const ArchiveMember>, size_t index, const Path& output)
{
    auto& extract = readerEntry<decltype(GETTARFILE)>(tarFileName, extractOrdinal);
    if (extract(archive.io(), int16_t(index), output.c_str()) != TarResult::Done)
        throw FormatError(writeFailure().value_or(readerReason(cannotWrite)));
}

void extractUud(Stream& archive, std::span<const ArchiveMember>, size_t index, const Path& output)
{
    auto& extract = readerEntry<decltype(GETUUDFILE)>(uudFileName, extractOrdinal);
    const UudResult result = extract(archive.io(), int16_t(index), output.c_str());
    require(result != UudResult::EndsEarly, cutShort);
    if (result != UudResult::Done)
        throw FormatError(writeFailure().value_or(cannotWrite));
}

constexpr ArchiveFormat formats[] = {
    {FormatCode::Zip, listZip, extractZip},
    {FormatCode::Tar, [](Stream& archive) { return listEntries(tarFileName, archive); }, extractTar},
    {FormatCode::Uuencoded, [](Stream& archive) { return listEntries(uudFileName, archive); }, extractUud},
};

// The result refers to the static table, so an Archive can keep the reference. A code without a
// row is reported like a broken file.
const ArchiveFormat& formatOf(FormatCode code)
{
    const auto* format = std::ranges::find(formats, code, &ArchiveFormat::code);
    require(format != std::end(formats), notValid);
    return *format;
}

} // namespace

std::string ArchiveMember::shownName() const
{
    std::string shown = name;
    // The unsigned parameter matters: as signed characters, the bytes of a multi-byte UTF-8 letter
    // would be negative and turn into blanks.
    std::ranges::replace_if(
        shown, [](unsigned char c) { return c < ' ' || c == '\x7F'; }, ' ');
    return shown;
}

std::string ArchiveMember::fileName() const
{
    // A file dialog would take a leading tilde or dollar sign for another place. A control character, such as a line
    // feed, has no place in a proposed name.
    const std::string shown = shownName();
    // Without a separator npos + 1 is 0 and the whole name stays. "docs/../../$HOME" gives "$HOME"
    // and then "_HOME"; "docs/" leaves nothing and "a/.." only dots, so both end as "unnamed".
    std::string last = shown.substr(shown.find_last_of("/\\:") + 1);
    if (last.starts_with('~') || last.starts_with('$'))
        last[0] = '_';
    return last.find_first_not_of('.') == last.npos ? "unnamed" : last;
}

// The initialisers run in the order of the member declarations, and each needs the one before: the
// source gives the format, the format lists the source. A throw in any of them leaves no Archive.
Archive::Archive(Source source)
    : m_source(std::move(source))
    , m_format(formatOf(m_source.detection.formatCode))
    , m_listing(m_format.list(DataFork(m_source).stream()))
{
}

void Archive::extract(size_t index, const Path& output) const
{
    // A stale errno or complaint would otherwise be shown as the reason for this failure.
    errno = 0;
    forgetComplaint();
    m_format.extract(DataFork(m_source).stream(), members(), index, output);
}

// The file belongs to the Temporary, so when extract throws, unwinding removes what was written so
// far.
Temporary Archive::extractPrivately(size_t index) const
{
    errno = 0;
    std::optional<Temporary> file = Temporary::file(vapi::temporaryPrefix);
    if (!file)
        throw FormatError(writeFailure().value_or(cannotWrite));
    extract(index, file->path());
    return std::move(*file);
}

void Archive::save(size_t index, const Path& target) const
{
    // Replacing the archive would take away the file that later extractions read from.
    require(!isSameFile(m_source.path, target), "A member cannot take the place of its archive.");
    errno = 0;
    std::optional<PendingFile> pending = PendingFile::create(target);
    if (!pending)
        throw FormatError(writeFailure().value_or(cannotWrite));
    // The member goes to the pending file first. Any throw before the commit leaves the target as
    // it was.
    extract(index, pending->path());
    if (!pending->commit())
        throw FormatError(writeFailure().value_or(cannotWrite));
}

} // namespace glancer::display
