#pragma once

// MRJPEG, which converts between JPEG files and plain image files.

#include <cstdint>

enum class JpegResult : int16_t { Failed = -1, Done = 0, CannotOpen = 1 };

namespace mrjpeg {
constexpr const char* fileName = "mrjpeg.dll";
constexpr int decoderOrdinal = 1;
constexpr int encoderOrdinal = 2;
} // namespace mrjpeg

extern "C" {

/// The GIF file has 256 greys, or at most 256 dithered colours.
JpegResult JPEGDECODER(const char* jpegPath, const char* gifPath);
/// The source is a GIF, PPM, PGM or TARGA file.
JpegResult JPEGENCODER(const char* sourcePath, const char* jpegPath);
}
