#pragma once

#include "codec/byte_reader.h"

#include <map>
#include <string>

namespace glancer::amipro {

/// Where a picture that the document holds lies in the file.
struct Extent {
    int32_t start;
    int32_t length;
};

/// By the name that the picture's frame gives it.
using PictureIndex = std::map<std::string, Extent, std::less<>>;

/// The file ends with the offset of its [Embedded] section, whose lines read "3 .bmp 5120 2048 ...". Leaves the input
/// where it stood.
PictureIndex readPictureIndex(ByteReader& in);

} // namespace glancer::amipro
