#pragma once

// The directories of TIFF files. The reader's or writer's byte order must be the file's.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"

#include <optional>

namespace glancer::tiff {

enum class Tag : uint16_t {
    NewSubfileType = 254,
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    Photometric = 262,
    FillOrder = 266,
    StripOffsets = 273,
    Orientation = 274,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    MinSampleValue = 280,
    MaxSampleValue = 281,
    XResolution = 282,
    YResolution = 283,
    PlanarConfiguration = 284,
    T4Options = 292,
    T6Options = 293,
    ResolutionUnit = 296,
    Software = 305,
    Predictor = 317,
    ColorMap = 320,
    TileWidth = 322,
};

enum class Type : uint16_t { Byte = 1, Ascii, Short, Long, Rational };
enum class Compression : uint16_t { None = 1, ModifiedHuffman, Group3, Group4, Lzw, PackBits = 32773 };
enum class Photometric : uint16_t { WhiteIsZero, BlackIsZero, Rgb, Palette };

constexpr uint16_t version = 42;
constexpr uint16_t unitInch = 2;
constexpr int entryBytes = 12;

struct Entry {
    Tag tag;
    Type type;
    uint32_t count;
    uint32_t value; ///< the value, or the first of two short ones, where that fits the entry; else the values' position
};

struct Rational {
    uint32_t numerator, denominator;
};

/// From "II" or "MM", or from "QB" or "BQ", which mark an interchange stream.
std::optional<ByteOrder> byteOrderOf(std::string_view mark);

/// An entry as it was found in a file. Its readers throw when the type is another, or the values lie outside the file.
struct StoredEntry : Entry {
    int64_t valuesPosition;

    /// The first of its short or long values.
    uint32_t number(ByteReader& in) const;
    std::vector<uint32_t> numbers(ByteReader& in) const;
    Rational rational(ByteReader& in) const;
};

std::vector<StoredEntry> readDirectory(ByteReader& in, int64_t position);
/// The positions of the whole directories in a chain, which ends where it breaks, loops or reaches the limit.
std::vector<uint32_t> directoryChain(ByteReader& in, uint32_t first, size_t limit);

constexpr int64_t directoryBytes(int64_t entryCount)
{
    return 2 + entryCount * entryBytes + 4;
}

/// Writes a file's last directory.
void writeDirectory(ByteWriter& out, std::span<const Entry> entries);

} // namespace glancer::tiff
