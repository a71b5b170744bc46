#pragma once

#include "codec/errors.h"

#include <cstdio>
#include <jpeglib.h>

namespace glancer::jpeg {

/// Owns a compressor or decompressor of libjpeg. Its errors are thrown, through the library's frames, which own
/// nothing; its warnings are dropped.
template <typename Record>
class Codec : public Record {
public:
    Codec()
        : Record{}
    {
        this->err = jpeg_std_error(&m_errors);
        m_errors.error_exit = [](j_common_ptr) { throw FormatError("the JPEG codec has failed"); };
        m_errors.output_message = [](j_common_ptr) {};
        if constexpr (std::is_same_v<Record, jpeg_compress_struct>)
            jpeg_create_compress(this);
        else
            jpeg_create_decompress(this);
        // The library takes a limit from JPEGMEM, and has nowhere to put what exceeds it.
        this->mem->max_memory_to_use = 0;
    }
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;
    ~Codec() { jpeg_destroy(reinterpret_cast<j_common_ptr>(static_cast<Record*>(this))); }

private:
    jpeg_error_mgr m_errors{};
};

using Compressor = Codec<jpeg_compress_struct>;
using Decompressor = Codec<jpeg_decompress_struct>;

} // namespace glancer::jpeg
