#pragma once

// The framing of a Windows metafile, for those who read one.

#include "codec/byte_reader.h"
#include "codec/wmf.h"

#include <optional>

namespace glancer::wmf {

struct PlaceableHeader {
    int16_t left, top, right, bottom;
    int16_t unitsPerInch;
};

struct Record {
    Function function;
    /// Lasts until the file is read on. It is short when the file ends inside the record.
    ByteReader parameters;
};

/// Reads and checks the headers, after which the records come.
std::optional<PlaceableHeader> readHeaders(ByteReader& in);
/// The end of the data reads as an End record.
Record readRecord(ByteReader& in);

} // namespace glancer::wmf
