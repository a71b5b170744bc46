/*
 * Writes each source as a header block and its data, padded to whole blocks, and ends the archive
 * with a block of zeros. runEncoder calls addFile once per source and finish after the last.
 * Members are stored under their bare file names, without folders.
 */
#include "archive/encoder.h"
#include "archive/tar/tar_header.h"
#include "include/encoders.h"

#include <fmt/core.h>
#include <numeric>
#include <sys/stat.h>

namespace glancer {
namespace {

/// Right-aligned, and followed by a blank. An owner or a time that the format cannot hold is not worth failing for,
/// and becomes 0.
std::string octal(int64_t value, int digits)
{
    // A digit holds three bits, so six digits reach 262143, and an owner of 300000 is written as
    // 0.
    const bool fits = value >= 0 && value >> 3 * digits == 0;
    return fmt::format("{:{}o} ", fits ? value : 0, digits);
}

TarHeader headerOf(const Path& path, int64_t size)
{
    constexpr int shortDigits = 6;
    constexpr int longDigits = 11;

    const std::string name = path.filename();
    // Strictly less than the field's 100 bytes, so a zero always ends the name.
    require(name.size() < TarHeader::name.size, "its name is too long for TAR, which takes 99 characters");
    struct stat status;
    require(::stat(path.c_str(), &status) == 0, "the file cannot be examined");

    TarHeader header;
    header.set(TarHeader::name, name);
    // The mask drops the file type bits, which would fit in six digits and be written too: 0100644
    // becomes "   644 ".
    header.set(TarHeader::mode, octal(status.st_mode & ALLPERMS, shortDigits));
    header.set(TarHeader::owner, octal(status.st_uid, shortDigits));
    header.set(TarHeader::group, octal(status.st_gid, shortDigits));
    header.set(TarHeader::size, octal(size, longDigits));
    header.set(TarHeader::time, octal(status.st_mtime, longDigits));
    // The sum counts its own field as blanks, of which the last stays.
    header.set(TarHeader::checksum, std::string(TarHeader::checksum.size, ' '));
    // Must come after the other fields are set. Bytes are added as unsigned, so a name character
    // above 127 raises the sum and does not lower it.
    const int sum = std::accumulate(header.block.begin(), header.block.end(), 0,
                                    [](int total, uint8_t byte) { return total + byte; });
    header.set(TarHeader::checksum, fmt::format("{:{}o}", sum, shortDigits) + '\0');
    return header;
}

class TarEncoder final : public Encoder {
    void addFile(const Path& path, ByteReader& in, ByteWriter& out) override
    {
        const TarHeader header = headerOf(path, in.size());
        out.text({header.block.data(), header.block.size()});
        while (!in.atEnd())
            out.bytes(in.takeSome());
        // 1000 bytes of data get 24 zeros; an empty file or an exact multiple of 512 gets none.
        out.fill(roundUp(in.size(), TarHeader::blockBytes) - in.size());
    }

    // An all-zero block has an empty name, at which the tar reader stops.
    void finish(ByteWriter& out) override { out.fill(TarHeader::blockBytes); }
};

} // namespace
} // namespace glancer

int16_t QB2TAR(int16_t, const char* const* sources, const char* target)
{
    return runEncoder(glancer::TarEncoder(), sources, target);
}
