#pragma once

// Pictures go through the real filters, loaded as the driver loads them.

#include "codec/bytes.h"
#include "filterkit/image.h"
#include "include/filter.h"

#include <optional>
#include <ostream>

inline void PrintTo(const Rgb& color, std::ostream* out)
{
    *out << '(' << int(color.red) << ' ' << int(color.green) << ' ' << int(color.blue) << ')';
}

inline void PrintTo(const Point& point, std::ostream* out)
{
    *out << '(' << point.x << ' ' << point.y << ')';
}

namespace glancer::test {

/// The first raster image of a file. Nothing when the reader refuses the file, or fails in it; the complaint kept is
/// then the reader's own.
std::optional<Image> readImage(std::string_view format, ByteView file, PictureInfo* info = nullptr);
/// The colours, row by row from the top.
std::vector<Rgb> pixelsOf(const Image& image);
/// The file name of the reader filter that the driver loads for a format; empty for none.
std::string readerLibrary(std::string_view format);
/// That every filter in the list of their file names has its cases in this program.
void expectCasesOfEvery(std::string_view readerLibraries);
/// Nothing when the driver reports a failure.
std::optional<Bytes> convert(const char* from, const char* to, ByteView file);

} // namespace glancer::test
