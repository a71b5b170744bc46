#pragma once

// What the four encoders share. An encoder throws to fail.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "platform/paths.h"

namespace glancer {

class Encoder {
public:
    virtual ~Encoder() = default;

    virtual void addFile(const Path& path, ByteReader& in, ByteWriter& out) = 0;
    virtual void finish(ByteWriter&) {}
};

/// The whole of an encoder's entry. The list of sources ends with null.
int16_t runEncoder(Encoder&& encoder, const char* const* sources, const char* target) noexcept;
int16_t runEncoder(Encoder&& encoder, const char* source, const char* target) noexcept;

} // namespace glancer
