#pragma once

// The framing that Excel and Lotus 1-2-3 files share: a 16-bit type, a 16-bit length, then that many bytes.

#include "codec/byte_reader.h"

namespace glancer {

/// Its fields are read by their offsets in the data; one that lies outside throws a FormatError.
struct BiffRecord {
    uint16_t type = 0;
    int64_t position = 0; ///< of its header in the input
    ByteView data;

    int size() const { return int(data.size()); }
    ByteReader from(int offset) const;
    uint8_t u8(int offset) const { return from(offset).u8(); }
    uint16_t u16(int offset) const { return from(offset).u16(); }
    int16_t i16(int offset) const { return from(offset).i16(); }
    uint32_t u32(int offset) const { return from(offset).u32(); }
    double f64(int offset) const { return from(offset).f64(); }
    /// Ends at the length, at a NUL or with the record, whichever comes first.
    std::string_view text(int offset, int length = UINT16_MAX) const;
};

class BiffReader {
public:
    explicit BiffReader(ByteReader in, int longestRecord = UINT16_MAX)
        : m_in(std::move(in))
        , m_longestRecord(longestRecord)
    {
    }

    /// The record lasts until the next call. Null from the first one on that is cut short or too long.
    const BiffRecord* next();
    /// Has next() give its last result once more.
    void unread() { m_again = true; }
    void seek(int64_t position);

    int64_t position() const { return m_in.position(); }
    int64_t size() const { return m_in.size(); }

private:
    bool readRecord();

    ByteReader m_in;
    int m_longestRecord;
    BiffRecord m_record;
    bool m_again = false;
    bool m_ended = false;
};

} // namespace glancer
