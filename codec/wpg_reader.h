#pragma once

// The framing of WordPerfect Graphics, for those who read them.

#include "codec/byte_reader.h"
#include "codec/wpg.h"

#include <optional>

namespace glancer::wpg {

/// Where the first record is, if the prefix is byte for byte one of the two that plain files of version 1 have.
std::optional<int64_t> readPlainPrefix(ByteReader& in);

/// A number of one, three or five bytes. Nothing when the data ends in it.
std::optional<int64_t> readVariableNumber(ByteReader& in);

} // namespace glancer::wpg
