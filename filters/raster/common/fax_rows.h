#pragma once

#include "codec/fax_decoder.h"
#include "codec/streams.h"

namespace glancer {

/// What the readers make of a damaged fax: it is shown as far as it can be decoded, and in one colour from there on.
class FaxRows {
public:
    FaxRows(FaxCoding coding, int width, uint8_t errorByte);

    /// Begins a page, or a strip of one.
    void start(FaxDecoder::Bits bits);
    /// False when the data holds no further row.
    bool read(std::span<uint8_t> row);
    /// Makes up a row for which there is no data, as for the rows that a page lacks when its codes stop early. Throws
    /// when no row came at all.
    void makeUp(std::span<uint8_t> row) const;
    /// A row has come since the page began.
    bool begun() const { return m_begun; }

private:
    FaxDecoder m_decoder;
    FaxCoding m_coding;
    uint8_t m_errorByte;
    bool m_failed = false;
    bool m_closed = false; ///< by Group 4's end of the data; what follows it is not decoded
    bool m_begun = false;  ///< a row has come
};

/// Another, open stream with the bits of every byte turned round, as fax modems deliver them.
class ReversedBitsStream final : public Stream {
public:
    ReversedBitsStream(IoObject& source, int64_t count);

    ByteReader& reader() { return m_reader; }
    int64_t byteCount() const override { return m_size; }

private:
    size_t readAt(int64_t position, std::span<uint8_t> into) override;

    IoObject& m_source;
    int64_t m_size;
    ByteReader m_reader;
};

} // namespace glancer
