#pragma once

// Truevision TARGA files, for the TARGA filters and for the JPEG front ends.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "include/graphic_object.h"

#include <array>

namespace glancer {

struct TargaHeader {
    enum class Kind { ColorMapped = 1, TrueColor, Grey };

    /// Reads up to the pixels. Throws for a kind of file that is not read.
    static TargaHeader read(ByteReader& in);
    /// Writes what precedes the pixels of an uncompressed file.
    void write(ByteWriter& out, std::string_view identification = {}) const;

    Kind kind;
    int width, height;
    int pixelBytes;
    bool topDown;
    std::vector<Rgb> colorMap;
    int firstIndex = 0; ///< the pixel value that stands for the map's first entry
    bool claimsColorMap = false;
    bool runLengths = false;
    bool rightToLeft = false;
    bool interleaved = false;
};

/// Delivers the rows in the order of the file, as single bytes or as red, green, blue.
class TargaRowDecoder {
public:
    /// How five bits of a colour become eight.
    enum class Widening { Rounded, Truncated };

    TargaRowDecoder(const TargaHeader& header, Widening widening);

    void readRow(ByteReader& in, std::span<uint8_t> row);

private:
    void unpackRow(ByteReader& in);
    Rgb colorOf(ByteView pixel) const;

    int m_pixelBytes;
    bool m_runLengths;
    bool m_rightToLeft;
    Widening m_widening;
    Bytes m_stored;
    // A packet may reach into the next rows.
    size_t m_leftInPacket = 0;
    bool m_repeating = false;
    std::array<uint8_t, 4> m_repeated{};
};

/// Writes a row of red, green, blue as a file of 24 bits stores it.
void writeTargaColors(ByteWriter& out, ByteView row);

} // namespace glancer
