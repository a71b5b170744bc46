#include "launch/core/lz_copy.h"

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "codec/streams.h"

#include <array>

namespace glancer::launch {

namespace {

/// Ends with the letter of the only method there is.
constexpr std::string_view signature = "SZDD\x88\xF0\x27\x33"
                                       "A";

/// LZSS over a ring that starts out full of blanks. Each bit of a flag byte, from the lowest, announces a literal (1),
/// or a match of twelve bits of ring position and four of length.
void expand(ByteReader& in, ByteWriter& out)
{
    constexpr int shortestMatch = 3;
    constexpr int startFromEnd = 16;
    std::array<uint8_t, 4096> ring;
    ring.fill(' ');
    size_t end = ring.size() - startFromEnd;
    const auto put = [&](uint8_t byte) { out.u8(ring[end++ % ring.size()] = byte); };

    in.skip(1); // the last letter of the name, which the underscore has replaced
    const int64_t size = in.u32();
    for (unsigned flags = 1; out.position() < size; flags >>= 1) {
        if (flags == 1)
            flags = 0x100 | in.u8();
        if (flags & 1) {
            put(in.u8());
            continue;
        }
        const uint8_t low = in.u8();
        const uint8_t high = in.u8();
        size_t from = low | (high & 0xF0) << 4;
        for (int left = (high & 0x0F) + shortestMatch; left > 0 && out.position() < size; --left)
            put(ring[from++ % ring.size()]);
    }
}

} // namespace

bool copyExpanding(const Path& source, const Path& target)
{
    return guarded(false, [&] {
        FileStream sourceFile(source);
        auto pending = PendingFile::create(target);
        if (!sourceFile || !pending)
            return false;
        FileStream targetFile(pending->path(), FileStream::Access::Write);
        ByteReader in(sourceFile);
        ByteWriter out(targetFile);
        if (in.skipIf(signature)) {
            expand(in, out);
        } else {
            while (!in.atEnd())
                out.bytes(in.takeSome());
        }
        return out.flush() && targetFile.finish() && pending->commit();
    });
}

} // namespace glancer::launch
