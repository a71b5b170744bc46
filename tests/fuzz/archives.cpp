/*
 * Runs the archive reader over fuzzed bytes as ZIP, tar and uuencoded files. The format code is
 * bound into each target, so it is given and not detected. A run opens the input, then names and
 * extracts members up to the limit.
 */
#include "archive/tests/archive_files.h"
#include "codec/errors.h"
#include "display/archive/archive.h"
#include "tests/fuzz/fuzz.h"

namespace glancer::fuzz {

namespace {

/// Each extraction walks the whole archive.
constexpr size_t mostMembers = 8;

void extract(FormatCode format, ByteView input)
{
    const display::Archive archive({asFile(input), {.formatCode = format}});
    for (size_t index = 0; index < std::min(archive.members().size(), mostMembers); ++index) {
        archive.members()[index].fileName();
        // The path belongs to what extractPrivately returns, a temporary that lives until the
        // check is done.
        guarded(false, [&] { return isRegularFile(archive.extractPrivately(index).path()); });
    }
}

} // namespace

Targets archiveTargets()
{
    using namespace test;
    std::vector<Bytes> zipFiles{zipFile({{"folder/", ""}, {"folder/file", "text"}}, "comment")};
    for (const ZipMember& member : membersOfEveryMethod())
        zipFiles.push_back(zipFile({member}));
    // The sparse member stores 8 bytes: its map puts 4 at offset 0 and 4 at 90, and the pair 99,0
    // marks the end.
    return {
        {"zip", std::bind_front(extract, FormatCode::Zip), zipFiles},
        {"tar",
         std::bind_front(extract, FormatCode::Tar),
         {tarFile({{"folder/", ""}, {"folder/file", "text"}}),
          tarFile({{.name = "h",
                    .data = paxRecord("GNU.sparse.size", "99") + paxRecord("GNU.sparse.map", "0,4,90,4,99,0"),
                    .type = 'x'},
                   {"sparse", "headtail"}})}},
        {"uuencode", std::bind_front(extract, FormatCode::Uuencoded), {textFile(uuSection("one") + uuSection("two"))}},
    };
}

} // namespace glancer::fuzz
