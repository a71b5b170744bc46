/*
 * Drives an encoder over a null-terminated list of sources, in order, and collects the output in a
 * pending file. That file is committed only after each source has been added and the encoder has
 * finished, so an early return or an exception skips the commit.
 */
#include "archive/encoder.h"

#include "codec/streams.h"

#include <fmt/core.h>

namespace glancer {

int16_t runEncoder(Encoder&& encoder, const char* const* sources, const char* target) noexcept
{
    return guarded(false, [&] {
        std::optional<PendingFile> pending = PendingFile::create(target);
        if (!pending)
            return false;
        FileStream file(pending->path(), FileStream::Access::Write);
        ByteWriter out(file);
        for (; *sources; ++sources) {
            FileStream source(*sources);
            if (!source || isSameFile(*sources, target))
                return false;
            ByteReader in(source);
            try {
                encoder.addFile(*sources, in, out);
            } catch (const FormatError& error) {
                // Puts the source's path in front of the encoder's reason; other exceptions pass
                // through unchanged.
                throw FormatError(fmt::format("{} cannot be packed: {}", *sources, error.what()));
            }
        }
        encoder.finish(out);
        // The order matters: buffered bytes must reach the file before it is finished, and a
        // failure at either step stops the commit.
        return out.flush() && file.finish() && pending->commit();
    });
}

int16_t runEncoder(Encoder&& encoder, const char* source, const char* target) noexcept
{
    const char* const sources[] = {source, nullptr};
    return runEncoder(std::move(encoder), sources, target);
}

} // namespace glancer
